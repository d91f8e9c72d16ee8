#pragma once
// The game states and the notifications raised when the game moves between them.
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace gemfall {

enum class GameState {
    Map = 0,
    PrepareGame = 1,
    Playing = 2,
    Highscore = 3,
    GameOver = 4,
    Pause = 5,
    PreWinAnimations = 6,
    Win = 7,
    WaitForPopup = 8,
    WaitAfterClose = 9,
    BlockedGame = 10,
    Tutorial = 11,
    PreTutorial = 12,
    WaitForPotion = 13,
    PreFailed = 14,
    RegenLevel = 15,
};

const char* Name(GameState s);
// The state named `name` ("Playing"); false when there is none.
bool ParseGameState(std::string_view name, GameState& out);

// A parameterless multicast notification. Handlers are removed by the id Add returned; raising
// with no subscriber does nothing, and a handler may add or remove handlers while it runs.
class GameEvent {
public:
    int Add(std::function<void()> handler);
    void Remove(int id);
    void Raise() const;
    size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
};

// The eight game-state events. One set per running game (per thread), like the controller.
struct GameStateEvents {
    GameEvent OnMapState;
    GameEvent OnEnterGame;
    GameEvent OnLevelLoaded;
    GameEvent OnMenuPlay;
    GameEvent OnMenuComplete;
    GameEvent OnStartPlay;
    GameEvent OnWin;
    GameEvent OnLose;
};

}  // namespace gemfall
