// The popups around one level: the pre-game panel, pause, the continue offer, loss, win, the
// end of the game and the paid continue with its game-over screen.
#include <memory>
#include <string>

#include "app/scenes/boost_ui.h"
#include "app/scenes/popup_level.h"
#include "app/scenes/popup_parts.h"
#include "app/scenes/ui_build.h"
#include "engine/animator.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"
#include "ui/animation_manager.h"
#include "ui/pre_failed.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;
namespace ps = popup_sprites;

namespace {

// Picks the sentence by the level's target; BLOCKS, INGREDIENT and COLLECT have fixed texts, and
// SCORE alone carries a number.
std::string GoalSentence(const LevelManager& lm) {
    switch (lm.target) {
        case Target::SCORE: {
            std::string s = Localisation::GetString("GetScores");
            // Each "%n" becomes star1, and the search goes on after the inserted digits: with 5000
            // put in at position 4, it resumes at 8. A text without "%n" is returned as it is.
            const std::string n = std::to_string(lm.star1);
            for (size_t at = s.find("%n"); at != std::string::npos;
                 at = s.find("%n", at + n.size()))
                s.replace(at, 2, n);
            return s;
        }
        case Target::BLOCKS:
            return Localisation::GetString("CollectAllBlocks");
        case Target::INGREDIENT:
            return Localisation::GetString("CollectAllArtifacts");
        case Target::COLLECT:
            return Localisation::GetString("CollectTheItems");
    }
    return {};
}

// A limit type other than TIME is worded as moves, so a new type would need a case of its own
// here.
std::string LimitLine(const LevelManager& lm) {
    return lm.limitType == LIMIT::TIME ? Localisation::GetFormatted("LimitTime", lm.Limit)
                                       : Localisation::GetFormatted("LimitMoves", lm.Limit);
}

// The pre-game panel's texts for the level in "OpenLevel" (loaded before the panel is shown).
class MenuPlayTexts : public engine::Component {
public:
    // Labels of the same popup, set by BuildMenuPlay after the component is added. Until then they
    // are null, which the tests in OnEnable allow for.
    engine::UIText* title = nullptr;
    engine::UIText* goal = nullptr;
    engine::UIText* limit = nullptr;

protected:
    void OnEnable() override {
        // Read again whenever the panel is enabled, so the title follows the level chosen last. A
        // stored number below 1 is shown as level 1.
        const int level = world().prefs().GetInt("OpenLevel");
        if (title) title->text = Localisation::GetFormatted("LevelNumber", level < 1 ? 1 : level);
        const LevelManager* lm = LevelManager::THIS();
        // Without a level manager the title is already set, and the goal and limit keep the text
        // they had.
        if (!lm) return;
        if (goal) goal->text = GoalSentence(*lm);
        if (limit) limit->text = LimitLine(*lm);
    }
};

// The continue offer's words depend on the kind of limit that ran out.
class PreFailedTexts : public engine::Component {
public:
    engine::UIText* title = nullptr;
    engine::UIText* offer = nullptr;

protected:
    void OnEnable() override {
        const LevelManager* lm = LevelManager::THIS();
        if (!lm) return;
        // One flag picks both texts: a timed level reads ExtraFailedSecs for its offer, any other
        // reads ExtraFailedMoves.
        const bool time = lm->limitType == LIMIT::TIME;
        if (title) title->text = Localisation::GetString(time ? "OutOfTime" : "OutOfMoves");
        if (offer)
            offer->text = time
                              ? Localisation::GetFormatted("ExtraTimeOffer", lm->ExtraFailedSecs)
                              : Localisation::GetFormatted("ExtraMovesOffer", lm->ExtraFailedMoves);
    }
};

// The continue offer's clip: the popup grows in, the countdown runs down to the point where it
// waits for the player, then (after a buy or give up) runs out and the popup fades away.
constexpr float kFreezeAt = 0.8f;
// The second half of the countdown takes 0.5 of clip time (0.8 to 1.3) and the fade 0.3 (1.3 to
// 1.6). The clip's curves and events and CountdownBar share these constants, so a change here
// keeps them together.
constexpr float kRunOut = 1.3f;
constexpr float kOfferLength = 1.6f;

// Built on the first call and shared from then on; it is handed out as const because a change
// would reach every animator that uses it.
std::shared_ptr<const engine::Clip> BannerFailedClip() {
    static const auto clip = [] {
        auto c = std::make_shared<engine::Clip>();
        c->name = AnimationManager::kBannerFailed;
        c->length = kOfferLength;
        c->curves.push_back(engine::MakeCurve(
            engine::Channel::ScaleX,
            {{0, 0.6f}, {0.2f, 1.05f}, {0.3f, 1}, {kRunOut, 1}, {kOfferLength, 0.8f}}));
        c->curves.push_back(engine::MakeCurve(
            engine::Channel::ScaleY,
            {{0, 0.6f}, {0.2f, 1.05f}, {0.3f, 1}, {kRunOut, 1}, {kOfferLength, 0.8f}}));
        c->curves.push_back(engine::MakeCurve(
            engine::Channel::Alpha, {{0, 0}, {0.15f, 1}, {kRunOut, 1}, {kOfferLength, 0}}));
        // The curves hold no pause of their own: the clip waits at 0.8 only if the handler of this
        // event halts the animator, which must then be started again for the clip to reach its
        // end.
        c->events.push_back({kFreezeAt, "WaitForGiveUp"});
        // Placed at the very end, when alpha has reached 0, so that what it triggers happens with
        // the popup already faded out.
        c->events.push_back({kOfferLength, "OnFinished"});
        return std::shared_ptr<const engine::Clip>(c);
    }();
    return clip;
}

// The countdown bar follows the offer's clip: full when shown, half when waiting, empty at the end.
class CountdownBar : public engine::Component {
public:
    // The animator on the popup's root, set by BuildPreFailed. It is the bar's one source of time,
    // so the bar halts when the clip does.
    engine::Animator* clock = nullptr;

protected:
    // The bar is only for show, so it asks for updates only when the world draws; the flag is read
    // at each enabling, not later.
    void OnEnable() override { SetWantsUpdate(world().drawing); }
    void Update() override {
        if (!clock) return;
        // Two straight pieces meet at one half: t = 0.55 gives 1 - 0.5 * 0.25 / 0.5 = 0.75, t =
        // 0.8 gives 0.5 and t = 1.05 gives 0.25. Up to 0.3, while the popup grows in, the bar
        // stays full.
        const float t = clock->stateTime();
        const float left = t <= 0.3f       ? 1.f
                           : t < kFreezeAt ? 1.f - 0.5f * (t - 0.3f) / (kFreezeAt - 0.3f)
                           : t < kRunOut   ? 0.5f * (kRunOut - t) / (kRunOut - kFreezeAt)
                                           : 0.f;
        gameObject().localScale.x = std::max(0.001f, left);
    }
};

// Ticks and crosses for the goal and the score: "<prefix>Check<n>" over "<prefix>UnCheck<n>".
void MakeGoalMarks(World& w, GameObject* parent, float y, float width) {
    const char* captions[2] = {"Goal", "Score"};
    for (int n = 1; n <= 2; ++n) {
        // With width 400 the pairs are laid out around x = -100 and 100: ticks at -160 and 40,
        // captions at -76 and 124.
        const float x = (n == 1 ? -1.f : 1.f) * width * 0.25f;
        const std::string num = std::to_string(n);
        // Tick and cross share one spot, the tick on and the cross off at first; whoever sets a
        // mark has to switch both.
        MakeImage(w, parent, ("TargetCheck" + num).c_str(), ps::kCheck, {0.5f, 0.f}, {x - 60, y},
                  {64, 64});
        MakeImage(w, parent, ("TargetUnCheck" + num).c_str(), ps::kUnCheck, {0.5f, 0.f},
                  {x - 60, y}, {64, 64})
            ->SetActive(false);
        engine::UIText* t =
            MakeLocalisedText(w, parent, ("TargetCaption" + num).c_str(), captions[n - 1],
                              {0.5f, 0.f}, {x + 24, y}, {110, 44}, 28);
        t->align = engine::UIText::Align::Left;
    }
}

void BuildMenuPlay(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kMenuPlay, {460, 640}, "");
    AddEntryAnimation(p.root);
    auto* texts = p.root->AddComponent<MenuPlayTexts>();
    // The popup is made with an empty title, which MenuPlayTexts fills. MakePopup has to create
    // Ribbon/Title even then, as the result is used at once.
    texts->title = p.image->Find("Ribbon/Title")->GetComponent<engine::UIText>();
    MakeStarRow(w, p.image, 170, 92);
    texts->goal = MakeText(w, p.image, "Goal", "", {0.5f, 0.f}, {0, 262}, {380, 70}, 28, kCream);
    texts->goal->outline = 2;
    texts->limit = MakeText(w, p.image, "Limit", "", {0.5f, 0.f}, {0, 316}, {380, 40}, 26, kGold);
    texts->limit->outline = 2;
    // Kept clear of the info button on its right.
    MakeLocalisedText(w, p.image, "BoostsCaption", "ChooseBoosts", {0.5f, 0.f}, {-24, 372},
                      {316, 40}, 26, kGold);
    AnimationManager* info = p.controller;
    MakePictureButton(w, p.image, "Info", ps::kRoundInfo, {0.5f, 0.f}, {176, 372}, {48, 48},
                      nullptr, [info] {
                          info->PlaySoundButton();
                          info->ShowInfo();
                      });
    const BoostType boosts[3] = {BoostType::Packages, BoostType::Stripes, BoostType::Colorful_bomb};
    for (int i = 0; i < 3; ++i)
        MakeBoostIcon(w, p.image, ("Boost" + std::to_string(i + 1)).c_str(), boosts[i], {0.5f, 0.f},
                      {(i - 1) * 118.f, 452});
    // Play() takes no argument and is also what the pause, failed and paid-continue popups call,
    // so what it does has to follow from the controller's own popup or the state of the game.
    AnimationManager* am = p.controller;
    AddPulse(&MakePictureButton(w, p.image, "Play", ps::kButtonGreen, {0.5f, 1.f}, {0, -72},
                                {290, 92}, "Play", [am] { am->Play(); })
                  ->gameObject());
    MakeCloseButton(w, p);
}

