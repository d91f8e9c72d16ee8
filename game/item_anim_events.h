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

    // "SetAnimationDestroyingFinished" and "SetAppeared", answered without a table of handlers:
    // every piece has this component.
    bool HandleMessage(std::string_view name) override;

protected:
    void Awake() override { awake_ = true; }

private:
    bool awake_ = false;  // the events are heard from the component's awakening on
};

}  // namespace gemfall
