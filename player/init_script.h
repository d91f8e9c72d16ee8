#pragma once
// The wallet object of the game scene: lives, gems, boost stock and the rate-prompt settings.
// Lives, gems, the restore countdown and the exit time are process-wide (one copy per game
// thread: the simulator runs several games at once); the boost stock lives only in the
// preference store, under the name of each boost kind.
#include <string>

#include "engine/object.h"
#include "game/boost_type.h"

namespace gemfall {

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
    // Every how many level starts the in-game rate prompt is offered (0: never).
    int ShowRateEvery = 0;
    std::string RateURL = "https://play.google.com/store/apps/details?id=org.gemfall.game";
    int rateShown = 0;  // how often the rate prompt was shown in this scene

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

    // Shows the in-game rate popup (the object under "CanvasGlobal" named "Rate"), when there is one.
    void ShowRate();

    // The local time as the wallet stores it ("MM/dd/yyyy HH:mm:ss").
    static std::string NowText();
    // Parses a stored exit time; false for an empty text, the zero date or text that does not parse.
    static bool ParseTime(const std::string& text, long long& secondsSinceEpoch);
    // The cloud upload of the save record; does nothing until a cloud save is set up.
    static void SaveUserSave();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Lives, countdown and exit time to the store, then commit.
    void StoreOnLeave(bool alwaysStoreTimer);
    void Commit();
};

}  // namespace gemfall
