// Pointer input on the board while playing: a press picks the piece under the pointer, a drag
// chooses the neighbour it swaps with.
#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

Item* LevelManager::ItemAtScreen(engine::Vec2 screen) const {
    engine::Camera* cam = engine::MainCamera(world());
    if (!cam || !GameField) return nullptr;
    // Cells are laid out on a grid inside the board container: find the one under the point.
    const engine::Vec3 local = GameField->InverseTransformPoint(cam->ScreenToWorldPoint(screen));
    const float fc = (local.x - firstSquarePosition.x) / squareWidth;
    const float fr = (firstSquarePosition.y - local.y) / squareHeight;
    const int col = static_cast<int>(std::floor(fc + 0.5f));
    const int row = static_cast<int>(std::floor(fr + 0.5f));
    Square* s = GetSquare(col, row);
    return s ? s->item.get() : nullptr;
}

engine::Vec2 LevelManager::CellScreenPoint(float col, float row) const {
    engine::Camera* cam = engine::MainCamera(world());
    if (!cam || !GameField) return {};
    const engine::Vec3 local(firstSquarePosition.x + col * squareWidth,
                             firstSquarePosition.y - row * squareHeight, 0);
    return cam->WorldToScreenPoint(GameField->TransformPoint(local));
}

void LevelManager::HandleBoardInput() {
    engine::Input& in = world().input();
    if (!in.PointerDown() && !in.PointerUp()) {
        // Most frames: no press or release, at most a pressed piece following the pointer.
        if (Item* piece = draggedItem.get(); piece && piece->dragThis) piece->FollowPointer();
        return;
    }
    if (in.PointerDown() && !engine::EventSystem::PointerOverUI(world(), in.pointer())) {
        Events().OnStartPlay.Raise();
        Item* piece = ItemAtScreen(in.pointer());
        const bool consumed =
            piece && !dragBlocked && GameStatus == GameState::Playing && UseArmedTool(piece);
        if (piece && !dragBlocked && GameStatus == GameState::Playing && !consumed) {
            Square* cell = piece->square.get();
            if (cell && cell->type != SquareTypes::WIREBLOCK) {
                piece->dragThis = true;
                piece->mousePos = piece->GetMousePosition();
                piece->deltaPos = {};
                draggedItem.Reset(piece);
            }
        }
    }
    if (in.PointerUp()) {
        if (Item* piece = ItemAtScreen(in.pointer())) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    }
    if (Item* piece = draggedItem.get(); piece && piece->dragThis) piece->FollowPointer();
}

}  // namespace gemfall
