#pragma once
// A boost button: shows the stock of its kind, chooses a pre-game boost, arms or disarms an
// in-game one, and opens the boost shop when the stock is empty.
//
// Children used: "Lock" (shown while locked), "Indicator" (hidden while locked),
// "Indicator/Image/Check" (the chosen mark), "Indicator/Image/Count" (the stock badge) and
// "Indicator/Plus" (shown when the stock is empty and the icon is not chosen).
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "game/boost_type.h"

namespace engine {
class Prefs;
class UIText;
}  // namespace engine

namespace gemfall {

class BoostIcon : public engine::Component {
public:
    // The stock badge's text; the number shown is also what the icon reads back as its stock.
    engine::Ref<engine::UIText> boostCount;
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
    // The child at `path`, found once and kept while it lives.
    engine::GameObject* Child(engine::Ref<engine::GameObject>& handle, const char* path);
    void SetChildActive(engine::Ref<engine::GameObject>& handle, const char* path, bool active);
    // Reads the stock under the key of `type`; Update calls it only when the store's stamp or
    // the type differ from the last read.
    void ReadStock(const engine::Prefs& prefs);
    // The frame's full refresh of the badge and the Plus mark, when something may differ.
    void Refresh(const engine::Prefs& prefs);
    // Whether `text` is still the badge text this icon wrote last.
    bool ShowsOwnText(const std::string& text) const;

    engine::Ref<engine::GameObject> lock_, indicator_, check_, count_, plus_;
    // The badge text last written and the number it stands for: BoostCount and the per-frame
    // Plus test use the number while the text is still that one.
    std::string shownText_;
    int shownCount_ = 0;
    bool plusShown_ = true;  // shownCount_ < 1: whether the Plus mark goes with the badge
    // The stock as read from the store with this stamp, under the key made for `keyType_`.
    std::string stockKey_;
    BoostType keyType_ = BoostType::None;
    uint64_t readStamp_ = 0;  // no store has stamp 0
    int stock_ = 0;
};

}  // namespace gemfall
