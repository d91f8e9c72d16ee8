// The popup controller's life: what a popup prepares when it is shown, the step at the end of
// its entry animation, the back key and what every closing restores.
#include "ui/animation_manager.h"

#include "engine/animator.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "player/init_script.h"
#include "ui/boost_icon.h"
#include "ui/pre_play.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::GameObject;

// Popups missing from this list, such as the pause, goal and failure popups, are passed over by
// HandleBackKey. The comparison is by content, so equal text is enough.
bool popups::ClosesOnBackKey(std::string_view name) {
    for (const char* n : {kMenuPlay, kSettings, kBoostInfo, kGemsShop, kLiveShop, kBoostShop,
                          kReward, kFacebookInfo})
        if (name == n) return true;
    return false;
}

// Hands out a reference to one flag per thread, so callers can both read and clear it.
// HandleBackKey sets it just before CloseMenu, so code running during the closing can already see
// it.
bool& AnimationManager::PopupClosedByEscape() {
    thread_local bool closed = false;
    return closed;
}

// False means that the global canvas or the popup is not in this world. A popup that is already up
// counts as shown.
bool AnimationManager::ShowGlobalPopup(engine::World& world, const std::string& name) {
    GameObject* canvas = world.Find(popups::kCanvasGlobal);
    GameObject* popup = canvas ? canvas->Find(name) : nullptr;
    if (!popup) return false;
    popup->SetActive(true);
    return true;
}

// Ten levels to a group, counted from 0: levels 1 to 10 give 0, 11 to 20 give 1, and 21 gives 2.
// Numbers below 1 go to group 0, where the division could otherwise give a negative group.
int AnimationManager::MiniMapGroup(int level) {
    return level >= 1 ? (level - 1) / 10 : 0;
}

// Lets animation clips reach these methods by name, so the strings have to match the names that
// the clips send.
void AnimationManager::Awake() {
    OnMessage("OnFinished", [this] { OnFinished(); });
    OnMessage("WaitForGiveUp", [this] { WaitForGiveUp(); });
}

// The praise labels are matched by a word within their name, so several can share the rule; the
// other two need the exact name.
bool AnimationManager::IsSmallLabel() const {
    const std::string& n = gameObject().name();
    return n.find(popups::kGratzWord) != std::string::npos || n == popups::kNoMoreMatches ||
           n == popups::kCompleteLabel;
}

bool AnimationManager::ClosesOnBackKey() const {
    return popups::ClosesOnBackKey(gameObject().name());
}

// Null for every popup but the continue offer, and there too if it has no Animator. Callers use
// the null as their test for "no countdown".
engine::Animator* AnimationManager::countdown() const {
    if (gameObject().name() != popups::kPreFailed) return nullptr;
    return gameObject().GetComponent<engine::Animator>();
}

float AnimationManager::CountdownSpeed() const {
    engine::Animator* a = countdown();
    return a ? a->speed : 1.f;
}

// Prepares the popup, then picks one way to reach OnFinished: the continue offer's own clip, the
// end of a label's animation, at once for the pause popup, or a timer for the rest. The early
// returns keep a popup from also starting the timer and finishing twice.
void AnimationManager::OnEnable() {
    // The goal panel's own close-after-show is this controller's step here.
    if (auto* prePlay = gameObject().GetComponent<PrePlay>(); prePlay && prePlay->closesItself) {
        prePlay->closesItself = false;
        prePlay->StopAllRoutines();
    }
    if (PlayOnEnable) SoundBase::Play(SoundBase::Clips().swish[0]);
    PrepareOnShow();
    // Update does nothing but read the back key, so popups that ignore the key do not ask for it.
    SetWantsUpdate(ClosesOnBackKey());
    const std::string& name = gameObject().name();
    // Without an Animator no clip would send the message, so the popup then falls through to the
    // timer at the end.
    if (name == popups::kPreFailed && countdown()) return;  // its clip calls OnFinished
    if (IsSmallLabel()) {
        // The object is passed as a parameter because a coroutine keeps its parameters in its own
        // frame. A captured this would belong to the temporary lambda, which is gone by the time
        // the routine resumes.
        StartRoutine([](AnimationManager* self) -> engine::Routine {
            // Gives the animator a frame to start. One that was not playing yet would be taken for
            // finished, and the label would vanish at once.
            co_await engine::NextFrame();
            auto* a = self->gameObject().GetComponent<engine::Animator>();
            // A label without an animator stays up for one second instead, and the wait below then
            // passes immediately.
            if (!a) co_await engine::WaitSeconds(1);
            co_await engine::WaitUntil([a] { return !a || !a->playing(); });
            self->OnFinished();
        }(this));
        return;
    }
    // The pause popup stops the game as soon as it is up; its entry runs on the real clock.
    if (name == popups::kMenuPause) {
        OnFinished();
        return;
    }
    StartRoutine(EntryEnd(name == popups::kPrePlay ? kPrePlaySeconds : kEntrySeconds));
}

void AnimationManager::OnDisable() {
    SetWantsUpdate(false);
    RestoreVideoButtons();
}

