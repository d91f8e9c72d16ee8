#include "ui/gui_events.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "ui/animation_manager.h"
#include "ui/sound_base.h"

namespace gemfall {

void GUIEvents::Settings() {
    SoundBase::Play(SoundBase::Clips().click);
    AnimationManager::ShowGlobalPopup(world(), popups::kSettings);
}

void GUIEvents::Play() {
    SoundBase::Play(SoundBase::Clips().click);
    StartRoutine(InterstitialThenLoad("game"));
}

void GUIEvents::Pause() {
    SoundBase::Play(SoundBase::Clips().click);
    LevelManager* lm = LevelManager::THIS();
    if (lm && lm->gameStatus() == GameState::Playing)
        AnimationManager::ShowGlobalPopup(world(), popups::kMenuPause);
}

// No advertising network is built in yet: the interstitial answers at once that it has no ad.
engine::Routine GUIEvents::InterstitialThenLoad(const char* scene) {
    engine::log::Info("[TAV] interstitial: no ad available");
    co_await engine::NextFrame();
    world().LoadScene(scene);
}

}  // namespace gemfall
