/*
 * Converts states to names and back through one table indexed by enum value, and runs an event's
 * handlers in the order added.
 */
#include "game/game_state.h"

#include <array>

namespace gemfall {
namespace {
constexpr std::array<const char*, 16> kNames = {
    "Map",          "PrepareGame",    "Playing",          "Highscore",
    "GameOver",     "Pause",          "PreWinAnimations", "Win",
    "WaitForPopup", "WaitAfterClose", "BlockedGame",      "Tutorial",
    "PreTutorial",  "WaitForPotion",  "PreFailed",        "RegenLevel"};
}

const char* Name(GameState s) {
    const auto i = static_cast<size_t>(s);
    return i < kNames.size() ? kNames[i] : "?";
}

bool ParseGameState(std::string_view name, GameState& out) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) {
            out = static_cast<GameState>(i);
            return true;
        }
    return false;
}

int GameEvent::Add(std::function<void()> handler) {
    handlers_.emplace_back(nextId_, std::move(handler));
    // Ids are not reused, even after Clear, so a stale id removes nothing.
    return nextId_++;
}

void GameEvent::Remove(int id) {
    std::erase_if(handlers_, [id](auto& h) { return h.first == id; });
}

void GameEvent::Raise() const {
    // A handler may change handlers_, which would invalidate a loop over it; one removed mid-raise
    // still runs this time.
    const auto copy = handlers_;
    for (auto& [id, h] : copy) h();
}

}  // namespace gemfall
