/*
 * Hooks one lambda to each game-state event while enabled; the lambdas capture this, so OnDisable
 * has to unhook them before the object goes away.
 */
#include "game/events_listener.h"

#include "game/level_manager.h"

namespace gemfall {

void EventsListener::OnEnable() {
    GameStateEvents& e = LevelManager::Events();
    ids_ = {e.OnMapState.Add([this] { OnMapState(); }),
            e.OnEnterGame.Add([this] { OnEnterGame(); }),
            e.OnLevelLoaded.Add([this] { OnLevelLoaded(); }),
            e.OnMenuPlay.Add([this] { OnMenuPlay(); }),
            e.OnMenuComplete.Add([this] { OnMenuComplete(); }),
            e.OnStartPlay.Add([this] { OnStartPlay(); }),
            e.OnWin.Add([this] { OnWin(); }),
            e.OnLose.Add([this] { OnLose(); })};
}

void EventsListener::OnDisable() {
    if (ids_.size() != 8) return;
    GameStateEvents& e = LevelManager::Events();
    // Each event counts its own ids, so this list must keep OnEnable's order: a mismatched id
    // would remove nothing, or another subscriber's handler.
    GameEvent* events[] = {&e.OnMapState,     &e.OnEnterGame, &e.OnLevelLoaded, &e.OnMenuPlay,
                           &e.OnMenuComplete, &e.OnStartPlay, &e.OnWin,         &e.OnLose};
    for (size_t i = 0; i < 8; ++i) events[i]->Remove(ids_[i]);
    ids_.clear();
}

}  // namespace gemfall
