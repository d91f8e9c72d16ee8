#pragma once
// Animation events that end a piece's destroy or appear clip. The component sits on a piece (bound
// to itself) and on each pooled explosion (bound to the piece it shows going); either clip's end
// tells the piece, so every destroyed plain piece hears that its animation has played.
#include "engine/object.h"

namespace gemfall {

class Item;

class ItemAnimEvents : public engine::Component {
public:
    engine::Ref<Item> item;

protected:
    void Awake() override;
};

}  // namespace gemfall
