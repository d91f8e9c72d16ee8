#include "player/init_script.h"

#include <ctime>

#include <algorithm>
#include <cstdio>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/world.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
constexpr const char* kZeroDate = "01/01/0001 00:00:00";
}

InitScript*& InitScript::Instance() {
    thread_local InitScript* instance = nullptr;
    return instance;
}

int& InitScript::Lifes() {
    thread_local int lifes = 0;
    return lifes;
}

int& InitScript::Gems() {
    thread_local int gems = 0;
    return gems;
}

float& InitScript::RestLifeTimer() {
    thread_local float timer = 0;
    return timer;
}

std::string& InitScript::DateOfExit() {
    thread_local std::string date;
    return date;
}

void InitScript::Awake() {
    Instance() = this;
    engine::Prefs& prefs = world().prefs();
    RestLifeTimer() = prefs.GetFloat("RestLifeTimer");
    DateOfExit() = prefs.GetString("DateOfExit");
    Gems() = prefs.GetInt("Gems");
    Lifes() = prefs.GetInt("Lifes");
    if (prefs.GetInt("Lauched") == 0) {
        Lifes() = CapOfLife;
        prefs.SetInt("Lifes", Lifes());
        Gems() = FirstGems;
        prefs.SetInt("Gems", Gems());
        prefs.SetInt("Lauched", 1);
        Commit();
    }
    engine::Audio& audio = world().audio();
    audio.SetMusicVolume(prefs.GetFloat("Music", musicOnValue));
    audio.SetEffectsVolume(prefs.GetInt("Sound", 1) != 0 ? 1.f : 0.f);
}

void InitScript::OnDestroy() {
    if (Instance() == this) Instance() = nullptr;
}

void InitScript::Commit() {
    world().prefs().Commit();
}

int InitScript::GetLife() {
    if (Lifes() > CapOfLife) {
        Lifes() = CapOfLife;
        world().prefs().SetInt("Lifes", Lifes());
        Commit();
    }
    return Lifes();
}

void InitScript::AddLife(int count) {
    Lifes() = std::min(Lifes() + count, CapOfLife);
    world().prefs().SetInt("Lifes", Lifes());
    Commit();
}

void InitScript::SpendLife(int count) {
    if (Lifes() < 1) return;
    Lifes() -= count;
    world().prefs().SetInt("Lifes", Lifes());
    Commit();
}

void InitScript::RestoreLifes() {
    Lifes() = CapOfLife;
    world().prefs().SetInt("Lifes", Lifes());
    Commit();
}

void InitScript::AddGems(int count) {
    Gems() += count;
    world().prefs().SetInt("Gems", Gems());
    Commit();
    SaveUserSave();
}

void InitScript::SpendGems(int count) {
    SoundBase::Play(SoundBase::Clips().cash);
    Gems() -= count;
    world().prefs().SetInt("Gems", Gems());
    Commit();
    SaveUserSave();
}

void InitScript::SetGems(int count) {
    Gems() = count;
    world().prefs().SetInt("Gems", Gems());
    Commit();
}

int InitScript::BoostStock(BoostType type) const {
    return world().prefs().GetInt(BoostKey(type));
}

void InitScript::BuyBoost(BoostType boostType, int /*price*/, int count) {
    world().prefs().SetInt(BoostKey(boostType), count);
    Commit();
    SaveUserSave();
}

void InitScript::SpendBoost(BoostType boostType) {
    engine::Prefs& prefs = world().prefs();
    prefs.SetInt(BoostKey(boostType), prefs.GetInt(BoostKey(boostType)) - 1);
    Commit();
    SaveUserSave();
}

std::string InitScript::GetLevelKey(int number) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", number);
    return buf;
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    engine::log::Info("Stars count " + std::to_string(starsCount) + " of level " +
                      std::to_string(level) + " saved.");
    world().prefs().SetInt(GetLevelKey(level), starsCount);
}

void InitScript::ShowRate() {
    ++rateShown;
    engine::GameObject* canvas = world().Find("CanvasGlobal");
    if (engine::GameObject* rate = canvas ? canvas->Find("Rate") : nullptr) rate->SetActive(true);
}

void InitScript::SaveUserSave() {}

void InitScript::StoreOnLeave(bool alwaysStoreTimer) {
    engine::Prefs& prefs = world().prefs();
    if (alwaysStoreTimer || RestLifeTimer() > 0) prefs.SetFloat("RestLifeTimer", RestLifeTimer());
    prefs.SetInt("Lifes", Lifes());
    prefs.SetString("DateOfExit", NowText());
    if (!prefs.Commit()) engine::log::Error("[TAV] the wallet could not be stored");
}

void InitScript::OnApplicationPause(bool paused) {
    if (paused) StoreOnLeave(false);
}

void InitScript::OnApplicationQuit() {
    StoreOnLeave(false);
}

void InitScript::OnDisable() {
    StoreOnLeave(true);
}

std::string InitScript::NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

bool InitScript::ParseTime(const std::string& text, long long& secondsSinceEpoch) {
    if (text.empty() || text == kZeroDate) return false;
    std::tm t{};
    const char* end = strptime(text.c_str(), "%m/%d/%Y %H:%M:%S", &t);
    if (!end || *end != '\0' || t.tm_year + 1900 < 1971) return false;
    t.tm_isdst = -1;
    const std::time_t s = std::mktime(&t);
    if (s == static_cast<std::time_t>(-1)) return false;
    secondsSinceEpoch = static_cast<long long>(s);
    return true;
}

}  // namespace gemfall
