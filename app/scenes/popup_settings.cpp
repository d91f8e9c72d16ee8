// The settings popup, the in-game rate popup's template and the two audio players.
#include "app/scenes/popup_level.h"
#include "app/scenes/popup_parts.h"
#include "app/scenes/ui_build.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "ui/animation_manager.h"
#include "ui/music_base.h"
#include "ui/sound_base.h"

namespace gemfall::app {

using engine::GameObject;
using engine::World;
namespace ps = popup_sprites;

// Used by both the game scene and the menu scene; the menu keeps the returned root to open it.
// "Ok" and the close button do the same thing, as the toggles act at once and there is nothing to
// confirm.
GameObject* BuildSettingsPopup(World& w, GameObject* canvas) {
    Popup p = MakePopup(w, canvas, popups::kSettings, {440, 440}, "Settings", ps::kFrameWide);
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    MakeSoundToggles(w, p, 170);
    MakePictureButton(w, p.image, "Ok", ps::kButtonGreen, {0.5f, 1.f}, {0, -66}, {240, 84}, "Ok",
                      [am] { am->CloseMenu(); });
    MakeCloseButton(w, p);
    return p.root;
}

namespace {
// The in-game rate popup: "Rate now" opens the store page and stores "Rated"; "Later" closes.
GameObject* MakeRatePopup(World& w, GameObject* parent) {
    Popup p = MakePopup(w, parent, "RatePopup", {440, 500}, "RateTitle", ps::kFrameWide);
    AddEntryAnimation(p.root);
    AnimationManager* am = p.controller;
    // Five stars centred on the body: x runs from -132 to 132 in steps of 66, so stars 60 wide
    // stand 6 apart.
    for (int i = -2; i <= 2; ++i)
        MakeImage(w, p.image, "Star", ps::kStarGold, {0.5f, 0.f}, {i * 66.f, 160}, {60, 60});
    MakeLocalisedText(w, p.image, "Text", "RateText", {0.5f, 0.f}, {0, 246}, {380, 70}, 28);
    // Both answers end in CloseMenu; this one calls GoRate first.
    AddPulse(&MakePictureButton(w, p.image, "RateNow", ps::kButtonGreen, {0.5f, 1.f}, {0, -140},
                                {280, 88}, "RateNow",
                                [am] {
                                    am->GoRate();
                                    am->CloseMenu();
                                })
                  ->gameObject());
    MakePictureButton(w, p.image, "Later", ps::kButtonBlue, {0.5f, 1.f}, {0, -56}, {220, 70},
                      "Later", [am] { am->CloseMenu(); });
    return p.root;
}
}  // namespace

// Nothing is built here: the world gets a function that makes a new popup under the parent it is
// given. The template's key differs from the name of the object it makes, "RatePopup", so a search
// by name must use the latter.
void RegisterPopupPrefabs(World& w) {
    w.RegisterPrefab("Prefabs/Rate",
                     [](World& world, GameObject* parent) { return MakeRatePopup(world, parent); });
}

// Can be called for each scene: a player that already belongs to `w` is kept. One that belongs to
// another World doesn't count, so a new World gets its own. The null test must come first, as the
// second test dereferences the instance.
void EnsureAudioPlayers(World& w) {
    if (!SoundBase::Instance() || &SoundBase::Instance()->world() != &w)
        w.Create("SoundBase")->AddComponent<SoundBase>();
    if (!MusicBase::Instance() || &MusicBase::Instance()->world() != &w)
        w.Create("Music")->AddComponent<MusicBase>();
}

}  // namespace gemfall::app