void BuildMenuPause(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kMenuPause, {440, 560}, "Pause");
    // The other popups here use the ordinary entry animation or, for the continue offer, a clip.
    // This one takes the unscaled variant so as not to depend on game time, which a pause can hold
    // still.
    AddUnscaledEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeSoundToggles(w, p, 170);
    AddPulse(&MakePictureButton(w, p.image, "Play", ps::kButtonGreen, {0.5f, 0.f}, {0, 330},
                                {290, 92}, "Resume", [am] { am->Play(); })
                  ->gameObject());
    MakePictureButton(w, p.image, "BackToMap", ps::kButtonOrange, {0.5f, 0.f}, {0, 440}, {290, 86},
                      "BackToMap", [am] { am->BackToMap(); });
    MakeCloseButton(w, p);
}

void BuildPreFailed(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kPreFailed, {460, 660}, "");
    // Sits on the root, so its clip scales and fades the whole popup; that is why this builder
    // adds no entry animation beside it.
    auto* clock = p.root->AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddState(BannerFailedClip());
    clock->controller = controller;
    AnimationManager* am = p.controller;

    auto* texts = p.root->AddComponent<PreFailedTexts>();
    texts->title = p.image->Find("Ribbon/Title")->GetComponent<engine::UIText>();
    MakeLocalisedText(w, p.image, "KeepPlaying", "KeepPlaying", {0.5f, 0.f}, {0, 130}, {400, 50},
                      34, kGold);

    // What is already done, as the game's panel shows it (HUD's PreFailed fills the marks).
    GameObject* banner = MakeRect(w, p.root, "Banner", {0.5f, 0.f}, {0, 215}, {400, 96});
    banner->AddComponent<engine::UIImage>()->color = {0.08f, 0.03f, 0.24f, 0.55f};
    GameObject* targets = MakeRect(w, banner, "Targets", {0.5f, 0.5f}, {0, 0}, {400, 96});
    MakeGoalMarks(w, targets, 48, 400);

    GameObject* bar =
        MakeImage(w, p.root, "Countdown", ps::kBarBack, {0.5f, 0.f}, {0, 296}, {360, 40});
    GameObject* fill = MakeImage(w, bar, "Fill", ps::kBarFill, {0.f, 0.5f}, {4, 0}, {352, 32});
    // Scaling x works around the pivot, so with it on the left edge the bar drains leftwards
    // instead of shrinking to its middle.
    fill->GetComponent<engine::UIRect>()->pivot = {0.f, 0.5f};
    fill->AddComponent<CountdownBar>()->clock = clock;

    texts->offer = MakeText(w, p.root, "Offer", "", {0.5f, 0.f}, {0, 356}, {400, 44}, 30, kCream);
    texts->offer->outline = 2;
    // The button's own picture shows more moves or more seconds (an arrow or a clock on its
    // left), so PreFailed swaps the whole picture; its proportions are those of that picture.
    engine::UIButton* buy = MakePictureButton(w, p.root, "Buy", "Sprites/Hud/buy_moves.svg",
                                              {0.5f, 0.f}, {0, 424}, {272, 102}, nullptr, nullptr);
    GameObject* buyObject = &buy->gameObject();
    buy->AddListener([am, buyObject] { am->BuyFailed(buyObject); });
    AddPulse(buyObject);
    // The 12 is plain text, written the same way in BuildMenuPreGameOver; a new price has to be
    // changed in both labels.
    engine::UIText* price =
        MakeText(w, buyObject, "Price", "12", {0.5f, 0.5f}, {22, -6}, {100, 60}, 40, kCream);
    price->outline = 2.5f;
    MakeImage(w, buyObject, "Gem", ps::kGem, {1.f, 0.5f}, {-50, -6}, {54, 54});

    engine::UIButton* video =
        MakePictureButton(w, p.root, "Video", ps::kButtonPurple, {0.5f, 0.f}, {0, 518}, {300, 76},
                          nullptr, [am] { am->ShowAds(); });
    MakeImage(w, &video->gameObject(), "Icon", ps::kVideo, {0.f, 0.5f}, {52, -4}, {62, 50});
    MakeLocalisedText(w, &video->gameObject(), "Text", "WatchVideo", {0.5f, 0.5f}, {30, -4},
                      {190, 50}, 26);
    // No close button is made for this popup: buying, the video and giving up are the ways on that
    // it offers.
    MakePictureButton(w, p.root, "GiveUp", ps::kButtonRed, {0.5f, 0.f}, {0, 594}, {220, 62},
                      "GiveUp", [am] { am->GiveUp(); });

    auto* offer = p.root->AddComponent<PreFailed>();
    offer->buyButton = buy->gameObject().GetComponent<engine::UIImage>();
}

