/*
 * Keeps the player's lives, gems and boosts in step with the preference store and ties the map's
 * level selection to loading a level. Awake loads the values into per-thread statics; Start then
 * finds the popups and hides them. Methods that add or spend lives, gems or boosts write the new
 * value and commit it. Pausing, quitting and disabling store the lives and the exit time together,
 * with the countdown where it applies. Both Start and OnEnable subscribe to the map, so whichever
 * first sees one makes the link.
 */
#include "player/init_script.h"

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "ui/animation_manager.h"
#include "ui/sound_base.h"

namespace gemfall {

namespace {
constexpr const char* kZeroDate = "01/01/0001 00:00:00";
constexpr const char* kCanvasGlobal = "CanvasGlobal";
constexpr const char* kRatePrefab = "Prefabs/Rate";
}  // namespace

// Returned by reference so that Awake can set it and OnDestroy can clear it. Each thread has its
// own pointer, null until a wallet awakes there.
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

// The wallet is loaded as soon as the object exists, so every other object that starts later
// finds lives and gems in place.
void InitScript::Awake() {
    Instance() = this;
    engine::Prefs& prefs = world().prefs();
    RestLifeTimer() = prefs.GetFloat("RestLifeTimer");
    DateOfExit() = prefs.GetString("DateOfExit");
    Gems() = prefs.GetInt("Gems");
    Lifes() = prefs.GetInt("Lifes");
    // First run only: the flag is committed together with the starting lives and gems, so later
    // runs keep what the player has left, even zero. The key's spelling is part of the stored
    // data; under another name the flag would be missed and the starting amounts granted again.
    if (prefs.GetInt("Lauched") == 0) {
        Lifes() = CapOfLife;
        prefs.SetInt("Lifes", Lifes());
        Gems() = FirstGems;
        prefs.SetInt("Gems", Gems());
        prefs.SetInt("Lauched", 1);
        Commit();
    }
    ApplySoundSettings();
}

// The wallet object is made before the canvases, so what needs the popups runs here: the first
// Start of the scene, ahead of the controller's and the popups' own.
void InitScript::Start() {
    Instance() = this;
    // Repeats the attempt of OnEnable, which may have run before there was a map. It comes before
    // the canvas check, so level selection works even without the popups.
    SubscribeLevelSelected();
    engine::GameObject* canvasGlobal = world().Find(kCanvasGlobal);
    if (!canvasGlobal) {
        engine::log::Warning("the wallet found no \"CanvasGlobal\"");
        return;
    }
    FindPopups(canvasGlobal);
    CreateRatePopup(canvasGlobal);
    // The game starts with no popup open.
    for (size_t i = 0; i < canvasGlobal->childCount(); ++i)
        canvasGlobal->child(i)->SetActive(false);
}

void InitScript::OnEnable() {
    SubscribeLevelSelected();
}

void InitScript::FindPopups(engine::GameObject* canvasGlobal) {
    Reward.Reset(canvasGlobal->Find("Reward"));
    GemsShop.Reset(canvasGlobal->Find("GemsShop"));
    LiveShop.Reset(canvasGlobal->Find("LiveShop"));
    DataConflictMessage.Reset(canvasGlobal->Find("ConflictDataMessage"));
    PreFailed.Reset(canvasGlobal->Find("PreFailed"));
}

void InitScript::CreateRatePopup(engine::GameObject* canvasGlobal) {
    // A second Start must not create another popup.
    if (rate) return;
    if (!world().HasPrefab(kRatePrefab)) {
        engine::log::Info(std::string("no rate popup: the template \"") + kRatePrefab +
                          "\" is not registered");
        return;
    }
    engine::GameObject* popup = world().Instantiate(kRatePrefab, canvasGlobal);
    if (!popup) return;
    popup->SetActive(false);
    popup->SetParent(canvasGlobal, false);
    popup->SetName("Rate");
    popup->localPosition = {};
    popup->localScale = {1, 1, 1};
    // A popup that fills the canvas keeps no margins; a placed one keeps its anchored position.
    if (auto* r = popup->GetComponent<engine::UIRect>(); r && r->stretch) r->offset = {};
    rate.Reset(popup);
}

// Music from "Music" (0.4 until the player chose), effects from "Sound" (on until the player
// chose, as the effects player and the settings markers read it).
void InitScript::ApplySoundSettings() {
    engine::Prefs& prefs = world().prefs();
    engine::Audio& audio = world().audio();
    audio.SetMusicVolume(prefs.GetFloat("Music", musicOnValue));
    audio.SetEffectsVolume(static_cast<float>(prefs.GetInt("Sound", 1)));
}

void InitScript::SubscribeLevelSelected() {
    LevelMap* map = LevelMap::Current();
    // The same map must not receive a second handler from the repeated calls.
    if (!map || map == subscribedMap_) return;
    // The current map differs from the remembered one here, so this only forgets the old pointer
    // and id; the old map is not touched.
    UnsubscribeLevelSelected();
    subscribedMap_ = map;
    levelSelectedId_ = map->AddLevelSelected([this](int level) { OnLevelClicked(level); });
}

// Only a map that is still the current one is told: a map that went away took its handlers along.
void InitScript::UnsubscribeLevelSelected() {
    if (subscribedMap_ && subscribedMap_ == LevelMap::Current())
        subscribedMap_->RemoveLevelSelected(levelSelectedId_);
    subscribedMap_ = nullptr;
    levelSelectedId_ = 0;
}

bool InitScript::IsGlobalPopupShown(const char* name) const {
    engine::GameObject* canvas = world().Find(kCanvasGlobal);
    engine::GameObject* popup = canvas ? canvas->Find(name) : nullptr;
    return popup && popup->activeInHierarchy();
}

void InitScript::OnLevelClicked(int level) {
    engine::log::Info("OnLevelClicked ");
    for (const char* open : {"MenuPlay", "GemsShop", "LiveShop"})
        if (IsGlobalPopupShown(open)) return;
    // Neither call on the level manager takes the level number, so it is stored before they run.
    world().prefs().SetInt("OpenLevel", level);
    Commit();
    if (LevelManager* lm = LevelManager::THIS()) {
        lm->MenuPlayEvent();
        lm->LoadLevel();
    }
    // Shown even when there is no level manager.
    AnimationManager::ShowGlobalPopup(world(), "MenuPlay");
}

void InitScript::OnDestroy() {
    UnsubscribeLevelSelected();
    // Another wallet may have put itself here in its own Awake; its pointer must survive the end
    // of this one.
    if (Instance() == this) Instance() = nullptr;
}

void InitScript::Commit() {
    world().prefs().Commit();
}

int InitScript::GetLife() {
    // setLifes does not apply the cap, so the value can exceed it: 7 lives with a cap of 5 become
    // 5 here, and the store is corrected too.
    if (Lifes() > CapOfLife) {
        Lifes() = CapOfLife;
        world().prefs().SetInt("Lifes", Lifes());
        Commit();
    }
    return Lifes();
}

void InitScript::AddLife(int count) {
    // The surplus is dropped: 4 lives plus 3 with a cap of 5 give 5.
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
    // Called after the commit, so the store already holds the new total when the save hook runs.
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
    // The digit loop below works on an unsigned value, so negative numbers are formatted here: -5
    // gives "Level.-05.StarsCount".
    if (number < 0) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", number);
        return buf;
    }
    // Read for every marker each time the map refreshes: built by hand rather than formatted.
    char digits[12];
    int count = 0;
    // Collects digits from the lowest up and goes on with zeros until there are three: 7 yields 7,
    // 0, 0, which is read backwards as "007", while 1234 keeps its four digits. Zero gives "000".
    for (unsigned n = static_cast<unsigned>(number); n != 0 || count < 3; n /= 10)
        digits[count++] = static_cast<char>('0' + n % 10);
    std::string key = "Level.";
    // 11 is the length of ".StarsCount", so the key is sized before anything is appended.
    key.reserve(key.size() + static_cast<size_t>(count) + 11);
    while (count > 0) key += digits[--count];
    key += ".StarsCount";
    return key;
}

