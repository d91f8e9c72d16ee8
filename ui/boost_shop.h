#pragma once
// The boost shop popup ("BoostShop" under "CanvasGlobal"): one boost kind with its picture, its
// description and three offers "Image/BuyBoost1..3", each with a "Count" ("x5"), a "Price" and an
// "Icon".
#include <array>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/boost_type.h"

namespace engine {
class UIImage;
class UIText;
}  // namespace engine

namespace gemfall {

struct BoostProduct {
    std::string icon;         // sprite
    std::string description;  // localisation key
    std::array<int, 3> count{};
    std::array<int, 3> GemPrices{};
};

class BoostShop : public engine::Component {
public:
    std::vector<BoostProduct> boostProducts;  // indexed by BoostType
    engine::UIImage* icon = nullptr;
    engine::UIText* description = nullptr;
    BoostType boostType = BoostType::None;

    // Fills the popup with the offers for `type` and shows it.
    void SetBoost(BoostType type);
    // Buys the offer shown on `button` (its "Count" and "Price" children).
    void BuyBoost(engine::GameObject* button);
};

}  // namespace gemfall