// A video offer hidden while the popup was up is offered again the next time it is shown. The
// continue offer's button is its child "Video"; the shops' is "Image/Video".
void AnimationManager::RestoreVideoButtons() {
    if (GameObject* video = gameObject().Find("Image/Video")) video->SetActive(true);
    if (gameObject().name() == popups::kPreFailed)
        if (GameObject* video = gameObject().Find("Video")) video->SetActive(true);
}

engine::Routine AnimationManager::EntryEnd(double seconds) {
    co_await engine::WaitSeconds(seconds);
    OnFinished();
}

bool AnimationManager::RewardedVideoReady() {
    return false;  // no advertising network is built in yet, so no video is ever loaded
}

// A video button works only while a rewarded video is loaded; otherwise it is shown faded and
// takes no press, so the player sees that there is nothing to watch right now.
void AnimationManager::OfferVideos() {
    const bool ready = RewardedVideoReady();
    for (const char* path : {"Image/Video", "Video"}) {
        GameObject* video = gameObject().Find(path);
        if (!video) continue;
        if (auto* b = video->GetComponent<engine::UIButton>()) b->interactable = ready;
        auto* fade = video->GetComponent<engine::UIFade>();
        // Added on the first showing and found again on later ones, so the button does not collect
        // several fades.
        if (!fade) fade = video->AddComponent<engine::UIFade>();
        fade->alpha = ready ? 1.f : 0.45f;
    }
}

void AnimationManager::PrepareOnShow() {
    const std::string& name = gameObject().name();
    engine::Prefs& prefs = world().prefs();
    OfferVideos();
    if (name == popups::kMenuPlay) {
        const int level = prefs.GetInt("OpenLevel");
        // The saved star count of the level about to be opened. A count of 2 shows stars 1 and 2
        // and hides 3; a value outside 1 to 3 hides all of them.
        const int stars = prefs.GetInt(InitScript::GetLevelKey(level));
        for (int i = 1; i <= 3; ++i)
            if (GameObject* s = gameObject().Find("Image/Star" + std::to_string(i)))
                s->SetActive(stars >= 1 && stars <= 3 && i <= stars);
    } else if (name == popups::kPreFailed) {
        SoundBase::Play(SoundBase::Clips().gameOver[0]);
        // The same popup object is shown again and again, so what an earlier showing may have
        // changed is put back here: the buy button, the give-up flag and the countdown's speed.
        // The speed is set before the clip starts.
        if (GameObject* buy = gameObject().Find("Buy"))
            if (auto* b = buy->GetComponent<engine::UIButton>()) b->interactable = true;
        gaveUp_ = false;
        if (engine::Animator* a = countdown()) {
            a->speed = 1;
            a->Play(kBannerFailed);
        }
    } else if (name == popups::kMenuComplete) {
        // The stars start hidden so that StarsRoutine can turn on the earned ones one at a time
        // after the entry.
        for (int i = 1; i <= 3; ++i)
            if (GameObject* s = gameObject().Find("Image/Star" + std::to_string(i)))
                s->SetActive(false);
    } else if (name == popups::kSettings || name == popups::kMenuPause) {
        ShowSoundMarkers();
    }
}

// An "off" marker is shown only when the saved value is 0. With nothing saved the defaults stand
// for "on", so a new player sees no marker.
void AnimationManager::ShowSoundMarkers() {
    engine::Prefs& prefs = world().prefs();
    if (GameObject* off = gameObject().Find("Image/Sound/SoundOff"))
        off->SetActive(prefs.GetInt("Sound", 1) == 0);
    if (GameObject* off = gameObject().Find("Image/Music/MusicOff"))
        off->SetActive(prefs.GetFloat("Music", InitScript::musicOnValue) == 0);
}

// The popup's name decides what follows its entry; names without a branch need nothing more. The
// level manager is tested for null before use, since popups can also be shown where there is none.
void AnimationManager::OnFinished() {
    const std::string& name = gameObject().name();
    LevelManager* lm = LevelManager::THIS();
    if (name == popups::kMenuPlay) {
        InitBoostIcons();
    } else if (name == popups::kPrePlay) {
        SwishSound();
        gameObject().SetActive(false);
        if (lm) lm->SetGameStatus(GameState::WaitForPopup);
    } else if (name == popups::kMenuPause) {
        // Only a running game is paused. In another state, setting Pause would overwrite that
        // state.
        if (lm && lm->gameStatus() == GameState::Playing) lm->SetGameStatus(GameState::Pause);
    } else if (name == popups::kPreFailed) {
        PreFailedEnd();
    } else if (name == popups::kMenuFailed) {
        FailedTargetChecks();
    } else if (name == popups::kMenuComplete) {
        // Both routines run side by side, so the score counts up while the stars appear.
        StartRoutine(StarsRoutine(lm ? lm->stars : 0));
        StartRoutine(ScoreRoutine(LevelManager::Score()));
    } else if (IsSmallLabel()) {
        gameObject().SetActive(false);
    }
}

