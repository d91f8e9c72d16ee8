/*
 * One shared mini map per thread shows a group of levels at a time. ShowMiniMap activates the
 * popup and gives each level button its stars, lock and number through the map's own progress
 * reader. CloseMiniMap only hides the object, so the same instance can be shown again.
 */
#include "player/mini_map.h"

#include <string>

#include "engine/ui.h"
#include "engine/world.h"
#include "player/level_button.h"

namespace gemfall {

MiniMap*& MiniMap::Instance() {
    thread_local MiniMap* instance = nullptr;
    return instance;
}

int& MiniMap::LaspOpenNumber() {
    thread_local int number = 0;
    return number;
}

void MiniMap::Awake() {
    if (Instance() && Instance() != this) {
        world().Destroy(&gameObject());
        return;
    }
    Instance() = this;
    mapProgressManager = MapProgressManager(&world());
}

void MiniMap::OnDestroy() {
    // A duplicate that Awake sent away must not clear the pointer to the mini map in use.
    if (Instance() == this) Instance() = nullptr;
}

void MiniMap::ShowMiniMap(int number) {
    gameObject().SetActive(true);
    if (Number) Number->text = std::to_string(number + 1);
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        // In group 1, button 0 shows level 11, which is locked while level 10 has no stars. Level
        // 1 has no level before it and is never locked.
        const int level = 10 * number + static_cast<int>(i) + 1;
        const int stars = mapProgressManager.LoadLevelStarsCount(level);
        const bool locked = level >= 2 && mapProgressManager.LoadLevelStarsCount(level - 1) == 0;
        if (LevelButton* button = LevelButtons[i].get())
            button->UpdateLevelState(stars, locked, level);
        LaspOpenNumber() = number;
    }
}

void MiniMap::CloseMiniMap() {
    gameObject().SetActive(false);
}

}  // namespace gemfall
