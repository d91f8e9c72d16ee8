// The frame around the playable area: edge pieces where a playable cell meets the outside (the
// board's border or a hole) and corner pieces where two such edges meet or where the outside
// reaches in diagonally. The frame is only a look; play never reads it.
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

namespace {
// Sides and corners in the order of the frame sprite's rotation: the edge sprite lies along the
// left side at 0°, and each further 90° (counter-clockwise) turns it to the next side.
enum Side { kLeft, kBottom, kRight, kTop };
constexpr int kDx[4] = {-1, 0, 1, 0};
constexpr int kDy[4] = {0, 1, 0, -1};
}  // namespace

void LevelManager::GenerateOutline() {
    for (int row = 0; row < maxRows; ++row) SetOutline(0, row, 0);
    for (int col = 0; col < maxCols; ++col) SetOutline(col, maxRows - 1, 90);
    for (int row = maxRows - 1; row >= 0; --row) SetOutline(maxCols - 1, row, 180);
    for (int col = maxCols - 1; col >= 0; --col) SetOutline(col, 0, 270);
    for (int row = 1; row < maxRows - 1; ++row)
        for (int col = 1; col < maxCols - 1; ++col) SetOutline(col, row, 0);
}

void LevelManager::SetOutline(int col, int row, float zRot) {
    Square* cell = GetSquare(col, row, true);
    if (!cell || cell->IsNone()) return;
    auto outside = [&](int c, int r) {
        Square* s = GetSquare(c, r);
        return !s || s->IsNone();
    };
    bool open[4];
    for (int side = 0; side < 4; ++side)
        open[side] = outside(cell->col + kDx[side], cell->row + kDy[side]);

    // Corner k lies between side k and the side clockwise of it (0: left and top, the top-left
    // corner; 1: bottom and left, the bottom-left); its sprite is the top-left one turned by k·90°.
    // An outer corner draws both of its sides, so those sides get no separate edge piece.
    bool outerCorner[4];
    for (int k = 0; k < 4; ++k) {
        const int next = (k + 3) % 4;
        outerCorner[k] = open[k] && open[next];
        const unsigned bit = 1u << (4 + k);
        if (cell->outlineParts & bit) continue;
        const bool diagonalOutside =
            outside(cell->col + kDx[k] + kDx[next], cell->row + kDy[k] + kDy[next]);
        if (outerCorner[k]) {
            cell->outlineParts |= bit;
            SetOutlinePiece(*cell, assets.outline2, 90.f * k);
        } else if (!open[k] && !open[next] && diagonalOutside) {
            cell->outlineParts |= bit;
            SetOutlinePiece(*cell, assets.outline3, 90.f * k);
        }
    }
    // Edges: the side this call was made for first (its rotation), then any other open side.
    const int first = static_cast<int>(zRot / 90.f) % 4;
    for (int i = 0; i < 4; ++i) {
        const int side = (first + i) % 4;
        const unsigned bit = 1u << side;
        if (!open[side] || (cell->outlineParts & bit)) continue;
        cell->outlineParts |= bit;
        if (outerCorner[side] || outerCorner[(side + 1) % 4]) continue;
        SetOutlinePiece(*cell, assets.outline1, 90.f * side);
    }
}

void LevelManager::SetOutlinePiece(Square& cell, const std::string& sprite, float zRot) {
    engine::GameObject* piece = world().Create("outline", &cell.gameObject());
    piece->localPosition = engine::Vec3(0, 0, 0);
    piece->localRotation = zRot;
    auto* r = piece->AddComponent<engine::SpriteRenderer>();
    r->sprite = sprite;
    r->sortingOrder = 1;
    r->size = {squareWidth * 1.25f, squareHeight * 1.25f};
}

}  // namespace gemfall
