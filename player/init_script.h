#pragma once
// The wallet object of the game scene: lives, gems, boost stock and the rate-prompt settings.
// Lives, gems, the restore countdown and the exit time are process-wide (one copy per game
// thread: the simulator runs several games at once); the boost stock lives only in the
// preference store, under the name of each boost kind.
#include <functional>
#include <string>

#include "engine/object.h"
#include "game/boost_type.h"

namespace gemfall {

class LevelMap;
class LIFESAddCounter;

class InitScript : public engine::Component {
public:
    static InitScript*& Instance();

    // ---- Settings (the scene may change them) ----
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int FirstGems = 20;
    // When false, a won level gives back the life spent to start it.
    bool losingLifeEveryGame = false;
    int rewardedGems = 1;
    // The lives display that runs the restore countdown when several are shown at once (the
    // map's bar and the life shop): the others only show it, so time is not counted twice.
    LIFESAddCounter* countdownDriver = nullptr;
    // Every how many level starts the in-game rate prompt is offered (0: never).
    int ShowRateEvery = 0;
    std::string RateURL = "https://play.google.com/store/apps/details?id=org.gemfall.game";
    int rateShown = 0;  // how often the rate prompt was shown in this scene

    // ---- Popups under "CanvasGlobal", found when the scene has been built ----
    engine::Ref<engine::GameObject> Reward;
    engine::Ref<engine::GameObject> GemsShop;
    engine::Ref<engine::GameObject> LiveShop;
    engine::Ref<engine::GameObject> DataConflictMessage;
    engine::Ref<engine::GameObject> PreFailed;
    // The in-game rate popup, made from the template "Prefabs/Rate" (none without the template).
    engine::Ref<engine::GameObject> rate;

    // ---- Process-wide values ----
    static int& Lifes();
    static int& Gems();
    static float& RestLifeTimer();
    // Local date and time of the last pause or quit, or of the last time a level was entered.
    static std::string& DateOfExit();
    static constexpr float musicOnValue = 0.4f;

    // ---- Lives ----
    int lifes() const { return Lifes(); }
    void setLifes(int value) { Lifes() = value; }
    // Clamps the lives to the cap (storing and committing when it did) and returns them.
    int GetLife();
    void AddLife(int count);
    void SpendLife(int count);
    void RestoreLifes();

    // ---- Gems ----
    void AddGems(int count);
    void SpendGems(int count);
    void SetGems(int count);

    // ---- Boosts ----
    static std::string BoostKey(BoostType type) { return std::string(BoostTypeName(type)); }
    int BoostStock(BoostType type) const;
    void BuyBoost(BoostType boostType, int price, int count);
    void SpendBoost(BoostType boostType);

    // ---- Progress ----
    // "Level.007.StarsCount": at least three digits.
    static std::string GetLevelKey(int number);
    void SaveLevelStarsCount(int level, int starsCount);

    // Shows the in-game rate popup (the object under "CanvasGlobal" named "Rate"), when there is
    // one.
    void ShowRate();

    // The level selection of the map: stores "OpenLevel", loads the level and shows "MenuPlay",
    // unless "MenuPlay", "GemsShop" or "LiveShop" is already open.
    void OnLevelClicked(int level);

    // The device's local clock in seconds since the epoch; tests replace it to set "now".
    static std::function<long long()>& LocalClock();
    static long long NowSeconds();
    // The local time as the wallet stores it ("MM/dd/yyyy HH:mm:ss").
    static std::string NowText();
    // The same text form for any instant.
    static std::string TimeText(long long secondsSinceEpoch);
    // True for the two texts that mean no exit time is known: empty and the zero date.
    static bool IsUnknownTime(const std::string& text);
    // Parses a stored exit time; false for an empty text, the zero date or text that does not
    // parse.
    static bool ParseTime(const std::string& text, long long& secondsSinceEpoch);
    // The cloud upload of the save record; does nothing until a cloud save is set up.
    static void SaveUserSave();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The steps that need the scene's other objects: popups, the rate popup, no popup open.
    void FindPopups(engine::GameObject* canvasGlobal);
    void CreateRatePopup(engine::GameObject* canvasGlobal);
    void ApplySoundSettings();
    void SubscribeLevelSelected();
    void UnsubscribeLevelSelected();
    bool IsGlobalPopupShown(const char* name) const;
    // Lives, countdown and exit time to the store, then commit.
    void StoreOnLeave(bool alwaysStoreTimer);
    void Commit();

    LevelMap* subscribedMap_ = nullptr;
    int levelSelectedId_ = 0;
};

}  // namespace gemfall
