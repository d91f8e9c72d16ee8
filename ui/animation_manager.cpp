#include "ui/animation_manager.h"

#include "engine/world.h"
#include "player/init_script.h"
#include "ui/sound_base.h"

namespace gemfall {

bool& AnimationManager::PopupClosedByEscape() {
    thread_local bool closed = false;
    return closed;
}

bool AnimationManager::ShowGlobalPopup(engine::World& world, const std::string& name) {
    engine::GameObject* canvas = world.Find("CanvasGlobal");
    engine::GameObject* popup = canvas ? canvas->Find(name) : nullptr;
    if (!popup) return false;
    popup->SetActive(true);
    return true;
}

void AnimationManager::OnEnable() {
    if (PlayOnEnable) SoundBase::Play(SoundBase::Clips().swish[0]);
}

void AnimationManager::OnDisable() {}

void AnimationManager::CloseMenu() {
    SoundBase::Play(SoundBase::Clips().click);
    SoundBase::Play(SoundBase::Clips().swish[1]);
    gameObject().SetActive(false);
}

void AnimationManager::BuyGems() {
    SoundBase::Play(SoundBase::Clips().click);
    ShowGlobalPopup(world(), "GemsShop");
}

void AnimationManager::BuyBoost(BoostType boostType, int price, int count) {
    SoundBase::Play(SoundBase::Clips().click);
    InitScript* wallet = InitScript::Instance();
    if (wallet && InitScript::Gems() >= price) {
        wallet->SpendGems(price);
        wallet->BuyBoost(boostType, price, count);
        CloseMenu();
    } else {
        BuyGems();
    }
}

}  // namespace gemfall
