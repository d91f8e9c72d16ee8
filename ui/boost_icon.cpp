#include "ui/boost_icon.h"

#include <string>

#include "engine/parse.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "player/init_script.h"
#include "ui/boost_shop.h"
#include "ui/sound_base.h"

namespace gemfall {

void BoostIcon::Awake() {
    SetWantsUpdate(true);
}

void BoostIcon::SetChildActive(const char* path, bool active) {
    if (engine::GameObject* o = gameObject().Find(path)) o->SetActive(active);
}

void BoostIcon::OnEnable() {
    // Back on the map a chosen mark from the last level would mislead; the flag stays as it is.
    LevelManager* lm = LevelManager::THIS();
    if (gameObject().name() != "Main Camera" && lm && lm->gameStatus() == GameState::Map)
        SetChildActive("Indicator/Image/Check", false);
}

void BoostIcon::Update() {
    if (!boostCount) return;
    if (stockKey_.empty()) stockKey_ = InitScript::BoostKey(type);
    const int stock = world().prefs().GetInt(stockKey_);
    if (stock != shownStock_) {
        boostCount->text = std::to_string(stock);
        shownStock_ = stock;
    }
    if (!check) ShowPlus(BoostCount() < 1);
}

void BoostIcon::ActivateBoost() {
    LevelManager* lm = LevelManager::THIS();
    if (!lm) return;
    if (lm->activatedBoost == this) {
        UnCheckBoost();
        return;
    }
    if (IsLocked() || check) return;
    if (lm->gameStatus() != GameState::Playing && lm->gameStatus() != GameState::Map) return;
    if (BoostCount() < 1) {
        OpenBoostShop(type);
        return;
    }
    if (!IsPreGameBoost(type) && !lm->DragBlocked()) lm->SetActivatedBoost(this);
    switch (type) {
        case BoostType::Colorful_bomb:
            lm->BoostColorfullBomb = 1;
            Check();
            break;
        case BoostType::Packages:
            lm->BoostPackage = 5;
            Check();
            break;
        case BoostType::Stripes:
            lm->BoostStriped = 5;
            Check();
            break;
        default:
            break;
    }
}

void BoostIcon::UnCheckBoost() {
    if (LevelManager* lm = LevelManager::THIS()) {
        lm->activatedBoost.Reset();  // directly: a disarmed boost is not spent
        lm->UnLockBoosts();
    }
}

void BoostIcon::InitBoost() {
    SetChildActive("Indicator/Image/Check", false);
    SetChildActive("Indicator/Image/Count", true);
    if (LevelManager* lm = LevelManager::THIS()) {
        lm->BoostColorfullBomb = 0;
        lm->BoostPackage = 0;
        lm->BoostStriped = 0;
    }
    check = false;
}

void BoostIcon::Check() {
    check = true;
    SetChildActive("Indicator/Image/Check", true);
    SetChildActive("Indicator/Image/Count", false);
}

bool BoostIcon::IsLocked() const {
    const engine::GameObject* lock = gameObject().Find("Lock");
    return lock && lock->activeSelf();
}

int BoostIcon::BoostCount() const {
    long long n = 0;
    if (!boostCount || !engine::ParseInt(boostCount->text, n)) return 0;
    return static_cast<int>(n);
}

void BoostIcon::OpenBoostShop(BoostType boostType) {
    SoundBase::Play(SoundBase::Clips().click);
    engine::GameObject* canvas = world().Find("CanvasGlobal");
    engine::GameObject* shop = canvas ? canvas->Find("BoostShop") : nullptr;
    if (auto* s = shop ? shop->GetComponent<BoostShop>() : nullptr) s->SetBoost(boostType);
}

void BoostIcon::LockBoost() {
    SetChildActive("Lock", true);
    SetChildActive("Indicator", false);
}

void BoostIcon::UnLockBoost() {
    SetChildActive("Lock", false);
    SetChildActive("Indicator", true);
}

void BoostIcon::ShowPlus(bool show) {
    if (engine::GameObject* plus = gameObject().Find("Indicator/Plus");
        plus && plus->activeSelf() != show)
        plus->SetActive(show);
}

}  // namespace gemfall