void InitScript::SaveLevelStarsCount(int level, int starsCount) {
    engine::log::Info("Stars count " + std::to_string(starsCount) + " of level " +
                      std::to_string(level) + " saved.");
    // Set without a commit, unlike lives and gems; a later Commit writes it out.
    world().prefs().SetInt(GetLevelKey(level), starsCount);
}

void InitScript::ShowRate() {
    ++rateShown;
    // Without a popup made by CreateRatePopup, one of that name already under the canvas is used
    // and remembered.
    if (!rate) {
        engine::GameObject* canvas = world().Find(kCanvasGlobal);
        rate.Reset(canvas ? canvas->Find("Rate") : nullptr);
    }
    if (rate) rate->SetActive(true);
}

void InitScript::SaveUserSave() {}

// A failure here must not take the game down while it is being left: it is logged instead.
void InitScript::StoreOnLeave(bool alwaysStoreTimer) {
    try {
        engine::Prefs& prefs = world().prefs();
        // On pause and quit a countdown that is not above zero leaves the stored one alone;
        // OnDisable writes it whatever its value.
        if (alwaysStoreTimer || RestLifeTimer() > 0)
            prefs.SetFloat("RestLifeTimer", RestLifeTimer());
        prefs.SetInt("Lifes", Lifes());
        prefs.SetString("DateOfExit", NowText());
        // A failed commit shows in the return value and other failures may throw, so both ways are
        // logged.
        if (!prefs.Commit()) engine::log::Error("[TAV] the wallet could not be stored");
    } catch (const std::exception& e) {
        engine::log::Error(std::string("[TAV] ") + e.what());
    }
}