void BuildMenuFailed(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kMenuFailed, {460, 560}, "LevelFailed");
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeLocalisedText(w, p.image, "Sorry", "GameOver", {0.5f, 0.f}, {0, 140}, {400, 50}, 34, kGold);
    // The marks hang directly under the image here but under Banner/Targets in the continue offer,
    // so a lookup by path differs between the two.
    MakeGoalMarks(w, p.image, 240, 400);
    AddPulse(&MakePictureButton(w, p.image, "Play", ps::kButtonGreen, {0.5f, 0.f}, {0, 360},
                                {290, 92}, "TryAgain", [am] { am->Play(); })
                  ->gameObject());
    MakePictureButton(w, p.image, "Map", ps::kRoundMap, {0.5f, 0.f}, {0, 468}, {88, 88}, nullptr,
                      [am] { am->Next(); });
    MakeCloseButton(w, p);
}

void BuildMenuComplete(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kMenuComplete, {460, 600}, "LevelComplete");
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeStarRow(w, p.image, 190, 108);
    MakeLocalisedText(w, p.image, "ScoreCaption", "Score", {0.5f, 0.f}, {0, 300}, {300, 44}, 30,
                      kGold);
    // No pointer to this label is kept, so code that shows the final score has to find it in the
    // tree, where its name is Score.
    engine::UIText* score =
        MakeText(w, p.image, "Score", "0", {0.5f, 0.f}, {0, 356}, {320, 70}, 58, kCream);
    score->outline = 3;
    // The handler just closes the popup; whatever follows a won level has to come out of
    // CloseMenu().
    AddPulse(&MakePictureButton(w, p.image, "Next", ps::kButtonGreen, {0.5f, 1.f}, {0, -80},
                                {290, 92}, "NextLevel", [am] { am->CloseMenu(); })
                  ->gameObject());
    MakeCloseButton(w, p);
}

