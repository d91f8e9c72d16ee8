#pragma once
// The lives display: while it is shown it runs the life-restore countdown, catches up the time
// the game spent away (paused, closed or in a level), and prints the time to the next life or
// "Full".
#include <string>

#include "engine/object.h"

namespace engine {
class UIText;
}

namespace gemfall {

class LIFESAddCounter : public engine::Component {
public:
    // The text widget on the same object, found when the component starts.
    engine::Ref<engine::UIText> text;
    // The restore period in seconds; taken from the wallet's settings when the component starts.
    float TotalTimeForRestLife = 60 * 15;
    // True while the countdown runs; cleared on enable and on resume so that the next frame
    // first catches up the time spent away.
    bool startTimer = false;

    // The countdown as shown: "MM:SS", or "HH:MM:SS" with hours; each number in at least two
    // digits.
    static std::string CountdownText(bool withHours, int hours, int minutes, int seconds);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // Applies the time since the exit time; false when that filled every life at once.
    bool CheckPassedTime();
    // One step of the countdown; grants at most one life.
    void TimeCount(float seconds);
    void ShowTime();
};

}  // namespace gemfall
