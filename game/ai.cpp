#include "game/ai.h"

namespace gemfall {

AI*& AI::THIS() {
    thread_local AI* instance = nullptr;
    return instance;
}

engine::Routine AI::CheckPossibleCombines() {
    // The move search itself arrives with the hint display; until then a search only counts.
    ++searches;
    allowShowTip = true;
    co_return;
}

}  // namespace gemfall
