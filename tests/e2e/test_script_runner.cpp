// The scripted input of the window (gemfall --script): reading scripts, waiting for the game, and
// clicks on objects of the scene. The whole game under a script runs in run_e2e.sh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/scenes/headless_game.h"
#include "app/script/script_runner.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/world.h"
#include "game/level_manager.h"

using namespace gemfall;
using gemfall::app::ParseScript;
using gemfall::app::ScriptRunner;

namespace {

// Feeds script text through ParseScript and hands the commands to a ScriptRunner, whose
// BeforeFrame is called ahead of World::Step so that its input is in place for the frame about to
// be played. The parsing tests need no game. The others each build a fresh ScriptedGame and read
// the outcome from ok(), the quit request, the pointer and the recorded screenshots.
struct BadScript {
    const char* text;
    const char* error;
};

class ScriptErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptErrors, NameTheLine) {
    std::string error;
    EXPECT_FALSE(ParseScript(GetParam().text, error));
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptErrors,
    ::testing::Values(BadScript{"wait 1\nfly 3\n", "line 2: unknown command \"fly\""},
                      BadScript{"# a comment\n\nwaitstate Nowhere\n",
                                "line 3: unknown game state \"Nowhere\""},
                      BadScript{"waitfor\n", "line 1: \"waitfor\" takes 1 argument"},
                      BadScript{"swap 1 2 sideways\n", "line 1: swap wants"},
                      BadScript{"tap 10 ten\n", "line 1: \"ten\" is not a number"},
                      BadScript{"wait 1\ncheck Probe visible\n", "line 2: check wants"}));

TEST(Script, ReadsEveryCommandWithItsLine) {
    std::string error;
    const auto commands = ParseScript(
        "# settings and checks live in comments\n"
        "waitfor CanvasGlobal/MenuPlay\n\nwaitstate Playing\n"
        "click LevelsMap/Levels/Level1\r\nquit\n",
        error);
    ASSERT_TRUE(commands) << error;
    ASSERT_EQ(commands->size(), 4u);
    const std::vector<std::pair<int, std::string>> want = {
        {2, "waitfor"}, {4, "waitstate"}, {5, "click"}, {6, "quit"}};
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ((*commands)[i].line, want[i].first);
        EXPECT_EQ((*commands)[i].verb, want[i].second);
    }
    // This line ended in "\r\n"; a carriage return left on the argument would make the comparison
    // fail.
    EXPECT_EQ((*commands)[2].args, std::vector<std::string>{"LevelsMap/Levels/Level1"});
}

// A headless game scene driven by a script; the screenshot command is the probe that records
// when the script got there.
struct ScriptedGame {
    app::HeadlessGame game{3};
    // Refers into game, so it must stay declared after it.
    engine::World& world = game.world();
    std::vector<std::string> shots;
    // Runs parallel to shots: entry i is the level's state when shot i was taken.
    std::vector<GameState> statesAtShots;

    ScriptedGame() { engine::log::SetQuiet(true); }

    // The callback captures this, so the ScriptedGame must stay in place for as long as the runner
    // is used. Text that does not parse fails the test and gives an empty script instead of
    // dereferencing a missing result.
    ScriptRunner Runner(const std::string& text) {
        std::string error;
        auto commands = ParseScript(text, error);
        EXPECT_TRUE(commands) << error;
        return ScriptRunner(commands ? *commands : std::vector<app::ScriptCommand>{},
                            [this](const std::string& path) {
                                shots.push_back(path);
                                statesAtShots.push_back(game.level().gameStatus());
                                return true;
                            });
    }
    // Plays frames until the script is done, the game quits or `seconds` of game time pass.
    void Play(ScriptRunner& runner, double seconds) {
        // Time is counted as 60 frames to the second, so 20 seconds allow at most 1200 frames; the
        // bound ends a script that would wait forever.
        for (int f = 0; f < seconds * 60 && !runner.finished() && !world.quitRequested(); ++f) {
            runner.BeforeFrame(world);
            world.Step(engine::HeadlessBackend::kFrame);
        }
    }
};

