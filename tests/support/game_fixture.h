#pragma once
// A headless game scene for tests: the real scene "game", virtual time, an in-memory preference
// store, and level files that tests can bring as text.
#include <memory>
#include <string>
#include <vector>

#include "app/scenes/headless_game.h"
#include "engine/world.h"
#include "game/level_manager.h"

namespace gemfall::testing {

class GameFixture {
public:
    explicit GameFixture(uint64_t seed = 7);
    ~GameFixture();

    engine::World& world() { return game_.world(); }
    LevelManager& lm() { return *LevelManager::THIS(); }

    // Serves `text` as the file of level `n`.
    void SetLevelText(int n, const std::string& text);
    // Selects level `n` and starts it as the map does; runs until play can begin (state Playing
    // and input unlocked). False if that did not happen within 10 s of game time.
    bool StartLevel(int n);
    void Frames(int n);
    void Seconds(double s);

    // Replaces every piece of the started level (tokens as ReplaceBoard reads them); a wrong
    // board fails the test.
    void SetBoard(const std::vector<std::string>& rows);
    // Starts level 1 as an open 9x9 board with `limit` ("0/20": 20 moves) and the exact pieces of
    // `picture`: each row lists board tokens, "." standing for a background piece (a chequer of
    // colours 3 and 4, which never lines up) and "-" for no piece; missing rows and cells are
    // background (an empty picture is all background). Special pieces count as having appeared.
    // False (with a failure) when it could not be started.
    bool StartPictureLevel(const std::vector<std::string>& picture, const char* limit = "0/20");
    // The level file of that open 9x9 board: five colours, stars at 100/200/300.
    static std::string OpenLevelText(const char* limit = "0/20");
    static constexpr int kPictureSize = 9;

    // The colour of every cell's piece, row-major (-1 for none).
    std::vector<int> Colors();
    // True when some row or column holds three pieces of one colour in a row.
    bool HasLineOfThree();

private:
    app::HeadlessGame game_;
};

}  // namespace gemfall::testing
