// Local progress: the stars and score keys, recording a win, the start-up screen, the developer
// shortcuts and the small progress labels.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/headless/headless.h"
#include "engine/input.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "player/progress_labels.h"
#include "player/splash.h"
#include "support/game_fixture.h"
#include "test_wallet_world.h"

using namespace gemfall;
using gemfall::testing::GameFixture;
using gemfall::testing::LogCapture;
using gemfall::testing::WalletWorld;

// These tests set up a preference store, let one component or manager act on it, then read the
// store or the visible objects back. Key, save and label tests use the small WalletWorld, a
// recorded win and the developer key need the whole GameFixture, and the start-up screen gets its
// own two-scene world. Values a component loads as it starts must be stored before it is added, so
// the worlds take a callback that fills the store first. The parameterized suites keep starting
// values and expected results together in one case struct.
TEST(ProgressKeys, StarsKeysHaveAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "Level.000.StarsCount"},     {-5, "Level.-05.StarsCount"},
        {1, "Level.001.StarsCount"},     {40, "Level.040.StarsCount"},
        {7, "Level.007.StarsCount"},     {123, "Level.123.StarsCount"},
        {1000, "Level.1000.StarsCount"}, {1234, "Level.1234.StarsCount"}};
    for (const auto& [level, key] : cases) EXPECT_EQ(InitScript::GetLevelKey(level), key);
}

// The second save lowers 3 stars to 1 and must win: SaveLevelStarsCount writes whatever it is
// given. Keeping the better result is checked separately, in WinRecording.
TEST(ProgressKeys, SavingStarsOverwritesAndSaysSo) {
    LogCapture log;
    WalletWorld w;
    w.wallet->SaveLevelStarsCount(7, 3);
    w.wallet->SaveLevelStarsCount(7, 1);
    EXPECT_EQ(w.world.prefs().GetInt("Level.007.StarsCount"), 1);
    EXPECT_TRUE(log.Has("Stars count 1 of level 7 saved."));
}

// ---- Recording a win ----

struct WinCase {
    const char* name;
    int storedStars;
    int storedScore;  // -1: below anything the level scores
    // True means the stored value must survive the win, false that the new one replaces it.
    bool keepsStars, keepsScore;
};

class WinRecording : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinRecording, StoresOnlyWhatIsHigherAndAlwaysUploads) {
    const WinCase& c = GetParam();
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(7));
    LevelManager& lm = g.lm();
    engine::Prefs& prefs = g.world().prefs();
    // Turns the -1 marker into a stored 0, which the 500 points set below are sure to beat.
    const int storedScore = c.storedScore < 0 ? 0 : c.storedScore;
    prefs.SetInt("Level.007.StarsCount", c.storedStars);
    prefs.SetInt("Score7", storedScore);
    int uploads = 0;
    // Replaces the upload with a counter, so the test sees how often a win asks for one.
    lm.saveUserProgress = [&uploads] { ++uploads; };
    // Two stars won, whatever the bonus pieces add on the way to the win.
    lm.star1 = lm.star2 = lm.star3 = 1 << 30;
    lm.stars = 2;
    LevelManager::Score() = 500;
    lm.Limit = 1;
    lm.SetGameStatus(GameState::PreWinAnimations);
    // The win is reached through the bonus animations, so the test steps the world until the
    // status changes. If the limit runs out first, the test stops here, because the store would
    // not hold the result yet.
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return lm.gameStatus() == GameState::Win; }, 60));

    EXPECT_EQ(prefs.GetInt("Level.007.StarsCount"), c.keepsStars ? c.storedStars : 2);
    // The score may grow past 500 during the bonus phase, so the expected value is read after the
    // win instead of being written as a number.
    EXPECT_EQ(prefs.GetInt("Score7"), c.keepsScore ? storedScore : LevelManager::Score());
    EXPECT_GE(LevelManager::Score(), 500);
    // One upload is expected even in the case where neither stars nor score improved.
    EXPECT_EQ(uploads, 1);
}

