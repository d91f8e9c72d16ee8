// The shops and small notices: gems, lives, the boost explanation, a reward and loading.
#include "app/scenes/popup_level.h"
#include "app/scenes/popup_parts.h"
#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/life_shop.h"
#include "player/lifes_add_counter.h"
#include "ui/animation_manager.h"
#include "ui/counter.h"
#include "ui/lives_headline.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;
namespace ps = popup_sprites;

namespace {

// A big icon with the live count beside it ("Gems" or "Lifes", shown by Counter_).
void MakeWalletLine(World& w, GameObject* image, const char* counter, const char* icon, float y) {
    // Icon and number sit 50 to either side of the body's middle. `counter` becomes the object's
    // name, and it is the only thing here that tells Counter_ which amount to show, so it can't be
    // renamed freely. The "0" is just the starting text.
    MakeImage(w, image, "WalletIcon", icon, {0.5f, 0.f}, {-50, y}, {96, 96});
    engine::UIText* t =
        MakeText(w, image, counter, "0", {0.5f, 0.f}, {50, y}, {120, 70}, 54, kCream);
    t->outline = 3;
    t->align = engine::UIText::Align::Left;
    t->gameObject().AddComponent<Counter_>();
}

// The rewarded-video offer of a shop: "Image/Video", hidden while a video is not offered.
void MakeVideoOffer(World& w, const Popup& p, const char* captionKey, float y) {
    AnimationManager* am = p.controller;
    // No label key is passed, because the standard centred caption would run into the icon. In the
    // 320 wide button the icon ends 73 left of the middle, and the separate text begins 70 left of
    // it.
    engine::UIButton* video =
        MakePictureButton(w, p.image, "Video", ps::kButtonPurple, {0.5f, 0.f}, {0, y}, {320, 84},
                          nullptr, [am] { am->ShowAds(); });
    MakeImage(w, &video->gameObject(), "Icon", ps::kVideo, {0.f, 0.5f}, {54, -4}, {66, 54});
    MakeLocalisedText(w, &video->gameObject(), "Text", "WatchVideo", {0.5f, 0.5f}, {30, -4},
                      {200, 50}, 28);
    // This line belongs to the body, not to the button, and sits 70 above it. Callers must leave
    // that room: with y = 420 it is centred at 350.
    MakeLocalisedText(w, p.image, "VideoCaption", captionKey, {0.5f, 0.f}, {0, y - 70}, {380, 56},
                      24, kGold);
}

// Uses the default tall frame. The opening text takes it that the player came here short of gems.
void BuildGemsShop(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kGemsShop, {460, 560}, "GemShop");
    AddEntryAnimation(p.root);
    MakeLocalisedText(w, p.image, "Text", "NotEnoughGems", {0.5f, 0.f}, {0, 140}, {400, 50}, 32);
    MakeWalletLine(w, p.image, "Gems", ps::kGem, 240);
    MakeVideoOffer(w, p, "VideoForGems", 420);
    MakeCloseButton(w, p);
}

