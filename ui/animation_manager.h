#pragma once
// The controller of every popup; its behaviour depends on the popup object's name ("MenuPlay",
// "MenuComplete", "PreFailed", …). Showing a popup is activating its object, closing it is
// deactivating it.
#include <string>

#include "engine/object.h"
#include "game/boost_type.h"

namespace engine {
class UIButton;
}

namespace gemfall {

class AnimationManager : public engine::Component {
public:
    // Set when a back press was used to close a popup, so the same press does not also leave the map.
    static bool& PopupClosedByEscape();

    // Plays the popup-shown sound each time the popup is shown.
    bool PlayOnEnable = true;

    // ---- Button handlers ----
    void CloseMenu();
    void Play();
    void BuyGems();
    void BuyLifeShop();
    void BuyLife(engine::GameObject* button);
    // Charges the gems and stores the new stock, or opens the gem shop when gems are short.
    void BuyBoost(BoostType boostType, int price, int count);
    void BuyFailed(engine::GameObject* button);
    void GoOnFailed();
    void GiveUp();
    void WaitForGiveUp();
    void BackToMap();
    void Next();
    void Info();
    void ShowInfo();
    void PlayTutorial();
    void PlaySoundButton();
    void SwishSound();
    void ShowGameOver();
    void GoRate();
    void SoundOff(engine::GameObject* off);
    void MusicOff(engine::GameObject* off);
    void ShowAds();
    void TargetCheck(bool check, int n);

    // Shows the popup `name`, a child of "CanvasGlobal"; false when there is none.
    static bool ShowGlobalPopup(engine::World& world, const std::string& name);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gemfall
