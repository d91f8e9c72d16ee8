/*
 * Enabling the popup writes the refill cost in plain digits into its price text; without that text
 * a warning is logged and nothing else changes.
 */
#include "player/life_shop.h"

#include <string>

#include "engine/log.h"
#include "engine/ui.h"

namespace gemfall {

void LifeShop::OnEnable() {
    engine::GameObject* price = gameObject().Find("Image/BuyLife/Price");
    engine::UIText* label = price ? price->GetComponent<engine::UIText>() : nullptr;
    if (!label) {
        engine::log::Warning("the life shop has no price text \"Image/BuyLife/Price\"");
        return;
    }
    label->text = std::to_string(CostIfRefill);
}

}  // namespace gemfall
