/*
 * Compares the known player with `self` by address and world; the known one may ask again and is
 * accepted without being destroyed.
 */
#include "ui/kept_player.h"

#include "engine/object.h"
#include "engine/world.h"

namespace gemfall {

bool IsThePlayer(const engine::Component* current, engine::Component& self) {
    if (current && current != &self && &current->world() == &self.world()) {
        self.world().Destroy(&self.gameObject());
        return false;
    }
    self.gameObject().dontDestroyOnLoad = true;
    return true;
}

}  // namespace gemfall
