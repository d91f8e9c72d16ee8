/*
 * Once the component is awake, passes two named animation events to the bound piece; other
 * messages, and those arriving before that, go to the base class.
 */
#include "game/item_anim_events.h"

#include "game/item.h"

namespace gemfall {

bool ItemAnimEvents::HandleMessage(std::string_view name) {
    if (awake_) {
        if (name == "SetAnimationDestroyingFinished") {
            if (Item* piece = item.get()) piece->SetAnimationDestroyingFinished();
            return true;
        }
        if (name == "SetAppeared") {
            if (Item* piece = item.get()) piece->SetAppeared();
            return true;
        }
    }
    return Component::HandleMessage(name);
}

}  // namespace gemfall