// The game is over only if the limit is still used up. If moves or seconds were added in the
// meantime, Limit is above 0 and the popup just closes. The hidden video button comes back through
// RestoreVideoButtons when the popup is disabled.
void AnimationManager::PreFailedEnd() {
    LevelManager* lm = LevelManager::THIS();
    if (lm && lm->Limit <= 0) lm->SetGameStatus(GameState::GameOver);
    if (GameObject* video = gameObject().Find("Video")) video->SetActive(false);
    CloseMenu();
}

// Fills two rows: row 2 tells whether the score reached the first star, row 1 whether the level's
// own goal was met. On a score level both rows make the same test.
void AnimationManager::FailedTargetChecks() {
    LevelManager* lm = LevelManager::THIS();
    if (!lm) return;
    const int score = LevelManager::Score();
    TargetCheck(score >= lm->star1, 2);
    switch (lm->target) {
        case Target::BLOCKS:
            TargetCheck(lm->TargetBlocks() < 1, 1);
            break;
        case Target::INGREDIENT:
        case Target::COLLECT:
            // The counts run down to 0, so a goal slot that asks for nothing passes by itself;
            // both slots must be done.
            TargetCheck(lm->ingrCountTarget[0] <= 0 && lm->ingrCountTarget[1] <= 0, 1);
            break;
        case Target::SCORE:
            TargetCheck(score >= lm->star1, 1);
            break;
    }
}

// Switches a pair of pictures so that one is shown and the other hidden. A picture missing from
// the layout is skipped.
void AnimationManager::TargetCheck(bool check, int n) {
    const std::string suffix = std::to_string(n);
    GameObject* on = gameObject().Find("Image/TargetCheck" + suffix);
    GameObject* off = gameObject().Find("Image/TargetUnCheck" + suffix);
    if (on) on->SetActive(check);
    if (off) off->SetActive(!check);
}

// The first star appears at once, the second after 0.5 s and the third after 1 s. The count is
// capped at the three stars in the layout, and a star without a matching clip appears silently.
engine::Routine AnimationManager::StarsRoutine(int stars) {
    for (int i = 1; i <= stars && i <= 3; ++i) {
        if (GameObject* s = gameObject().Find("Image/Star" + std::to_string(i))) s->SetActive(true);
        const auto& clips = SoundBase::Clips().star;
        if (static_cast<size_t>(i - 1) < clips.size()) SoundBase::Play(clips[i - 1]);
        co_await engine::WaitSeconds(0.5);
    }
}

engine::Routine AnimationManager::ScoreRoutine(int score) {
    GameObject* label = gameObject().Find("Image/Score");
    auto* text = label ? label->GetComponent<engine::UIText>() : nullptr;
    if (!text) co_return;
    // Counts in steps of 500 and ends on the exact score: 1200 shows 0, 500, 1000 and then, as
    // 1500 would be too much, 1200. The tiny wait hands control back to the engine between steps
    // so that each can be drawn.
    for (int shown = 0;; shown += 500) {
        if (shown > score) {
            text->text = std::to_string(score);
            co_return;
        }
        text->text = std::to_string(shown);
        co_await engine::WaitSeconds(0.00001);
    }
}

void AnimationManager::InitBoostIcons() {
    for (const char* path : {"Image/Boost1", "Image/Boost2", "Image/Boost3"})
        if (GameObject* o = gameObject().Find(path))
            if (auto* icon = o->GetComponent<BoostIcon>()) icon->InitBoost();
}

void AnimationManager::Update() {
    if (world().input().GetKeyDown(engine::kBackKey)) HandleBackKey(world());
}

// Closes at most one popup per key press and tells the caller whether it did. Static, because the
// press belongs to the world and not to one popup.
bool AnimationManager::HandleBackKey(engine::World& world) {
    // The controller's own back-key handling and every shown popup read the same press.
    // Kept by the canvas's handle: a later world may reuse this one's address and frame count.
    thread_local engine::Ref<GameObject> handledCanvas;
    thread_local uint64_t handledFrame = 0;
    thread_local bool closed = false;
    GameObject* canvas = world.Find(popups::kCanvasGlobal);
    if (!canvas) return false;
    // A second call in the same frame gets the first call's answer. Without this, the next popup's
    // Update would see the same press and close another popup.
    if (handledCanvas.get() == canvas && handledFrame == world.time().frame) return closed;
    // Recorded before the search, so a call made from within CloseMenu returns early instead of
    // closing a second popup.
    handledCanvas.Reset(canvas);
    handledFrame = world.time().frame;
    closed = false;
    // The popup shown last sits on top.
    const auto& kids = canvas->children();
    // Walks the children from last to first. Shown popups that ignore the back key are passed
    // over, so one beneath them can still be closed. The loop ends right after CloseMenu, so the
    // iterator is not used again if closing changes the list.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        GameObject* child = it->get();
        if (!child->activeSelf() || !popups::ClosesOnBackKey(child->name())) continue;
        auto* controller = child->GetComponent<AnimationManager>();
        if (!controller) continue;
        PopupClosedByEscape() = true;
        controller->CloseMenu();
        closed = true;
        break;
    }
    return closed;
}

}  // namespace gemfall
