#pragma once
// The life shop popup ("LiveShop"): a full refill of lives for gems. Its price is shown on the
// refill button, from where the menu handler reads it back.
#include "engine/object.h"

namespace gemfall {

class LifeShop : public engine::Component {
public:
    int CostIfRefill = 12;

protected:
    void OnEnable() override;
};

}  // namespace gemfall
