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

engine::GameObject* BoostIcon::Child(engine::Ref<engine::GameObject>& handle, const char* path) {
    if (engine::GameObject* o = handle.get()) return o;
    engine::GameObject* o = gameObject().Find(path);
    handle.Reset(o);
    return o;
}

void BoostIcon::SetChildActive(engine::Ref<engine::GameObject>& handle, const char* path,
                               bool active) {
    if (engine::GameObject* o = Child(handle, path)) o->SetActive(active);
}

void BoostIcon::OnEnable() {
    // Back on the map a chosen mark from the last level would mislead; the flag stays as it is.
    LevelManager* lm = LevelManager::THIS();
    if (gameObject().name() != "Main Camera" && lm && lm->gameStatus() == GameState::Map)
        SetChildActive(check_, "Indicator/Image/Check", false);
}

void BoostIcon::ReadStock(const engine::Prefs& prefs) {
    if (stockKey_.empty() || keyType_ != type) {
        stockKey_ = InitScript::BoostKey(type);
        keyType_ = type;
    }
    stock_ = prefs.GetInt(stockKey_);
    readStamp_ = prefs.stamp();
}

bool BoostIcon::ShowsOwnText(const std::string& text) const {
    // Badges hold a digit or two: the first is compared here without a loop, the rest (if any)
    // one by one, cheaper than a call to compare.
    const size_t n = shownText_.size();
    if (n == 0 || text.size() != n) return false;
    const char* a = text.data();
    const char* b = shownText_.data();
    if (a[0] != b[0]) return false;
    for (size_t i = 1; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

void BoostIcon::Update() {
    const engine::UIText* count = boostCount.get();
    if (!count) return;
    // Every icon asks every frame; while the store, the type, the badge and the Plus mark are as
    // the last frame left them there is nothing to read or write. Stamps are unique across
    // stores, so the stamp also tells a new store apart.
    const engine::Prefs& prefs = world().prefs();
    if (readStamp_ == prefs.stamp() && keyType_ == type && ShowsOwnText(count->text)) {
        if (check) return;
        if (const engine::GameObject* plus = plus_.get(); plus && plus->activeSelf() == plusShown_)
            return;
    }
    Refresh(prefs);
}

void BoostIcon::Refresh(const engine::Prefs& prefs) {
    engine::UIText* count = boostCount.get();
    // The badge shows the stock every frame; text is made only when it would differ.
    if (readStamp_ != prefs.stamp() || keyType_ != type || stockKey_.empty()) ReadStock(prefs);
    const int stock = stock_;
    if (stock != shownCount_ || shownText_.empty() || count->text != shownText_) {
        shownText_ = std::to_string(stock);
        shownCount_ = stock;
        plusShown_ = stock < 1;
        count->text = shownText_;
    }
    if (!check) ShowPlus(shownCount_ < 1);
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
    SetChildActive(check_, "Indicator/Image/Check", false);
    SetChildActive(count_, "Indicator/Image/Count", true);
    if (LevelManager* lm = LevelManager::THIS()) {
        lm->BoostColorfullBomb = 0;
        lm->BoostPackage = 0;
        lm->BoostStriped = 0;
    }
    check = false;
}

void BoostIcon::Check() {
    check = true;
    SetChildActive(check_, "Indicator/Image/Check", true);
    SetChildActive(count_, "Indicator/Image/Count", false);
}

bool BoostIcon::IsLocked() const {
    const engine::GameObject* lock = gameObject().Find("Lock");
    return lock && lock->activeSelf();
}

int BoostIcon::BoostCount() const {
    const engine::UIText* count = boostCount.get();
    if (!count) return 0;
    if (!shownText_.empty() && count->text == shownText_) return shownCount_;
    long long n = 0;  // text written by someone else: read it as it stands
    if (!engine::ParseInt(count->text, n)) return 0;
    return static_cast<int>(n);
}

void BoostIcon::OpenBoostShop(BoostType boostType) {
    SoundBase::Play(SoundBase::Clips().click);
    engine::GameObject* canvas = world().Find("CanvasGlobal");
    engine::GameObject* shop = canvas ? canvas->Find("BoostShop") : nullptr;
    if (auto* s = shop ? shop->GetComponent<BoostShop>() : nullptr) s->SetBoost(boostType);
}

void BoostIcon::LockBoost() {
    SetChildActive(lock_, "Lock", true);
    SetChildActive(indicator_, "Indicator", false);
}

void BoostIcon::UnLockBoost() {
    SetChildActive(lock_, "Lock", false);
    SetChildActive(indicator_, "Indicator", true);
}

void BoostIcon::ShowPlus(bool show) {
    if (engine::GameObject* plus = Child(plus_, "Indicator/Plus");
        plus && plus->activeSelf() != show)
        plus->SetActive(show);
}

}  // namespace gemfall
