#include "game/item.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/game_trace.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::Vec3;

namespace {

bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
bool SameBits(Vec3 a, Vec3 b) {
    static_assert(sizeof(Vec3) == 12);
    uint64_t axy, bxy;
    std::memcpy(&axy, &a, 8);
    std::memcpy(&bxy, &b, 8);
    return ((axy ^ bxy) | (std::bit_cast<uint32_t>(a.z) ^ std::bit_cast<uint32_t>(b.z))) == 0;
}

// The transforms of the parents last asked about on this thread, and a number that changes
// whenever they differ from the ones before: equal numbers mean equal transforms.
struct ParentTransforms {
    static constexpr int kMost = 4;
    const engine::GameObject* objects[kMost]{};
    Vec3 position[kMost], scale[kMost];
    float rotation[kMost]{};
    int count = -1;
    uint64_t stamp = 0;
};

bool Matches(const ParentTransforms& t, int i, const engine::GameObject& o) {
    return t.objects[i] == &o && SameBits(t.position[i], o.localPosition) &&
           SameBits(t.scale[i], o.localScale) && SameBits(t.rotation[i], o.localRotation);
}

// While a SteadyParents lives: the parent asked about last and the number it got. The memo
// below then holds that parent's chain, so asking again would find it unchanged and give the
// same number.
struct SteadyChain {
    int holders = 0;
    bool known = false;
    const engine::GameObject* parent = nullptr;
    uint64_t stamp = 0;
};
thread_local SteadyChain t_steady;

uint64_t CompareParents(const engine::GameObject* parent);

// The number for the transforms of `parent` and its parents now; 0 for a chain too long to keep.
uint64_t ParentStamp(const engine::GameObject* parent) {
    SteadyChain& steady = t_steady;
    if (steady.holders == 0) return CompareParents(parent);
    if (steady.known && steady.parent == parent) return steady.stamp;
    steady.known = true;
    steady.parent = parent;
    steady.stamp = CompareParents(parent);
    return steady.stamp;
}

uint64_t CompareParents(const engine::GameObject* parent) {
    thread_local ParentTransforms t;
    int n = 0;
    bool same = true;
    for (const engine::GameObject* o = parent; o; o = o->parent(), ++n) {
        if (n == ParentTransforms::kMost) return 0;
        same = same && n < t.count && Matches(t, n, *o);
    }
    if (same && n == t.count) return t.stamp;
    n = 0;
    for (const engine::GameObject* o = parent; o; o = o->parent(), ++n) {
        t.objects[n] = o;
        t.position[n] = o->localPosition;
        t.scale[n] = o->localScale;
        t.rotation[n] = o->localRotation;
    }
    t.count = n;
    return ++t.stamp;
}

bool IsSpecial(ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED ||
           t == ItemsTypes::PACKAGE || t == ItemsTypes::BOMB;
}
}  // namespace

Item::SteadyParents::SteadyParents() {
    ++t_steady.holders;
}

Item::SteadyParents::~SteadyParents() {
    if (--t_steady.holders == 0) t_steady.known = false;
}

LevelManager& Item::level() const {
    return *LevelManager::THIS();
}

// The controller keeps the live pieces in creation order, which is the order the goal code and
// the effects visit them in.
void Item::Awake() {
    if (LevelManager* lm = LevelManager::THIS()) lm->RegisterItem(this);
}

void Item::OnDestroy() {
    if (LevelManager* lm = LevelManager::THIS()) lm->UnregisterItem(this);
}

void Item::Start() {
    LevelManager& lm = level();
    falling = true;
    GenColor(-1, false);
    if (nextType != ItemsTypes::NONE) {
        debugType = nextType;
        SetCurrentType(nextType);
        nextType = ItemsTypes::NONE;
        if (Square* s = square.get()) gameObject().SetPosition(s->RestPosition());
        falling = false;
    } else if (lm.limitType == LIMIT::TIME && world().random().Range(0, 28) == 1) {
        if (engine::GameObject* marker = world().Instantiate("Prefabs/5sec")) {
            marker->SetName("5sec");
            marker->SetParent(&gameObject(), false);
            marker->localPosition = Vec3(0, 0, -0.01f);
            marker->localScale = Vec3(2, 2, 1);
            timeBonus.Reset(marker);
        }
    }
    xScale = gameObject().localScale.x;
    yScale = gameObject().localScale.y;
    stopBlink = false;
}

void Item::SetColor(int col) {
    stopBlink = true;
    COLOR = col;
    if (col >= 0 && col < static_cast<int>(items.size()) && sprRenderer)
        sprRenderer->sprite = items[col];
}

void Item::GenColor(int exceptColor, bool onlyNONEType) {
    LevelManager& lm = level();
    engine::Random& rnd = world().random();
    Square* cell = square.get();
    const int c = cell ? cell->col : 0;
    const int r = cell ? cell->row : 0;

    // Colours to avoid: the excepted one and those of three probe cells. The probes take the
    // piece's row as their column, so on a square board they mirror the cells beside and below
    // the piece across the diagonal.
    int excluded[3];
    int excludedCount = 0;
    auto probe = [&](bool applies, int pc, int pr, bool needInto) {
        if (!applies) return;
        Square* s = lm.GetSquare(pc, pr);
        if (!s || !s->item) return;
        if (needInto ? !s->CanGoInto() : !s->CanGoOut()) return;
        excluded[excludedCount++] = s->item->COLOR;
    };
    probe(c >= 2, r, c - 1, true);
    probe(c < lm.maxCols - 1, r, c + 1, false);
    probe(true, r + 1, c, false);
    thread_local std::vector<int> candidates;  // reused: every new piece draws a colour
    candidates.clear();
    for (int i = 0; i < lm.colorLimit; ++i)
        if (i != exceptColor &&
            std::find(excluded, excluded + excludedCount, i) == excluded + excludedCount)
            candidates.push_back(i);

    int drawn = rnd.Range(0, lm.colorLimit);
    if (!candidates.empty()) drawn = candidates[rnd.Range(0, static_cast<int>(candidates.size()))];
    if (sprRenderer && drawn >= 0 && drawn < static_cast<int>(items.size()))
        sprRenderer->sprite = items[drawn];

    if (IsSpecial(nextType)) {
        // A preset special kind keeps the colour its creator gave it.
        const size_t k = static_cast<size_t>(COLOR);
        if (sprRenderer) {
            if (nextType == ItemsTypes::VERTICAL_STRIPPED && k < stripedItems.size())
                sprRenderer->sprite = stripedItems[k].vertical;
            if (nextType == ItemsTypes::HORIZONTAL_STRIPPED && k < stripedItems.size())
                sprRenderer->sprite = stripedItems[k].horizontal;
            if (nextType == ItemsTypes::PACKAGE && k < packageItems.size())
                sprRenderer->sprite = packageItems[k];
            if (nextType == ItemsTypes::BOMB && !bombItems.empty())
                sprRenderer->sprite = bombItems[0];
        }
        return;
    }

    if (lm.target == Target::INGREDIENT) {
        for (int slot = 0; slot < LevelRecord::kGoalSlots; ++slot) {
            const Ingredients kind = lm.ingrTarget[slot];
            if (kind != Ingredients::Ingredient1 && kind != Ingredients::Ingredient2) continue;
            if (rnd.Range(0, lm.Limit) != 0) continue;
            if (!(r + 1 < lm.maxRows) || onlyNONEType) continue;
            const int ingredientColor = kIngredientColorBase + static_cast<int>(kind);
            int onBoard = 0;
            for (Item* other : lm.AllItems())
                if (other->currentType == ItemsTypes::INGREDIENT && other->COLOR == ingredientColor)
                    ++onBoard;
            if (onBoard >= lm.ingrCountTarget[slot]) continue;
            // The picture follows the ingredient's kind, so a level that lists the kinds in the
            // other order still gets proper ingredients.
            currentType = ItemsTypes::INGREDIENT;
            COLOR = ingredientColor;
            const size_t pic = static_cast<size_t>(kind) - 1;
            if (sprRenderer && pic < ingredientItems.size())
                sprRenderer->sprite = ingredientItems[pic];
            stopBlink = true;
            gameObject().SetName("ingredient_" + std::to_string(ingredientColor));
            StartRoutine(FallingCor(square.get(), true));
            return;
        }
    }
    StartRoutine(FallingCor(square.get(), true));
    COLOR = drawn;
    stopBlink = true;
}

void Item::SetDebugType(ItemsTypes t) {
    debugType = t;
    QueueKindCheck();
}

