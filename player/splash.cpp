/*
 * Start-up stores the missing sound defaults, adds one to the launch count and starts a routine
 * that waits and then loads the scene with the next build index. A default is written only when
 * its key is absent, so a player's saved 0 survives.
 */
#include "player/splash.h"

#include "engine/prefs.h"
#include "engine/world.h"
#include "player/init_script.h"

namespace gemfall {

void Splash::Start() {
    engine::Prefs& prefs = world().prefs();
    if (!prefs.HasKey("Music")) prefs.SetFloat("Music", InitScript::musicOnValue);
    if (!prefs.HasKey("Sound")) prefs.SetInt("Sound", 1);
    prefs.SetInt("GameLaunch", prefs.GetInt("GameLaunch") + 1);
    StartRoutine(LoadNextScene());
}

engine::Routine Splash::LoadNextScene() {
    co_await engine::WaitSeconds(kShowSeconds);
    world().LoadScene(world().sceneBuildIndex() + 1);
}

void Splash::Cheet() {
    engine::Prefs& prefs = world().prefs();
    for (int level = 1; level <= 250; ++level) prefs.SetInt(InitScript::GetLevelKey(level), 3);
    prefs.SetInt("Gems", 1111);
}

}  // namespace gemfall