void BuildGameComplete(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kGameComplete, {460, 520}, "Congratulations");
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeImage(w, p.image, "Trophy", ps::kStarGold, {0.5f, 0.f}, {0, 170}, {130, 130});
    MakeLocalisedText(w, p.image, "Text", "GameComplete", {0.5f, 0.f}, {0, 272}, {380, 80}, 30);
    MakeLocalisedText(w, p.image, "Soon", "MoreLevelsSoon", {0.5f, 0.f}, {0, 346}, {380, 44}, 24,
                      kGold);
    MakePictureButton(w, p.image, "Ok", ps::kButtonGreen, {0.5f, 1.f}, {0, -74}, {260, 88}, "Ok",
                      [am] { am->CloseMenu(); });
}

void BuildMenuPreGameOver(World& w, GameObject* canvas) {
    Popup p =
        MakePopup(w, canvas, popups::kMenuPreGameOver, {440, 480}, "KeepPlaying", ps::kFrameWide);
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeLocalisedText(w, p.image, "Text", "ContinueForGems", {0.5f, 0.f}, {0, 150}, {380, 60}, 30);
    // Created without a caption, as the price and the gem take its place; both are children of the
    // button, so they follow its pulse.
    engine::UIButton* play = MakePictureButton(w, p.image, "Play", ps::kButtonGreen, {0.5f, 0.f},
                                               {0, 270}, {280, 92}, nullptr, [am] { am->Play(); });
    MakeText(w, &play->gameObject(), "Price", "12", {0.5f, 0.5f}, {-20, -4}, {100, 60}, 40, kCream)
        ->outline = 2.5f;
    MakeImage(w, &play->gameObject(), "Gem", ps::kGem, {1.f, 0.5f}, {-70, -4}, {58, 58});
    AddPulse(&play->gameObject());
    MakeCloseButton(w, p);
}

}  // namespace

