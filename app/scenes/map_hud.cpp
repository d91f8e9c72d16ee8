/*
 * Builds the map's bar in one pass as a tree of UI objects; the changing numbers are left to
 * counter components put on the labels. BuildMapHud makes the full-width strip first, then the
 * menu button, the lives and gems chips and the settings button on the same parent. Whether a
 * popup is open and where a shop's controller lives are both worked out at the moment of a click,
 * so the bar keeps no pointer to a popup and can be built before the shops.
 */
#include "app/scenes/map_hud.h"

#include <functional>

#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "player/lifes_add_counter.h"
#include "player/map_level_button.h"
#include "ui/animation_manager.h"
#include "ui/counter.h"
#include "ui/gui_events.h"
#include "ui/sound_base.h"

namespace gemfall::app {

using engine::GameObject;
using engine::Vec2;
using engine::World;

namespace {

namespace art {
constexpr const char* kBar = "Sprites/Polish/top_bar.svg";
constexpr const char* kChip = "Sprites/Polish/chip.svg";
constexpr const char* kHeart = "Sprites/Popups/heart.svg";
constexpr const char* kGem = "Sprites/Popups/gem.svg";
constexpr const char* kPlus = "Sprites/Boosts/plus.svg";
constexpr const char* kSettings = "Sprites/Popups/round_settings.svg";
constexpr const char* kMenu = "Sprites/Hud/arrow_back.svg";
}  // namespace art

constexpr engine::Color kCream{1.f, 0.96f, 0.86f, 1};
constexpr engine::Color kGold{1.f, 0.9f, 0.5f, 1};
constexpr engine::Color kDarkOutline{0.16f, 0.06f, 0.24f, 1};

// Height of the bar and the middle of its row, in reference pixels from the top.
constexpr float kBarHeight = 92;
constexpr float kRowY = 44;

// A round picture button; it does nothing while a popup of "CanvasGlobal" is open (the popup's
// own buttons are what the player is using then).
engine::UIButton* RoundButton(World& w, GameObject* parent, const char* name, const char* sprite,
                              Vec2 anchor, Vec2 offset, float size, std::function<void()> onClick) {
    GameObject* o = MakeImage(w, parent, name, sprite, anchor, offset, {size, size});
    auto* b = o->AddComponent<engine::UIButton>();
    // The world is captured by reference and has to outlive the button. The popup check runs on
    // each click, as popups open and close after the bar is built.
    b->AddListener([&w, onClick = std::move(onClick)] {
        if (!MapLevelButton::IsPopupOpen(w)) onClick();
    });
    return b;
}

engine::UIText* Label(World& w, GameObject* parent, const char* name, Vec2 anchor, Vec2 offset,
                      Vec2 size, float fontSize, engine::Color color) {
    engine::UIText* t = MakeText(w, parent, name, "", anchor, offset, size, fontSize, color);
    t->outline = 2.5f;
    t->outlineColor = kDarkOutline;
    return t;
}

// The popup controller of a shop under "CanvasGlobal"; its handlers open the shops.
AnimationManager* ShopController(World& w, const char* shop) {
    // Gives null if the canvas, the shop or its controller is absent; both "+" handlers test for
    // that, and the tap then does nothing.
    GameObject* canvas = w.Find(popups::kCanvasGlobal);
    GameObject* popup = canvas ? canvas->Find(shop) : nullptr;
    return popup ? popup->GetComponent<AnimationManager>() : nullptr;
}

void BuildLives(World& w, GameObject* bar) {
    GameObject* chip =
        MakeImage(w, bar, "LivesChip", art::kChip, {0.f, 0.f}, {180, kRowY}, {196, 58});
    GameObject* heart = MakeImage(w, chip, "Heart", art::kHeart, {0.f, 0.5f}, {16, 0}, {68, 64});
    // Counter_ sits on this label and on "Gems" with no setting passed to it, so check how it
    // tells the two apart before renaming either object.
    Label(w, heart, "Lifes", {0.5f, 0.5f}, {0, -2}, {50, 40}, 30, {1, 1, 1, 1})
        ->gameObject()
        .AddComponent<Counter_>();
    Label(w, chip, "LifeTimer", {0.5f, 0.5f}, {0, -1}, {94, 40}, 26, kCream)
        ->gameObject()
        .AddComponent<LIFESAddCounter>();
    RoundButton(w, chip, "AddLife", art::kPlus, {1.f, 0.5f}, {-24, 0}, 50, [&w] {
        if (AnimationManager* am = ShopController(w, popups::kLiveShop)) am->BuyLifeShop();
    });
}

void BuildGems(World& w, GameObject* bar) {
    // Measured from the right edge by centres, the 150 wide chip covers 85 to 235 and the settings
    // button at 46 covers 14 to 78, which leaves a gap of 7.
    GameObject* chip =
        MakeImage(w, bar, "GemsChip", art::kChip, {1.f, 0.f}, {-160, kRowY}, {150, 58});
    MakeImage(w, chip, "Gem", art::kGem, {0.f, 0.5f}, {14, 0}, {58, 58});
    Label(w, chip, "Gems", {0.5f, 0.5f}, {-3, -1}, {56, 40}, 30, kGold)
        ->gameObject()
        .AddComponent<Counter_>();
    RoundButton(w, chip, "AddGems", art::kPlus, {1.f, 0.5f}, {-24, 0}, 50, [&w] {
        if (AnimationManager* am = ShopController(w, popups::kGemsShop)) am->BuyGems();
    });
}

}  // namespace

void BuildMapHud(World& w, GameObject* map) {
    GameObject* canvas = MakeCanvas(w, "MapHud", 2);
    canvas->SetParent(map, false);

    // The strip spans any screen's width; as a button without a handler it keeps presses on it
    // from scrolling the map or choosing a level under it.
    GameObject* bar = MakeRect(w, canvas, "TopBar", {0.5f, 0.5f}, {0, 0}, {0, 0});
    bar->GetComponent<engine::UIRect>()->stretch = true;
    GameObject* strip =
        MakeImage(w, bar, "Strip", art::kBar, {0.5f, 0.f}, {0, 0}, {4000, kBarHeight + 14});
    // The pivot at the top middle makes the 106 high strip (92 + 14) hang down from the top edge
    // instead of being centred on it.
    strip->GetComponent<engine::UIRect>()->pivot = {0.5f, 0.f};
    strip->AddComponent<engine::UIButton>();

    RoundButton(w, bar, "Menu", art::kMenu, {0.f, 0.f}, {46, kRowY}, 64, [&w] {
        SoundBase::Play(SoundBase::Clips().click);
        // 1 is the index RegisterScenes gives the menu scene; the two must change together.
        w.LoadScene(1);
    });
    BuildLives(w, bar);
    BuildGems(w, bar);
    GameObject* settings = MakeRect(w, bar, "Settings", {1.f, 0.f}, {-46, kRowY}, {64, 64});
    settings->AddComponent<engine::UIImage>()->sprite = art::kSettings;
    // Sits on the same object as the button, so the pointer captured by the listener lives as long
    // as the button does.
    auto* events = settings->AddComponent<GUIEvents>();
    settings->AddComponent<engine::UIButton>()->AddListener([&w, events] {
        if (!MapLevelButton::IsPopupOpen(w)) events->Settings();
    });
}

}  // namespace gemfall::app
