/*
 * Builds one button per level found and starts the pressed one, leaving its number in the prefs
 * before the level manager loads. Awake counts levels up from 1 until a name is missing, so a gap
 * hides everything after it. Progress is read from the prefs at each question and not cached.
 */
#include "app/scenes/level_picker.h"

#include <string>

#include "app/scenes/board_prefabs.h"
#include "app/scenes/ui_build.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "player/init_script.h"

namespace gemfall::app {

using engine::GameObject;

void LevelPicker::Awake() {
    engine::World& w = world();
    for (int n = 1; w.resources().Exists("Levels/" + std::to_string(n)); ++n) levels_.push_back(n);

    GameObject* canvas = MakeCanvas(w, "MapCanvas", 0);
    canvas->SetParent(&gameObject(), false);
    MakeText(w, canvas, "Title", "Gemfall", {0.5f, 0.f}, {0, 90}, {500, 90}, 64,
             {1.f, 0.93f, 0.55f, 1});
    MakeText(w, canvas, "Subtitle", "Choose a level", {0.5f, 0.f}, {0, 160}, {500, 50}, 30);
    constexpr int kColumns = 4;
    const float cell = 110;
    for (size_t i = 0; i < levels_.size(); ++i) {
        const int level = levels_[i];
        // Four columns are centred on the canvas: x runs -165, -55, 55, 165. The fifth button (i =
        // 4) starts the second row at x -165, y 370.
        const float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.f) * cell;
        const float y = 260 + static_cast<float>(i / kColumns) * cell;
        const std::string name = "Level" + std::to_string(level);
        MakeButton(w, canvas, name.c_str(), std::to_string(level), {0.5f, 0.f}, {x, y}, {96, 96},
                   [this, level] { Select(level); });
    }
}

void LevelPicker::SetCameraX(float x) {
    if (engine::Camera* cam = engine::MainCamera(world())) {
        engine::Vec3 p = cam->gameObject().position();
        cam->gameObject().SetPosition({x, p.y, p.z});
    }
}

int LevelPicker::LatestReachedLevel() const {
    // The first level with no stored value ends the search, so the result can be one past the last
    // level.
    int n = 1;
    while (world().prefs().GetInt(InitScript::GetLevelKey(n)) != 0) ++n;
    return n;
}

bool LevelPicker::IsLevelLocked(int level) const {
    return level >= 2 && world().prefs().GetInt(InitScript::GetLevelKey(level - 1)) == 0;
}

void LevelPicker::Select(int level) {
    LevelManager* lm = LevelManager::THIS();
    if (!lm || lm->gameStatus() != GameState::Map) return;
    // Written before the calls below, because none of them takes the level number.
    world().prefs().SetInt("OpenLevel", level);
    lm->MenuPlayEvent();
    lm->LoadLevel();
    lm->SetGameStatus(GameState::PrepareGame);
}

}  // namespace gemfall::app