void InitScript::OnApplicationPause(bool paused) {
    // Only going into pause stores; coming back changes nothing here.
    if (paused) StoreOnLeave(false);
}

void InitScript::OnApplicationQuit() {
    StoreOnLeave(false);
}

void InitScript::OnDisable() {
    // OnEnable subscribes again when the object is switched back on.
    UnsubscribeLevelSelected();
    StoreOnLeave(true);
}

// An empty function means the system clock. It is kept per thread, so games running side by side
// can each have their own "now".
std::function<long long()>& InitScript::LocalClock() {
    thread_local std::function<long long()> clock;
    return clock;
}

long long InitScript::NowSeconds() {
    if (const auto& clock = LocalClock()) return clock();
    return static_cast<long long>(std::time(nullptr));
}

std::string InitScript::NowText() {
    return TimeText(NowSeconds());
}

std::string InitScript::TimeText(long long secondsSinceEpoch) {
    const auto now = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm local{};
    // localtime_r fills the caller's own struct; plain localtime shares one result between
    // threads.
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%m/%d/%Y %H:%M:%S", &local);
    return buf;
}

bool InitScript::IsUnknownTime(const std::string& text) {
    return text.empty() || text == kZeroDate;
}

bool InitScript::ParseTime(const std::string& text, long long& secondsSinceEpoch) {
    if (IsUnknownTime(text)) return false;
    std::tm t{};
    const char* end = strptime(text.c_str(), "%m/%d/%Y %H:%M:%S", &t);
    // The whole text must be used up, so trailing characters are refused. Years before 1971 are
    // refused too, which keeps valid results clear of -1, the value mktime returns on failure.
    if (!end || *end != '\0' || t.tm_year + 1900 < 1971) return false;
    // The text does not say whether daylight saving applied; -1 makes mktime work it out. With 0,
    // a summer time could come back an hour off.
    t.tm_isdst = -1;
    const std::time_t s = std::mktime(&t);
    if (s == static_cast<std::time_t>(-1)) return false;
    // Written only on success, so the caller's value is untouched when this returns false.
    secondsSinceEpoch = static_cast<long long>(s);
    return true;
}

}  // namespace gemfall