TEST(Script, WaitstateHoldsTheScriptUntilTheLevelIsInThatState) {
    ScriptedGame g;
    ASSERT_TRUE(g.game.SelectLevel(1));
    // If the level were already Playing, waitstate would pass at once and the test would show
    // nothing.
    ASSERT_NE(g.game.level().gameStatus(), GameState::Playing);
    ScriptRunner runner = g.Runner("waitstate Playing\nscreenshot playing.png\n");
    g.Play(runner, 20);
    EXPECT_TRUE(runner.ok());
    ASSERT_EQ(g.shots, std::vector<std::string>{"playing.png"});
    EXPECT_EQ(g.statesAtShots[0], GameState::Playing);
}

TEST(Script, WaitforAnObjectThatNeverShowsFailsTheScriptAndQuits) {
    ScriptedGame g;
    ScriptRunner runner = g.Runner("waitfor CanvasGlobal/NoSuchPopup\nscreenshot never.png\n");
    // The limit of 40 seconds lies above the 30 checked below, so it is the runner's own quit
    // request that has to end the loop.
    g.Play(runner, 40);
    EXPECT_FALSE(runner.ok());
    EXPECT_TRUE(g.world.quitRequested());
    EXPECT_TRUE(g.shots.empty());
    EXPECT_GE(g.world.time().unscaledTime, 30.0);
}

TEST(Script, ClickOnASceneObjectPressesWhereTheMainCameraShowsIt) {
    ScriptedGame g;
    engine::GameObject* probe = g.world.Create("Probe");
    probe->SetPosition({1.5f, -2.f, 0});
    engine::Camera* cam = engine::MainCamera(g.world);
    ASSERT_NE(cam, nullptr);
    const engine::Vec2 want = cam->WorldToScreenPoint(probe->position());

    ScriptRunner runner = g.Runner("click Probe\n");
    // No Step follows: the press must be visible as soon as BeforeFrame returns.
    runner.BeforeFrame(g.world);
    EXPECT_TRUE(g.world.input().PointerDown());
    EXPECT_NEAR(g.world.input().pointer().x, want.x, 0.01f);
    EXPECT_NEAR(g.world.input().pointer().y, want.y, 0.01f);
    EXPECT_TRUE(runner.ok());
}

TEST(Script, ClickOnAnObjectOffTheScreenOrHiddenFails) {
    for (const bool hidden : {false, true}) {
        ScriptedGame g;
        engine::GameObject* probe = g.world.Create("Probe");
        // Each probe has one reason to fail: the hidden one sits at the origin, the other is
        // active but 500 units away.
        probe->SetPosition(hidden ? engine::Vec3{0, 0, 0} : engine::Vec3{500, 0, 0});
        if (hidden) probe->SetActive(false);
        ScriptRunner runner = g.Runner("click Probe\n");
        runner.BeforeFrame(g.world);
        EXPECT_FALSE(runner.ok()) << (hidden ? "hidden" : "off the screen");
        EXPECT_FALSE(g.world.input().PointerDown());
    }
}

TEST(Script, CheckFailsOnlyWhenTheObjectIsNotAsSaid) {
    struct Case {
        const char* line;
        bool ok;
    };
    // An object that does not exist counts as hidden, so "check Missing hidden" passes.
    const Case cases[] = {{"check Shown active", true},   {"check Shown hidden", false},
                          {"check Hidden hidden", true},  {"check Hidden active", false},
                          {"check Missing hidden", true}, {"check Missing active", false}};
    for (const Case& c : cases) {
        ScriptedGame g;
        g.world.Create("Shown");
        g.world.Create("Hidden")->SetActive(false);
        // The screenshot shows whether the script went on: a failed check clears ok() but, unlike
        // a failed waitfor, does not stop the commands after it.
        ScriptRunner runner = g.Runner(std::string(c.line) + "\nscreenshot after.png\n");
        g.Play(runner, 1);
        EXPECT_EQ(runner.ok(), c.ok) << c.line;
        EXPECT_EQ(g.shots.size(), 1u) << c.line << ": the script goes on after a check";
    }
}

}  // namespace
