#pragma once
// A boost button: shows the stock of its kind, chooses a pre-game boost, arms or disarms an
// in-game one, and opens the boost shop when the stock is empty.
//
// Children used: "Lock" (shown while locked), "Indicator" (hidden while locked),
// "Indicator/Image/Check" (the chosen mark), "Indicator/Image/Count" (the stock badge) and
// "Indicator/Plus" (shown when the stock is empty and the icon is not chosen).
#include <string>

#include "engine/object.h"
#include "game/boost_type.h"

namespace engine {
class UIText;
}

namespace gemfall {

class BoostIcon : public engine::Component {
public:
    // The stock badge's text; the number shown is also what the icon reads back as its stock.
    engine::UIText* boostCount = nullptr;
    BoostType type = BoostType::None;
    bool check = false;  // a pre-game boost has been chosen with this icon

    // The icon's button: chooses, arms, disarms or opens the shop.
    void ActivateBoost();
    // Disarms without spending and unlocks every icon.
    void UnCheckBoost();
    // Resets a pre-game icon and the controller's pending pre-game boosts.
    void InitBoost();
    void Check();
    bool IsLocked() const;
    // The number shown by `boostCount` (0 when there is none or it does not parse).
    int BoostCount() const;
    void OpenBoostShop(BoostType boostType);
    void LockBoost();
    void UnLockBoost();
    void ShowPlus(bool show);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void SetChildActive(const char* path, bool active);
    int shownStock_ = -1;   // the stock last written to the badge
    std::string stockKey_;  // the preference key of `type`, made once
};

}  // namespace gemfall
