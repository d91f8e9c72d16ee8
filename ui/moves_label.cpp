#include "ui/moves_label.h"

#include "engine/ui.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"

namespace gemfall {

void MovesLabel::OnEnable() {
    if (LevelManager::THIS()) StartRoutine(SetCaption());
}

engine::Routine MovesLabel::SetCaption() {
    // The level's limit is known one frame after the display is switched on.
    co_await engine::NextFrame();
    LevelManager* lm = LevelManager::THIS();
    auto* text = gameObject().GetComponent<engine::UIText>();
    if (!lm || !text) co_return;
    text->text = Localisation::GetString(lm->limitType == LIMIT::TIME ? "Timer" : "Moves");
}

}  // namespace gemfall
