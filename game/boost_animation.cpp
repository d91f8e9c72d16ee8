/*
 * Reacts to the events of a tool's effect animation. ShowEffect spawns short-lived visuals and
 * only reads the board, while OnFinished changes pieces, starts the match search and destroys the
 * effect object. Both reach the board through `square`, which has to be set before the events
 * arrive; without it no piece changes, but the effect still ends normally.
 */
#include "game/boost_animation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "engine/world.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
constexpr double kFireworkLifetime = 1.0;
constexpr double kCircleLifetime = 0.4;

// The timed destruction is already scheduled on return, so callers need not clean up; they must
// handle null.
engine::GameObject* MakeEffect(engine::World& w, const char* prefab, engine::Vec3 pos,
                               double lifetime) {
    engine::GameObject* fx = w.Instantiate(prefab);
    if (!fx) return nullptr;
    fx->SetPosition(pos);
    w.Destroy(fx, lifetime);
    return fx;
}
}  // namespace

void BoostAnimation::Awake() {
    OnMessage(kShowEffectEvent, [this] { ShowEffect(); });
    OnMessage(kBombFinishedEvent, [this] { OnFinished(BoostType::Bomb); });
    OnMessage(kRandomColorFinishedEvent, [this] { OnFinished(BoostType::Random_color); });
}

void BoostAnimation::ShowEffect() {
    if (!world().drawing) return;  // only a look
    const engine::Vec3 pos = gameObject().position();
    // The tool is recognised by part of the object's name, so renaming the effect object changes
    // which visuals appear.
    const bool colorChanger = gameObject().name().find("random_color_item") != std::string::npos;
    engine::GameObject* fw =
        MakeEffect(world(), "Prefabs/Effects/Firework", pos, kFireworkLifetime);
    if (auto* r = fw ? fw->GetComponent<engine::SpriteRenderer>() : nullptr) {
        r->color = engine::Color{1, 1, 1, 1};
        const Square* cell = square.get();
        const Item* piece = cell ? cell->item.get() : nullptr;
        LevelManager* lm = LevelManager::THIS();
        // The range check keeps special colour codes from indexing scoresColors; such pieces get
        // the white firework.
        if (!colorChanger && piece && lm && piece->color() >= 0 && piece->color() < kPieceColors)
            r->color = lm->scoresColors[static_cast<size_t>(piece->color())];
    }
    if (colorChanger) MakeEffect(world(), "Prefabs/Effects/CircleExpl", pos, kCircleLifetime);
}

void BoostAnimation::OnFinished(BoostType boostType) {
    LevelManager* lm = LevelManager::THIS();
    Square* cell = square.get();
    if (boostType == BoostType::Bomb) {
        // The piece is looked up when the animation ends, so the one destroyed is whatever the
        // cell holds at that moment.
        if (Item* piece = cell ? cell->item.get() : nullptr) piece->DestroyItem(false, false);
    } else if (boostType == BoostType::Random_color && lm && cell) {
        // The clamped window lists edge cells more than once; each piece is recoloured once.
        std::vector<Item*> done;
        for (Item* p : lm->GetItemsAround(cell)) {
            // At a board corner the nine entries cover four cells, with the corner piece listed
            // four times; empty cells arrive as null.
            if (!p || p->currentType != ItemsTypes::NONE ||
                std::find(done.begin(), done.end(), p) != done.end())
                continue;
            done.push_back(p);
            p->GenColor(-1, true);
        }
    }
    // The routine is started on the level manager, not on this component, whose object is
    // destroyed just below.
    if (lm) lm->StartRoutine(lm->FindMatchDelay());
    SoundBase::Play(SoundBase::Clips().explosion);
    world().Destroy(&gameObject());
}

}  // namespace gemfall
