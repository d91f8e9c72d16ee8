#include "ui/animation_manager.h"

namespace gemfall {

bool& AnimationManager::PopupClosedByEscape() {
    thread_local bool closed = false;
    return closed;
}

}  // namespace gemfall
