#include "ui/background.h"

#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/level_manager.h"

namespace gemfall {

int Background::PictureIndex(int level) {
    if (level <= 59) return 0;
    if (level <= 119) return 1;
    if (level <= 209) return 2;
    return 1;  // there is no fourth picture
}

void Background::ShowLevelPicture() {
    LevelManager* lm = LevelManager::THIS();
    if (!lm) return;
    const size_t index = static_cast<size_t>(PictureIndex(lm->currentLevel));
    if (index >= pictures.size()) return;
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>())
        sprite->sprite = pictures[index];
    if (auto* image = gameObject().GetComponent<engine::UIImage>()) image->sprite = pictures[index];
}

void Background::OnEnable() {
    ShowLevelPicture();
    // The game screen's background stays switched on across levels, so it also follows each
    // level as it is entered.
    enterGameId_ = LevelManager::Events().OnEnterGame.Add([this] { ShowLevelPicture(); });
}

void Background::OnDisable() {
    LevelManager::Events().OnEnterGame.Remove(enterGameId_);
    enterGameId_ = 0;
}

}  // namespace gemfall
