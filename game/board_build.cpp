// Building a level's board: the cells with their block layers and obstacles, the frame around the
// playable area, the board's slide-in, and new pieces for empty cells.
#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"

namespace gemfall {

using engine::GameObject;
using engine::Vec3;

namespace {
// Receives the board's slide-in end: play starts when the board has arrived.
class FieldEvents : public engine::Component {
protected:
    void Awake() override {
        // The name must match the event that AnimateField puts at the end of its clip, or the game
        // never leaves the slide-in for Playing through this path. The level manager is looked up
        // when the message arrives, and without one the message is dropped.
        OnMessage("EndAnimGamField", [] {
            if (LevelManager* lm = LevelManager::THIS()) lm->SetGameStatus(GameState::Playing);
        });
    }
};
}  // namespace

Vec3 LevelManager::FieldRestPosition() const {
    // Used when there is no camera or no field to measure against; 11 columns by 11 rows give (-4,
    // 4).
    const Vec3 plain{-static_cast<float>(maxCols) / 2.75f, static_cast<float>(maxRows) / 2.75f, 0};
    engine::Camera* cam = engine::MainCamera(world());
    if (!cam || !GameField) return plain;
    // Centre the board with its frame in the area the level's bars leave free. The first cell
    // sits at the container's origin; the slide-in lifts an ingredient board by `lift`.
    const engine::Rect area = BoardScreenArea();
    // The result is used as a local position, so the world point has to be brought into the
    // parent's space first.
    Vec3 centre = cam->ScreenToWorldPoint({area.x + area.w / 2, area.y + area.h / 2});
    if (GameObject* parent = GameField->parent()) centre = parent->InverseTransformPoint(centre);
    const float scale = GameField->localScale.x;
    const engine::Vec2 size = BoardWorldSize();
    // Must equal the offset AnimateField adds: it is subtracted below and added there, so the two
    // cancel and the board ends up centred.
    const float lift = target == Target::INGREDIENT ? 0.3f : 0.f;
    const float left = -kBoardFrameReach * squareWidth * scale;
    const float top = kBoardFrameReach * squareHeight * scale;
    // Left and top are the frame's corner seen from the first cell, with y falling as rows go
    // down. With left at -0.5 and a width of 9, the middle lies 4 to the right of the first cell,
    // so the container goes 4 to the left of the area's centre.
    return {centre.x - (left + size.x / 2), centre.y - (top - size.y / 2) - lift, plain.z};
}

void LevelManager::GenerateLevel() {
    const Vec3 rest = FieldRestPosition();
    bool chessColor = false;
    for (int row = 0; row < maxRows; ++row) {
        // An even row flips the colour back to where it started, so without this extra flip the
        // columns would be striped: 4 columns give T F T F, then F T F T. An odd row alternates by
        // itself.
        if (maxCols % 2 == 0) chessColor = !chessColor;
        for (int col = 0; col < maxCols; ++col) {
            CreateSquare(col, row, chessColor);
            chessColor = !chessColor;
        }
    }
    AnimateField(rest);
}

// Writes into squaresArray and reads levelSquaresFile by row * maxCols + col, so both must already
// cover the whole board. When the prefab yields no object, the array entry is left as it was.
void LevelManager::CreateSquare(int col, int row, bool chessColor) {
    GameObject* cell = world().Instantiate(assets.squarePrefab, GameField.get());
    if (!cell) return;
    cell->SetParent(GameField.get(), false);
    cell->localPosition = Vec3(firstSquarePosition.x + col * squareWidth,
                               firstSquarePosition.y - row * squareHeight, 0);
    auto* square = cell->GetComponent<Square>();
    if (chessColor && square->sprite) square->sprite->sprite = assets.squareSprite1;
    squaresArray[row * maxCols + col] = square;
    square->row = row;
    square->col = col;
    square->type = SquareTypes::EMPTY;

    // An empty sprite or a negative order keeps what the prefab has. Layers are appended to the
    // cell's block list in the order they are added, with an obstacle's layer after them.
    auto addLayer = [&](const std::string& sprite, int order) {
        GameObject* layer = world().Instantiate(assets.blockPrefab);
        if (!layer) return;
        layer->SetPosition(cell->position());
        layer->SetParent(cell, false);
        layer->localPosition = Vec3(0, 0, -0.01f);
        if (auto* r = layer->GetComponent<engine::SpriteRenderer>()) {
            if (!sprite.empty()) r->sprite = sprite;
            if (order >= 0) r->sortingOrder = order;
        }
        square->block.emplace_back(layer);
    };

    switch (levelSquaresFile[row * maxCols + col].block) {
        case SquareTypes::EMPTY:
            CreateObstacles(col, row, cell, SquareTypes::NONE);
            break;
        // A hole stays in squaresArray as a hidden cell, because falling pieces step over it to
        // reach the cells below.
        case SquareTypes::NONE:
            if (square->sprite) square->sprite->visible = false;
            square->type = SquareTypes::NONE;
            break;
        case SquareTypes::BLOCK:
            addLayer("", -1);
            // Set before CreateObstacles, which overwrites the type when it places something: a
            // block under a wire ends as WIREBLOCK with two layers.
            square->type = SquareTypes::BLOCK;
            CreateObstacles(col, row, cell, SquareTypes::NONE);
            break;
        case SquareTypes::DOUBLEBLOCK:
            addLayer("", -1);
            addLayer(assets.doubleBlock, 1);
            // The type is the same as for a single block; only the extra entry in the block list
            // tells them apart.
            square->type = SquareTypes::BLOCK;
            CreateObstacles(col, row, cell, SquareTypes::NONE);
            break;
        default:
            break;  // any other code is an ordinary cell without an obstacle
    }
}

// NONE asks for whatever obstacle the level data names; another type forces that obstacle and
// ignores the data, so THRIVING can be placed on a cell whose data says WIREBLOCK. When nothing
// matches, the cell keeps its type and layers.
void LevelManager::CreateObstacles(int col, int row, GameObject* cell, SquareTypes type) {
    const SquareTypes ob = levelSquaresFile[row * maxCols + col].obstacle;
    auto wants = [&](SquareTypes t) { return type == t || (type == SquareTypes::NONE && ob == t); };
    const std::string* prefab = nullptr;
    SquareTypes newType = SquareTypes::NONE;
    int order = 3;
    if (wants(SquareTypes::WIREBLOCK)) {
        prefab = &assets.wireBlockPrefab;
        newType = SquareTypes::WIREBLOCK;
    } else if (wants(SquareTypes::SOLIDBLOCK)) {
        prefab = &assets.solidBlockPrefab;
        newType = SquareTypes::SOLIDBLOCK;
    } else if (wants(SquareTypes::UNDESTROYABLE)) {
        prefab = &assets.undestroyablePrefab;
        newType = SquareTypes::UNDESTROYABLE;
        order = -1;  // keeps the template's own
    } else if (wants(SquareTypes::THRIVING)) {
        prefab = &assets.thrivingPrefab;
        newType = SquareTypes::THRIVING;
    } else {
        return;
    }
    GameObject* layer = world().Instantiate(*prefab);
    // The type changes only once the layer exists, so a failed prefab leaves the cell as it was.
    if (!layer) return;
    auto* square = cell->GetComponent<Square>();
    square->type = newType;
    layer->SetPosition(cell->position());
    layer->SetParent(cell, false);
    layer->localPosition = Vec3(0, 0, -0.5f);
    if (auto* r = layer->GetComponent<engine::SpriteRenderer>(); r && order >= 0)
        r->sortingOrder = order;
    if (newType == SquareTypes::THRIVING) {
        // A spreading block swallows the piece under it: gone without score or effects.
        if (Item* piece = square->item.get()) {
            world().Destroy(&piece->gameObject());
            // Leaves the cell without a piece right away, so that nothing reaches the destroyed
            // one through it.
            square->item.Reset();
        }
    }
    square->block.emplace_back(layer);
}

void LevelManager::AnimateField(Vec3 pos) {
    if (!GameField) return;
    const float d = target == Target::INGREDIENT ? 0.3f : 0.f;
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "appear";
    clip->length = 1.0f;
    // The board comes in from 15 units to the right, overshoots by 0.2 at 0.7 s and rests from 0.8
    // s; the closing event follows at 1 s, so play begins 0.2 s after it stops.
    clip->curves.push_back(engine::MakeCurve(
        engine::Channel::PosX, {{0, pos.x + 15}, {0.7f, pos.x - 0.2f}, {0.8f, pos.x}}));
    clip->curves.push_back(
        engine::MakeCurve(engine::Channel::PosY, {{0, pos.y + d}, {1.0f, pos.y + d}}));
    clip->events.push_back({1.0f, "EndAnimGamField"});
    GameObject& field = *GameField;
    // Both components are kept on the field and reused when the slide-in runs again.
    if (!field.GetComponent<FieldEvents>()) field.AddComponent<FieldEvents>();
    auto* anim = field.GetComponent<engine::Animator>();
    if (!anim) anim = field.AddComponent<engine::Animator>();
    // Matches the clip's first keys, so the board is already off to the side before the clip first
    // moves it.
    field.localPosition = Vec3(pos.x + 15, pos.y + d, field.localPosition.z);
    anim->PlayClip(std::move(clip));
}

// Fills each column from the bottom up, passing over holes, blocked cells and occupied ones. With
// falling false, cells under a solid block are filled too.
void LevelManager::GenerateNewItems(bool falling) {
    for (int col = 0; col < maxCols; ++col) {
        for (int row = maxRows - 1; row >= 0; --row) {
            Square* s = GetSquare(col, row);
            if (!s || s->IsNone() || !s->CanGoInto() || s->item) continue;
            if (falling && s->IsHaveSolidAbove())
                continue;  // nothing can drop into it from the top
            s->GenItem(falling);
        }
    }
}

// One entry per cell, row by row as in squaresArray, with null for a cell that has no piece, so
// index row * maxCols + col finds the cell again.
std::vector<Item*> LevelManager::GetItems() const {
    std::vector<Item*> out;
    out.reserve(squaresArray.size());
    for (int row = 0; row < maxRows; ++row)
        for (int col = 0; col < maxCols; ++col) {
            Square* s = GetSquare(col, row);
            out.push_back(s ? s->item.get() : nullptr);
        }
    return out;
}

// Reads the list of pieces instead of the cells, so a listed piece that no cell refers to is
// included; unlike GetItems it returns no nulls and no board positions.
std::vector<Item*> LevelManager::AllItems() const {
    std::vector<Item*> out;
    out.reserve(items_.size());
    for (Item* it : items_)
        if (IsLiveItem(*it)) out.push_back(it);
    return out;
}

// A destroyed object can still be listed in items_, so being listed is not enough to count as
// live; an inactive one is left out as well.
bool LevelManager::IsLiveItem(const Item& item) {
    return !item.gameObject().destroyed() && item.gameObject().activeInHierarchy();
}

}  // namespace gemfall
