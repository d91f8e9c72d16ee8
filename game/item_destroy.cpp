// Destroying one piece: the one way a piece leaves the board during play. The sequence scores the
// piece, reports it to the goals, waits for a plain piece's destroy animation, hits the cell under
// it, fires the piece's own effect and leaves the special piece it was marked to become.
#include <algorithm>

#include "engine/animator.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/game_trace.h"
#include "game/item.h"
#include "game/item_anim_events.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr double kEffectLifetime = 1.0;
constexpr int kTimeBonusSeconds = 5;

// A short-lived effect at a world position. Effects are only a look, so nothing is made when
// nothing is drawn.
GameObject* ShowEffect(engine::World& world, const char* prefab, Vec3 pos) {
    if (!world.drawing) return nullptr;
    GameObject* fx = world.Instantiate(prefab);
    if (!fx) return nullptr;
    fx->SetPosition(pos);
    world.Destroy(fx, kEffectLifetime);
    return fx;
}

}  // namespace

void Item::DestroyItem(bool showScore, bool explEffect) {
    if (destroying || gameObject().destroyed()) return;
    destroying = true;
    trace::Destroy(*this);
    // The cell is free at once; the piece keeps its own `square` for the rest of the sequence.
    if (Square* cell = square.get(); cell && cell->item == this) cell->item.Reset();
    if (!gameObject().activeInHierarchy()) {
        // A hidden board runs no routines: the piece just goes.
        world().Destroy(&gameObject());
        return;
    }
    StartRoutine(DestroySequence(showScore, explEffect));
}

engine::Routine Item::DestroySequence(bool showScore, bool explEffect) {
    LevelManager& lm = level();
    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
        case ItemsTypes::HORIZONTAL_STRIPPED:
            PlayDestroyAnimation("destroy");
            break;
        case ItemsTypes::PACKAGE:
            PlayDestroyAnimation("destroy");
            co_await engine::WaitSeconds(0.1);
            if (GameObject* fw =
                    ShowEffect(world(), "Prefabs/Effects/Firework", gameObject().position()))
                if (auto* r = fw->GetComponent<engine::SpriteRenderer>();
                    r && COLOR >= 0 && COLOR < kPieceColors)
                    r->color = lm.scoresColors[static_cast<size_t>(COLOR)];
            break;
        case ItemsTypes::BOMB:
        case ItemsTypes::INGREDIENT:
            break;
        case ItemsTypes::NONE:
            PlayDestroyAnimation("destroy");
            if (GameObject* expl = lm.GetExplFromPool()) {
                if (auto* events = expl->GetComponent<ItemAnimEvents>()) events->item.Reset(this);
                expl->localScale = Vec3(0.5f, 0.5f, 1);
                expl->SetPosition(gameObject().position());
                if (auto* a = expl->GetComponent<engine::Animator>()) a->SetInteger("color", COLOR);
                SoundBase::PlayRandom(SoundBase::Clips().destroy);
            }
            if (explEffect) ShowEffect(world(), "Prefabs/Effects/Replace", gameObject().position());
            break;
    }

    if (lm.limitType == LIMIT::TIME)
        if (GameObject* marker = gameObject().Find("5sec")) {
            // The marker flies off on its own, at the size it was shown.
            const Vec3 scale = marker->lossyScale();
            marker->SetParent(nullptr);
            marker->localScale = scale;
            if (auto* a = marker->GetComponent<engine::Animator>()) a->Play("5secfly");
            world().Destroy(marker, kEffectLifetime);
            timeBonus.Reset();
            if (lm.GameStatus == GameState::Playing) lm.Limit += kTimeBonusSeconds;
        }

    if (showScore) lm.PopupScore(lm.scoreForItem, gameObject().position(), COLOR);
    lm.CheckCollectedTarget(&gameObject());

    if (currentType == ItemsTypes::NONE)
        while (!animationFinished) co_await engine::NextFixedStep();

    if (Square* cell = square.get()) cell->DestroyBlock();

    switch (currentType) {
        case ItemsTypes::VERTICAL_STRIPPED:
            DestroyVertical();
            break;
        case ItemsTypes::HORIZONTAL_STRIPPED:
            DestroyHorizontal();
            break;
        case ItemsTypes::PACKAGE:
            DestroyPackage();
            break;
        default:
            break;
    }

    if (currentType == ItemsTypes::BOMB && lm.GameStatus == GameState::PreWinAnimations) {
        // A bomb left over at the end of a level fires at the colour of a random plain piece.
        const std::vector<Item*> target = lm.GetRandomItems(1);
        if (!target.empty()) CheckChocoBomb(this, target.front());
    }

    if (nextType != ItemsTypes::NONE) LeaveSpecialPiece();
    world().Destroy(&gameObject());
}

void Item::LeaveSpecialPiece() {
    Square* cell = square.get();
    if (!cell) return;
    Item* fresh = cell->GenItem(true);
    if (!fresh) return;
    // A preset kind makes the new piece take its cell at once instead of falling.
    fresh->SetNextType(nextType);
    fresh->SetColor(COLOR);
    fresh->ChangeType();
}

void Item::SmoothDestroy() {
    if (Square* cell = square.get(); cell && cell->item == this) cell->item.Reset();
    PlayDestroyAnimation("disAppear");
    world().Destroy(&gameObject(), kEffectLifetime);
}

void Item::PlayDestroyAnimation(std::string_view animName) {
    if (anim) anim->SetTrigger(animName);
    // Without an animator nothing would ever report the end of the destroy animation.
    else if (animName == "destroy")
        SetAnimationDestroyingFinished();
}

void Item::SetAnimationDestroyingFinished() {
    animationFinished = true;
    // The pieces whose destroy animation has played and that are not removed yet.
    LevelManager& lm = level();
    std::erase_if(lm.itemsHided, [](const engine::Ref<Item>& p) { return !p; });
    if (std::find(lm.itemsHided.begin(), lm.itemsHided.end(), this) == lm.itemsHided.end())
        lm.itemsHided.emplace_back(this);
}

}  // namespace gemfall
