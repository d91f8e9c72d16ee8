#pragma once
// The wallet object of the game scene: lives, gems, boost stock and the rate-prompt settings.
#include <string>

#include "engine/object.h"

namespace gemfall {

class InitScript : public engine::Component {
public:
    static InitScript*& Instance();

    // Every how many level starts the rate prompt is offered (0: never).
    int ShowRateEvery = 0;
    // Local date and time of the last pause or quit, or of the last time a level was entered.
    std::string DateOfExit;
    int rateShown = 0;  // how often the rate prompt was asked for in this scene
    // When false, a won level gives back the life spent to start it.
    bool losingLifeEveryGame = false;
    int lives = 5;
    int CapOfLife = 5;
    void AddLife(int count);

    void ShowRate();
    // The local time as the wallet stores it ("MM/dd/yyyy HH:mm:ss").
    static std::string NowText();

protected:
    void Awake() override { Instance() = this; }
    void OnDestroy() override {
        if (Instance() == this) Instance() = nullptr;
    }
};

}  // namespace gemfall