// Each win brings 2 stars and at least 500 points. Stored 1 star and 1000000 points therefore
// become 2 stars with the old score, while stored 3 stars and 1 point keep the stars and take the
// new score. Stars and score are compared independently.
INSTANTIATE_TEST_SUITE_P(
    Progress, WinRecording,
    ::testing::Values(WinCase{"first_win_stores_both", 0, -1, false, false},
                      WinCase{"better_before_keeps_both", 3, 1000000, true, true},
                      WinCase{"more_stars_now_fewer_points", 1, 1000000, false, true},
                      WinCase{"fewer_stars_now_more_points", 3, 1, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The start-up screen ----

namespace {
struct SplashWorld {
    explicit SplashWorld(const std::function<void(engine::Prefs&)>& stored) : scope(world) {
        // The store is filled before the scene loads, because Splash is created by that load and
        // must find the returning player's values.
        stored(world.prefs());
        world.RegisterScene("start", 0,
                            [](engine::World& w) { w.Create("Splash")->AddComponent<Splash>(); });
        world.RegisterScene("menu", 1, [](engine::World& w) { w.Create("Menu"); });
        world.LoadSceneNow("start");
    }
    // The scope is built from the world, so the world has to be declared first; it is then also
    // destroyed last.
    engine::World world;
    engine::WorldScope scope;
};
}  // namespace

struct SplashCase {
    const char* name;
    std::function<void(engine::Prefs&)> stored;
    float music;
    int sound;
    int launches;
};

class SplashStart : public ::testing::TestWithParam<SplashCase> {};

TEST_P(SplashStart, SetsFirstRunSoundAndCountsTheLaunch) {
    const SplashCase& c = GetParam();
    SplashWorld s(c.stored);
    engine::StepFrames(s.world, 1);
    const engine::Prefs& prefs = s.world.prefs();
    // The fallback of -1 makes a missing key fail. With a fallback of 0, the case that stores
    // silence could not tell a kept 0 from no value at all.
    EXPECT_FLOAT_EQ(prefs.GetFloat("Music", -1), c.music);
    EXPECT_EQ(prefs.GetInt("Sound", -1), c.sound);
    EXPECT_EQ(prefs.GetInt("GameLaunch"), c.launches);
}

// An empty store gets music 0.4, sound 1 and launch 1. In the second case a stored 0 counts as a
// choice and is not replaced by the default, and the launch count goes from 4 to 5.
INSTANTIATE_TEST_SUITE_P(Progress, SplashStart,
                         ::testing::Values(SplashCase{"first_run", [](engine::Prefs&) {}, 0.4f, 1,
                                                      1},
                                           SplashCase{"chosen_settings_stay",
                                                      [](engine::Prefs& p) {
                                                          p.SetFloat("Music", 0);
                                                          p.SetInt("Sound", 0);
                                                          p.SetInt("GameLaunch", 4);
                                                      },
                                                      0.f, 0, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// At 1.9 seconds the first scene is still there, and at 2.1 the scene with the next index is
// loaded. The launch count is still 1 after all those frames, so it is raised once per start and
// not per frame.
TEST(Splash, MovesOnToTheNextSceneAfterTwoSeconds) {
    SplashWorld s([](engine::Prefs&) {});
    engine::RunFor(s.world, 1.9);
    EXPECT_EQ(s.world.sceneName(), "start");
    engine::RunFor(s.world, 0.2);
    EXPECT_EQ(s.world.sceneName(), "menu");
    EXPECT_EQ(s.world.prefs().GetInt("GameLaunch"), 1);
}

// Level 250 is the last one opened. For 251 the test asks for the key itself, since reading a
// missing key as a number would not show whether something had been written.
TEST(Splash, TheCheatOpensTwoHundredFiftyLevelsAndGivesGems) {
    SplashWorld s([](engine::Prefs&) {});
    s.world.Find("Splash")->GetComponent<Splash>()->Cheet();
    const engine::Prefs& prefs = s.world.prefs();
    EXPECT_EQ(prefs.GetInt("Level.001.StarsCount"), 3);
    EXPECT_EQ(prefs.GetInt("Level.250.StarsCount"), 3);
    EXPECT_FALSE(prefs.HasKey("Level.251.StarsCount"));
    EXPECT_EQ(prefs.GetInt("Gems"), 1111);
}

// ---- Developer key U ----

TEST(DeveloperKeys, ReleasingUGivesOneStarToEveryLevelButTheLast) {
    LogCapture log;
    GameFixture g;
    engine::Input& in = g.world().input();
    in.PressKey(engine::Key::U);
    g.Frames(3);  // held: nothing yet
    EXPECT_EQ(g.world().prefs().GetInt("Level.001.StarsCount"), 0);
    in.ReleaseKey(engine::Key::U);
    g.Frames(1);

    // The level count comes from the children of "Levels" when that object exists, otherwise from
    // the map's own list.
    size_t levels = 0;
    if (engine::GameObject* holder = g.world().Find("Levels"))
        levels = holder->childCount();
    else
        levels =
            (LevelMap::Current() ? LevelMap::Current() : g.lm().levelMap)->LevelNumbers().size();
    // With a single level the loop below would check nothing and still pass.
    ASSERT_GT(levels, 1u);
    // The loop stops before the last level: with 4 levels, 1 to 3 must have one star and level 4
    // none.
    for (size_t n = 1; n < levels; ++n)
        EXPECT_EQ(g.world().prefs().GetInt(InitScript::GetLevelKey(static_cast<int>(n))), 1) << n;
    EXPECT_EQ(g.world().prefs().GetInt(InitScript::GetLevelKey(static_cast<int>(levels))), 0);
    ASSERT_FALSE(log.lines.empty());
    // Finds the first line about saved stars; the line "11" must come directly before it. The
    // check for a position above 0 keeps first - 1 from wrapping around.
    size_t first = 0;
    while (first < log.lines.size() && log.lines[first].find("Stars count") == std::string::npos)
        ++first;
    ASSERT_GT(first, 0u);
    EXPECT_EQ(log.lines[first - 1], "11");
}

// ---- Labels ----

TEST(ProgressLabels, TheMarkerNumberComesFromTheGrandparentsName) {
    WalletWorld w;
    const std::pair<const char*, const char*> cases[] = {
        {"Level12", "12"}, {"Level7", "7"}, {"Marker", "?"}};
    for (const auto& [marker, want] : cases) {
        // Builds marker, button and number as three nested objects, so the marker is the number's
        // grandparent.
        engine::GameObject* button = w.world.Create("Button", w.world.Create(marker));
        engine::GameObject* number = w.world.Create("Number", button);
        // The "?" is set beforehand to show that a name without a number, such as "Marker", leaves
        // the text alone.
        number->AddComponent<engine::UIText>()->text = "?";
        number->AddComponent<MapLevelNumber>();
        w.Frame();
        EXPECT_EQ(number->GetComponent<engine::UIText>()->text, want) << marker;
    }
}

TEST(ProgressLabels, TheBestScoreOfTheSelectedLevelShowsWhileEnabled) {
    WalletWorld w([](engine::Prefs& p) {
        p.SetInt("OpenLevel", 4);
        p.SetInt("Score4", 1500);
        p.SetInt("Score5", 99);
    });
    engine::GameObject* board = w.world.Create("Leaderboard");
    auto* score =
        w.world.Create("Score", w.world.Create("Slot", board))->AddComponent<engine::UIText>();
    board->AddComponent<Offlineleadboard>();
    // No frame runs in this test: the label has to change as the component is added, disabled or
    // enabled.
    EXPECT_EQ(score->text, "1500");
    board->SetActive(false);
    EXPECT_EQ(score->text, "");
    // The selection changes while the board is hidden, so showing it again must read the store
    // anew and give 99, not the earlier 1500.
    w.world.prefs().SetInt("OpenLevel", 5);
    board->SetActive(true);
    EXPECT_EQ(score->text, "99");
}

struct OldButtonCase {
    const char* name;
    int scoreBefore;  // best score of the level before it
    int stars;
    bool locked;
};

class OldLevelButton : public ::testing::TestWithParam<OldButtonCase> {};

TEST_P(OldLevelButton, ShowsLockNumberAndStars) {
    const OldButtonCase& c = GetParam();
    WalletWorld w([&c](engine::Prefs& p) {
        // Level 3 is unlocked by the score of level 2, while its stars come from its own key.
        p.SetInt("Score2", c.scoreBefore);
        p.SetInt("Level.003.StarsCount", c.stars);
    });
    engine::GameObject* button = w.world.Create("Level3");
    engine::GameObject* lock = w.world.Create("Lock", button);
    auto* label = w.world.Create("Label", button)->AddComponent<engine::UIText>();
    // The stars start hidden, so a visible one must have been switched on by the Level component.
    for (int i = 1; i <= 3; ++i)
        w.world.Create("Star" + std::to_string(i), button)->SetActive(false);
    auto* level = button->AddComponent<Level>();
    // The fields are filled after the component is added but before the first frame, which is when
    // it has to use them.
    level->number = 3;
    level->label = label;
    level->lockimage = lock;
    w.Frame();
    EXPECT_EQ(lock->activeSelf(), c.locked);
    EXPECT_EQ(label->text, c.locked ? "" : "3");
    // With 2 stars, Star1 and Star2 are shown and Star3 stays hidden.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(button->Find("Star" + std::to_string(i))->activeSelf(), i <= c.stars) << i;
}

// The last case has no score on the level before it but 3 stored stars: the button is locked and
// its number blank, yet all three stars show.
INSTANTIATE_TEST_SUITE_P(Progress, OldLevelButton,
                         ::testing::Values(OldButtonCase{"open_with_two_stars", 10, 2, false},
                                           OldButtonCase{"open_without_stars", 10, 0, false},
                                           OldButtonCase{"locked_still_shows_stars", 0, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });
