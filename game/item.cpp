#include "game/item.h"

#include <cmath>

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

bool IsSpecial(ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED ||
           t == ItemsTypes::PACKAGE || t == ItemsTypes::BOMB;
}
}  // namespace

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

void Item::StartFalling() {
    if (falling) return;
    // Every piece is asked after each clearing, and most are already where they belong: those
    // settle at once, exactly as the falling routine would settle them, without starting it.
    Square* target = square.get();
    engine::GameObject& obj = gameObject();
    if (!target || obj.destroyed() || !obj.activeInHierarchy()) return;  // the routine would not run
    const Vec3 rest = target->RestPosition();
    if (!FallsFar(obj.position(), rest)) {
        obj.SetPosition(rest);
        justCreatedItem = false;
        return;
    }
    StartRoutine(FallingCor(target, true));
}

bool Item::FallsFar(Vec3 from, Vec3 rest) {
    return (rest - from).Length() > 0.5f;
}

engine::Routine Item::FallingCor(Square* target, bool animate) {
    if (!target) co_return;
    falling = true;
    engine::GameObject& obj = gameObject();
    const double startTime = world().time().time;
    const Vec3 startPos = obj.position();
    const Vec3 rest = target->RestPosition();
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
