#pragma once
// The menu scene's prompts: the exit question and the rate prompt (shown on the 5th and the
// 20th launch until the player rated), and the back key, which closes the open prompt or panel
// first and otherwise shows or hides the exit question.
#include <string>

#include "engine/object.h"

namespace gemfall {

class MainMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> Tutorial;
    engine::Ref<engine::GameObject> Settings;
    engine::Ref<engine::GameObject> Exit;
    engine::Ref<engine::GameObject> RateMessage;
    std::string rateLink = "https://play.google.com/store/apps/details?id=org.gemfall.game";

    void OnExitYes();
    void OnExitNo();
    void OnRateOk();
    void OnRateNo();

protected:
    void Start() override;
    void Update() override;
};

}  // namespace gemfall