// Builds the popups that live under the given canvas, each with its own controller. The game-over
// screen is not among them, since BuildMenuGameOver takes the level canvas instead.
void BuildLevelPopups(World& w, GameObject* canvasGlobal) {
    BuildMenuPlay(w, canvasGlobal);
    BuildMenuPause(w, canvasGlobal);
    BuildPreFailed(w, canvasGlobal);
    BuildMenuFailed(w, canvasGlobal);
    BuildMenuComplete(w, canvasGlobal);
    BuildGameComplete(w, canvasGlobal);
    BuildMenuPreGameOver(w, canvasGlobal);
}

void BuildMenuGameOver(World& w, GameObject* levelCanvas) {
    Popup p =
        MakePopup(w, levelCanvas, popups::kMenuGameOver, {440, 420}, "GameOver", ps::kFrameWide);
    AddEntryAnimation(p.root);
    MakeLocalisedText(w, p.image, "Text", "LevelFailed", {0.5f, 0.f}, {0, 150}, {380, 60}, 32);
    GameObject* root = p.root;
    MakePictureButton(w, p.image, "BackToMap", ps::kButtonOrange, {0.5f, 1.f}, {0, -80}, {290, 88},
                      "BackToMap", [root] {
                          // Hides the popup before the status changes, so that it is gone when the
                          // switch to the map begins; with no level manager it simply closes.
                          root->SetActive(false);
                          if (LevelManager* lm = LevelManager::THIS())
                              lm->SetGameStatus(GameState::Map);
                      });
}

}  // namespace gemfall::app