void BuildLiveShop(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kLiveShop, {460, 640}, "LifeShop");
    p.root->AddComponent<LifeShop>();
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    // The words come from LivesHeadline instead of a fixed key, so this is a plain text. The
    // outline repeats the values of MakeLocalisedText to make it look like the other texts.
    engine::UIText* headline =
        MakeText(w, p.image, "Text", "", {0.5f, 0.f}, {0, 140}, {400, 50}, 32, kCream);
    headline->outline = 2;
    headline->outlineColor = {0.1f, 0.04f, 0.25f, 0.85f};
    headline->gameObject().AddComponent<LivesHeadline>();
    MakeWalletLine(w, p.image, "Lifes", ps::kHeart, 230);
    // Caption and timer are aligned towards each other to read as one line: the caption's box ends
    // at x = 49 and the timer's begins at 58, whatever the length of the translation.
    MakeLocalisedText(w, p.image, "NextLifeCaption", "NextLifeIn", {0.5f, 0.f}, {-66, 306},
                      {230, 40}, 24, kGold)
        ->align = engine::UIText::Align::Right;
    engine::UIText* timer =
        MakeText(w, p.image, "NextLife", "", {0.5f, 0.f}, {118, 306}, {120, 40}, 26, kCream);
    timer->align = engine::UIText::Align::Left;
    timer->gameObject().AddComponent<LIFESAddCounter>();

    // Made without an action because BuyLife takes the button's own object, which exists only
    // after this call.
    engine::UIButton* buy = MakePictureButton(w, p.image, "BuyLife", ps::kButtonGreen, {0.5f, 0.f},
                                              {0, 392}, {320, 96}, nullptr, nullptr);
    GameObject* buyObject = &buy->gameObject();
    buy->AddListener([am, buyObject] { am->BuyLife(buyObject); });
    // The caption ends before the price, however long its language makes it.
    MakeLocalisedText(w, buyObject, "Text", "RefillLives", {0.5f, 0.5f}, {-60, -4}, {168, 56}, 26);
    MakeText(w, buyObject, "Price", "12", {1.f, 0.5f}, {-96, -4}, {70, 56}, 36, kCream)->outline =
        2.5f;
    MakeImage(w, buyObject, "Gem", ps::kGem, {1.f, 0.5f}, {-42, -4}, {52, 52});
    AddPulse(buyObject);
    MakeVideoOffer(w, p, "VideoForLives", 560);
    MakeCloseButton(w, p);
}

// A notice with nothing to buy: "Ok" and the close button both just call CloseMenu.
void BuildBoostInfo(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kBoostInfo, {460, 520}, "BoostShop");
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeLocalisedText(w, p.image, "Text", "BoostInfo", {0.5f, 0.f}, {0, 220}, {380, 200}, 28);
    MakePictureButton(w, p.image, "Ok", ps::kButtonGreen, {0.5f, 1.f}, {0, -74}, {240, 86}, "Ok",
                      [am] { am->CloseMenu(); });
    MakeCloseButton(w, p);
}

void BuildReward(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kReward, {440, 460}, "RewardTitle", ps::kFrameWide);
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    // The rewarded video's handling says what was won in "Image/Text".
    MakeImage(w, p.image, "Icon", ps::kStarGold, {0.5f, 0.f}, {0, 170}, {110, 110});
    // The translated key is the first content, shown until other code replaces it. That code finds
    // the text by its path, so the names "Image" and "Text" must stay.
    MakeLocalisedText(w, p.image, "Text", "VideoOfferTitle", {0.5f, 0.f}, {0, 262}, {380, 50}, 30);
    // The one button of this popup; unlike the shops it has no round close button.
    MakePictureButton(w, p.image, "Ok", ps::kButtonGreen, {0.5f, 1.f}, {0, -70}, {240, 86}, "Ok",
                      [am] { am->CloseMenu(); });
}

void BuildLoading(World& w, GameObject* canvas) {
    // The null key leaves out the ribbon. There is no button either, so the player can't dismiss
    // this popup by a tap on its parts.
    Popup p = MakePopup(w, canvas, popups::kLoading, {400, 300}, nullptr, ps::kFrameWide);
    // Set while the popup is still hidden, so it already holds the first time the popup is
    // enabled. Loading is the only popup in this group that changes it.
    p.controller->PlayOnEnable = false;
    AddEntryAnimation(p.root);
    MakeImage(w, p.image, "Gem", ps::kGem, {0.5f, 0.5f}, {0, -40}, {80, 80});
    MakeLocalisedText(w, p.image, "Text", "Loading", {0.5f, 0.5f}, {0, 50}, {340, 60}, 36, kGold);
}

}  // namespace

void BuildShopPopups(World& w, GameObject* canvasGlobal) {
    BuildLiveShop(w, canvasGlobal);
    BuildBoostInfo(w, canvasGlobal);
}

// The order matters within the group too: the reward draws over the gem shop, and loading over
// both.
void BuildTopPopups(World& w, GameObject* canvasGlobal) {
    BuildGemsShop(w, canvasGlobal);
    BuildReward(w, canvasGlobal);
    BuildLoading(w, canvasGlobal);
}

}  // namespace gemfall::app
