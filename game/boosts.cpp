// Boosts on the controller's side: the armed in-game boost and the icons it locks, the tools'
// press on a piece, and the pre-game boosts placed when a fill ends.
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/boost_animation.h"
#include "game/item.h"
#include "game/level_manager.h"
#include "game/square.h"
#include "player/init_script.h"
#include "ui/boost_icon.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
constexpr int kExtraMoves = 5;
constexpr int kExtraSeconds = 30;
constexpr int kToolEffectOrder = 4;

void Spend(BoostType type) {
    if (InitScript* wallet = InitScript::Instance()) wallet->SpendBoost(type);
}
}  // namespace

BoostIcon* LevelManager::ActivatedBoost() const {
    if (BoostIcon* armed = activatedBoost.get()) return armed;
    return emptyBoostIcon.get();
}

BoostType LevelManager::ActivatedBoostType() const {
    const BoostIcon* armed = activatedBoost.get();
    return armed ? armed->type : BoostType::None;
}

void LevelManager::SetActivatedBoost(BoostIcon* value) {
    if (value == emptyBoostIcon.get()) value = nullptr;
    if (!value) {
        // Only a boost used in play is spent; leaving a level disarms for free.
        if (BoostIcon* armed = activatedBoost.get(); armed && GameStatus == GameState::Playing)
            Spend(armed->type);
        UnLockBoosts();
    }
    activatedBoost.Reset(value);
    if (!value) return;
    LockBoosts();
    if (value->type == BoostType::ExtraMoves || value->type == BoostType::ExtraTime) {
        // Both add by the level's own limit: moves in a moves level, seconds in a time level.
        Limit += limitType == LIMIT::MOVES ? kExtraMoves : kExtraSeconds;
        SetActivatedBoost(nullptr);
    }
}

void LevelManager::LockBoosts() {
    for (auto& icon : InGameBoosts)
        if (icon && icon.get() != activatedBoost.get()) icon->LockBoost();
}

void LevelManager::UnLockBoosts() {
    for (auto& icon : InGameBoosts)
        if (icon) icon->UnLockBoost();
}

bool LevelManager::UseArmedTool(Item* piece) {
    const BoostType tool = ActivatedBoostType();
    const ItemsTypes kind = piece->currentType;
    const char* prefab = nullptr;
    const std::string* clip = nullptr;
    if (tool == BoostType::Bomb && kind != ItemsTypes::BOMB && kind != ItemsTypes::INGREDIENT) {
        prefab = "Prefabs/Effects/bomb";
        clip = &SoundBase::Clips().boostBomb;
    } else if (tool == BoostType::Random_color && kind != ItemsTypes::BOMB) {
        prefab = "Prefabs/Effects/random_color_item";
        clip = &SoundBase::Clips().boostColorReplace;
    } else {
        return false;  // an ordinary press; the tool stays armed
    }
    SoundBase::Play(*clip);
    SetDragBlocked(true);
    engine::GameObject& pieceObject = piece->gameObject();
    engine::GameObject* fx = world().Instantiate(prefab);
    BoostAnimation* effect = fx ? fx->GetComponent<BoostAnimation>() : nullptr;
    if (!effect) {
        // Without its effect the tool still acts at once, so input is not left locked.
        engine::log::Warning(std::string("boost effect \"") + prefab + "\" is missing");
        if (fx) world().Destroy(fx);
        fx = world().Create(prefab);
        effect = fx->AddComponent<BoostAnimation>();
    }
    fx->SetPosition(pieceObject.position());
    fx->localRotation = pieceObject.rotation();
    if (auto* r = fx->GetComponent<engine::SpriteRenderer>()) r->sortingOrder = kToolEffectOrder;
    effect->square = piece->square;
    const bool animated = fx->GetComponent<engine::Animator>() != nullptr;
    SetActivatedBoost(nullptr);
    if (!animated) effect->OnFinished(tool);
    return true;
}

void LevelManager::SetPreBoosts() {
    // One unit of stock per chosen kind, however many plain pieces were found. A piece picked for
    // one kind is no longer plain, so it is no candidate for the next.
    auto place = [this](int& pending, BoostType boost, auto nextType) {
        if (pending <= 0) return;
        Spend(boost);
        for (Item* p : GetRandomItems(pending)) {
            p->SetNextType(nextType());
            p->ChangeType();
            p->boost = true;
        }
        pending = 0;
    };
    place(BoostPackage, BoostType::Packages, [] { return ItemsTypes::PACKAGE; });
    place(BoostColorfullBomb, BoostType::Colorful_bomb, [] { return ItemsTypes::BOMB; });
    place(BoostStriped, BoostType::Stripes, [this] {
        return world().random().Range(0, 2) == 0 ? ItemsTypes::VERTICAL_STRIPPED
                                                 : ItemsTypes::HORIZONTAL_STRIPPED;
    });
}

}  // namespace gemfall
