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

namespace {
// A frame with a press or a release on the board.
[[gnu::noinline]] void PressOrRelease(LevelManager& lm, engine::Input& in) {
    engine::World& w = lm.world();
    if (in.PointerDown() && !engine::EventSystem::PointerOverUI(w, in.pointer())) {
        LevelManager::Events().OnStartPlay.Raise();
        Item* piece = lm.ItemAtScreen(in.pointer());
        const bool playing = piece && !lm.dragBlocked && lm.GameStatus == GameState::Playing;
        const bool consumed = playing && lm.UseArmedTool(piece);
        if (piece && !lm.dragBlocked && lm.GameStatus == GameState::Playing && !consumed) {
            Square* cell = piece->square.get();
            if (cell && cell->type != SquareTypes::WIREBLOCK) {
                piece->dragThis = true;
                piece->mousePos = piece->GetMousePosition();
                piece->deltaPos = {};
                lm.draggedItem.Reset(piece);
            }
        }
    }
    if (in.PointerUp()) {
        if (Item* piece = lm.ItemAtScreen(in.pointer())) {
            piece->dragThis = false;
            piece->switchDirection = {};
        }
    }
}
}  // namespace

void LevelManager::HandleBoardInput() {
    // Asked every frame while playing; most frames bring no press or release.
    engine::Input& in = world().input();
    if (in.PointerDown() || in.PointerUp()) PressOrRelease(*this, in);
    if (Item* piece = draggedItem.get(); piece && piece->dragThis) piece->FollowPointer();
}

}  // namespace gemfall