void Item::SetCurrentType(ItemsTypes t) {
    if (t == currentType) return;
    currentType = t;
    trace::Kind(*this);
    QueueKindCheck();
}

// debugType is the kind a piece is shown as. Every change of either kind goes through a setter
// that queues this check, so a piece whose kind was knocked off its shown kind (a package made
// plain by its own blast) turns back into it on the next frame, without a per-frame hook on
// every piece.
void Item::QueueKindCheck() {
    if (kindCheckQueued_ || debugType == currentType || currentType == ItemsTypes::INGREDIENT)
        return;
    kindCheckQueued_ = StartRoutine(ApplyDebugTypeNextFrame()).Running();
}

engine::Routine Item::ApplyDebugTypeNextFrame() {
    co_await engine::NextFrame();
    kindCheckQueued_ = false;
    if (debugType == currentType || currentType == ItemsTypes::INGREDIENT) co_return;
    nextType = debugType;
    ChangeType();
}

// Positions are worked out from the cell's and the piece's local positions through the parents'
// transforms. When all of them are as they were at a snap that kept the piece in place, working
// it out again would give the same: the piece rests there, near enough not to fall.
bool Item::SnapWouldKeep(const Square& cell) const {
    const engine::GameObject& obj = gameObject();
    const engine::GameObject& cellObj = cell.gameObject();
    return restSnap_.parents != 0 && cellObj.parent() == obj.parent() &&
           SameBits(obj.localPosition, restSnap_.local) &&
           SameBits(cellObj.localPosition, restSnap_.cellLocal) &&
           restSnap_.parents == ParentStamp(obj.parent());
}

void Item::RememberSnap(const Square& cell, Vec3 before) {
    const engine::GameObject& obj = gameObject();
    const engine::GameObject& cellObj = cell.gameObject();
    if (!SameBits(before, obj.localPosition) || cellObj.parent() != obj.parent()) return;
    restSnap_ = {cellObj.localPosition, obj.localPosition, ParentStamp(obj.parent())};
}

void Item::StartFalling() {
    if (falling) return;
    // Every piece is asked after each clearing, and most are already where they belong: those
    // settle at once, exactly as the falling routine would settle them, without starting it.
    Square* target = square.get();
    engine::GameObject& obj = gameObject();
    if (!target || obj.destroyed() || !obj.activeInHierarchy())
        return;  // the routine would not run
    if (SnapWouldKeep(*target)) {
        justCreatedItem = false;
        return;
    }
    const Vec3 rest = target->RestPosition();
    const Vec3 from = obj.position();
    if (!FallsFar(from, rest)) {
        const Vec3 before = obj.localPosition;
        obj.SetPosition(rest);
        RememberSnap(*target, before);
        justCreatedItem = false;
        return;
    }
    StartRoutine(FallingCor(target, true, {from, rest, true}));
}

void Item::SnapToRest(Square& cell) {
    if (!SnapWouldKeep(cell)) gameObject().SetPosition(cell.RestPosition());
}

bool Item::FallsFar(Vec3 from, Vec3 rest) {
    return (rest - from).Length() > 0.5f;
}

engine::Routine Item::FallingCor(Square* target, bool animate, FallEnds ends) {
    if (!target) co_return;
    falling = true;
    engine::GameObject& obj = gameObject();
    const double startTime = world().time().time;
    // Started at once, so ends the caller worked out are still the piece's and cell's positions.
    const Vec3 startPos = ends.known ? ends.from : obj.position();
    const Vec3 rest = ends.known ? ends.rest : target->RestPosition();
    const float distance = (rest - startPos).Length();
    float speed = 10;
    if (FallsFar(startPos, rest)) {
        for (;;) {
            co_await engine::NextFixedStep();
            speed += 0.2f;
            const double now = world().time().fixedTime;
            const float fraction =
                std::max(0.f, static_cast<float>((now - startTime) * speed / distance));
            if (fraction >= 1) break;
            obj.SetPosition(engine::Lerp(startPos, rest, fraction));
        }
    }
    obj.SetPosition(rest);
    if (distance > 0.5f && animate) {
        if (anim) anim->SetTrigger("stop");
        SoundBase::PlayRandom(SoundBase::Clips().drop);
    }
    justCreatedItem = false;
    falling = false;
}

}  // namespace gemfall
