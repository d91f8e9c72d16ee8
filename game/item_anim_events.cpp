#include "game/item_anim_events.h"

#include "game/item.h"

namespace gemfall {

void ItemAnimEvents::Awake() {
    OnMessage("SetAnimationDestroyingFinished", [this] {
        if (Item* piece = item.get()) piece->SetAnimationDestroyingFinished();
    });
    OnMessage("SetAppeared", [this] {
        if (Item* piece = item.get()) piece->SetAppeared();
    });
}

}  // namespace gemfall
