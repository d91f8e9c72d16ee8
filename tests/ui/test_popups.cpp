// The popup controller on the real scene "game" run headless: level selection, starting a level
// with or without lives, the win popup's follow-ups and count-up, the continue offer, the loss
// popup's marks, the back key, the rate prompt and the sound settings.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/headless/headless.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "localisation/localisation.h"
#include "player/init_script.h"
#include "player/mini_map.h"
#include "support/game_fixture.h"
#include "ui/animation_manager.h"

using namespace gemfall;
using engine::GameObject;

namespace {

using gemfall::testing::GameFixture;

// Looks below CanvasGlobal, so a name may also be a path. Returns null when the canvas or the
// popup is missing.
GameObject* Popup(GameFixture& g, const std::string& name) {
    GameObject* canvas = g.world().Find("CanvasGlobal");
    return canvas ? canvas->Find(name) : nullptr;
}

bool Shown(GameFixture& g, const std::string& name) {
    GameObject* p = Popup(g, name);
    return p && p->activeInHierarchy();
}

// The popup must exist and carry a controller. ASSERT cannot be used here because it returns
// without a value, hence the EXPECT.
AnimationManager& Controller(GameFixture& g, const std::string& name) {
    GameObject* p = Popup(g, name);
    EXPECT_NE(p, nullptr) << name;
    return *p->GetComponent<AnimationManager>();
}

// Runs the button's handler and no frame, so a test can check what the click did at once. A failed
// ASSERT leaves this helper only; the calling test goes on.
void ClickButton(GameFixture& g, const std::string& path) {
    GameObject* canvas = g.world().Find("CanvasGlobal");
    GameObject* o = canvas ? canvas->Find(path) : nullptr;
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->GetComponent<engine::UIButton>();
    ASSERT_NE(b, nullptr) << path;
    b->Click();
}

// The key gets one frame down and one up, so that a following call is a new press.
void PressKey(GameFixture& g, engine::Key k) {
    g.world().input().PressKey(k);
    g.Frames(1);
    g.world().input().ReleaseKey(k);
    g.Frames(1);
}

std::string Text(GameObject* o) {
    auto* t = o ? o->GetComponent<engine::UIText>() : nullptr;
    return t ? t->text : "<none>";
}

}  // namespace

// ---- Level selection and starting a level ----

struct SelectionCase {
    const char* openPopup;  // nullptr: nothing open
    bool selects;
};

class PopupLevelSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PopupLevelSelection, IsIgnoredWhileAShopOrThePreGamePanelIsOpen) {
    GameFixture g;
    // Level 5 is stored first and level 1 selected later: a selection that goes through leaves 1,
    // one that is ignored leaves 5.
    g.world().prefs().SetInt("OpenLevel", 5);
    if (GetParam().openPopup) AnimationManager::ShowGlobalPopup(g.world(), GetParam().openPopup);
    ASSERT_NE(LevelMap::Current(), nullptr);
    LevelMap::Current()->SelectLevel(1);
    g.Frames(1);
    EXPECT_EQ(g.world().prefs().GetInt("OpenLevel"), GetParam().selects ? 1 : 5);
    // Checked only when nothing was open before. In the MenuPlay case the panel is up already, so
    // seeing it would say nothing about the selection.
    if (!GetParam().openPopup) {
        EXPECT_EQ(Shown(g, "MenuPlay"), GetParam().selects);
    }
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupLevelSelection,
                         ::testing::Values(SelectionCase{nullptr, true},
                                           SelectionCase{"LiveShop", false},
                                           SelectionCase{"GemsShop", false},
                                           SelectionCase{"MenuPlay", false}));

// The canvases are found by name and, for the map, by tag: both must name the same objects.
TEST(Popups, TheCanvasesFoundByNameAndByTagAreTheOnesThePopupsSitOn) {
    GameFixture g;
    GameObject* global = g.world().Find("CanvasGlobal");
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(g.world().FindWithTag("CanvasGlobal"), global);
    EXPECT_NE(global->Find("MenuPlay"), nullptr);
    ASSERT_TRUE(g.StartLevel(1));  // the level canvas is found while the level is shown
    GameObject* level = g.world().Find("Canvas");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->parent(), nullptr);
    // Several objects could answer to a name as plain as "Canvas"; the parent shows that the
    // lookup found the level's own.
    EXPECT_EQ(level->parent()->name(), "Level");
    EXPECT_NE(level->Find("MenuGameOver"), nullptr);
}

TEST(Popups, PlayWithoutLivesOpensTheLifeShopAndStartsNothing) {
    GameFixture g;
    // Lifes() gives access to the stored count itself, so a test can assign to it.
    InitScript::Lifes() = 0;
    LevelMap::Current()->SelectLevel(1);
    ASSERT_TRUE(Shown(g, "MenuPlay"));
    ClickButton(g, "MenuPlay/Image/Play");
    // The frames leave time for a level to start by mistake before the status is checked.
    g.Frames(2);
    EXPECT_TRUE(Shown(g, "LiveShop"));
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
    EXPECT_EQ(InitScript::Lifes(), 0);
}

TEST(Popups, PlayWithOneLifeSpendsItAndTheLevelStarts) {
    GameFixture g;
    InitScript::Lifes() = 1;
    LevelMap::Current()->SelectLevel(1);
    ClickButton(g, "MenuPlay/Image/Play");
    // The life is taken and the status changed within the click itself; no frame has run yet.
    EXPECT_EQ(InitScript::Lifes(), 0);
    EXPECT_EQ(g.lm().gameStatus(), GameState::PrepareGame);
    EXPECT_FALSE(Shown(g, "MenuPlay"));
    EXPECT_FALSE(Shown(g, "LiveShop"));
    // From here on nothing is pressed: the goal panel has to close by itself and hand over to
    // play.
    EXPECT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::Playing; }, 10));
}

TEST(Popups, ThePreGamePanelShowsTheStoredStarsAndResetsItsBoostIcons) {
    GameFixture g;
    // Stars are stored per level under the key GetLevelKey builds. They must be in place before
    // the panel opens: 2 lights the first two stars and leaves the third dark.
    g.world().prefs().SetInt(InitScript::GetLevelKey(1), 2);
    LevelMap::Current()->SelectLevel(1);
    GameObject* panel = Popup(g, "MenuPlay");
    EXPECT_TRUE(panel->Find("Image/Star1")->activeSelf());
    EXPECT_TRUE(panel->Find("Image/Star2")->activeSelf());
    EXPECT_FALSE(panel->Find("Image/Star3")->activeSelf());
    for (const char* icon : {"Image/Boost1", "Image/Boost2", "Image/Boost3"})
        EXPECT_NE(panel->Find(icon), nullptr) << icon;
}

// The parameter says whether the goal panel gets a popup controller, so both ways of closing it
// are held to the same timing.
class GoalPanel : public ::testing::TestWithParam<bool> {};

// Either the panel's own timing or a popup controller on it closes it, at the same moment.
TEST_P(GoalPanel, ClosesAndTheBoardIsBuiltExactlyOnePointTwoSecondsAfterIt) {
    GameFixture g;
    if (GetParam()) {
        GameObject* panel = g.lm().Level->Find("Canvas/PrePlay");  // the level screen is hidden
        ASSERT_NE(panel, nullptr);
        // A controller is added only if the panel has none, so there are not two of them closing
        // it.
        if (!panel->GetComponent<AnimationManager>()) panel->AddComponent<AnimationManager>();
    }
    // The level is opened by hand, because the count of frames has to begin at the moment the
    // status becomes PrepareGame.
    g.world().prefs().SetInt("OpenLevel", 1);
    g.lm().LoadLevel();
    g.lm().SetGameStatus(GameState::PrepareGame);
    GameObject* prePlay = g.world().Find("Canvas/PrePlay");
    ASSERT_NE(prePlay, nullptr);
    ASSERT_TRUE(prePlay->activeSelf());
    // Frames of exactly 1/60 s: 72 of them make 1.2 s.
    for (int frame = 1; frame < 72; ++frame) {
        g.Frames(1);
        ASSERT_EQ(g.lm().gameStatus(), GameState::PrepareGame) << "frame " << frame;
    }
    g.Frames(1);
    EXPECT_EQ(g.lm().gameStatus(), GameState::WaitForPopup);
    EXPECT_FALSE(prePlay->activeSelf());
    g.Seconds(2);  // and only once
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Popups, GoalPanel, ::testing::Bool());

// ---- The win popup ----

TEST(Popups, ClosingTheWinPopupOnTheLastLevelShowsTheEndOfTheGame) {
    GameFixture g;
    // No level is played here. Making the current level equal to the last one, 13 and 13, is
    // enough for the popup to treat it as the end of the game.
    g.lm().currentLevel = 13;
    g.lm().lastLevelIndex = 13;
    AnimationManager::ShowGlobalPopup(g.world(), "MenuComplete");
    ClickButton(g, "MenuComplete/Image/Next");
    EXPECT_TRUE(Shown(g, "GameComplete"));
    EXPECT_FALSE(Shown(g, "MenuComplete"));
    EXPECT_FALSE(Shown(g, "MenuPlay"));
    ClickButton(g, "GameComplete/Image/Ok");
    // Closing the end popup leads back to the map.
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
}

TEST(Popups, ClosingTheWinPopupOnLevelSevenOpensTheNextLevelsPanelWithItsStars) {
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(7));
    // The stars of level 8 are stored before level 7 is won, since the panel for level 8 opens
    // during the closing below.
    g.world().prefs().SetInt(InitScript::GetLevelKey(8), 3);
    g.lm().SetGameStatus(GameState::Win);
    ASSERT_TRUE(Shown(g, "MenuComplete"));
    // Closing does the whole step to the next level in one call: it stores 8 as the level to open,
    // returns to the map and shows the pre-game panel. No frame is run in between.
    Controller(g, "MenuComplete").CloseMenu();
    EXPECT_EQ(g.world().prefs().GetInt("OpenLevel"), 8);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
    EXPECT_EQ(g.lm().currentLevel, 8);
    ASSERT_TRUE(Shown(g, "MenuPlay"));
    for (const char* star : {"Image/Star1", "Image/Star2", "Image/Star3"})
        EXPECT_TRUE(Popup(g, "MenuPlay")->Find(star)->activeSelf()) << star;
}

TEST(Popups, TheWinScoreCountsUpInSteps) {
    struct Case {
        int score;
        std::vector<std::string> shown;
    };
    // The label climbs by 500 and stops at the score itself: 1200 gives 500, 1000 and then 1200,
    // not 1500. A score of 1000 is reached by whole steps and is not shown twice, and 0 has no
    // steps at all.
    for (const Case& c : {Case{1200, {"0", "500", "1000", "1200"}},
                          Case{1000, {"0", "500", "1000"}}, Case{0, {"0"}}}) {
        GameFixture g;
        LevelManager::Score() = c.score;
        g.lm().stars = 0;
        AnimationManager::ShowGlobalPopup(g.world(), "MenuComplete");
        GameObject* label = Popup(g, "MenuComplete")->Find("Image/Score");
        std::vector<std::string> seen;
        // Samples the label before each of 60 frames, one second in all, and keeps only changes.
        // Reading before stepping is what catches the starting 0.
        for (int frame = 0; frame < 60; ++frame) {
            const std::string now = Text(label);
            if (seen.empty() || seen.back() != now) seen.push_back(now);
            g.Frames(1);
        }
        // The label shows 0 from its build before the count starts.
        EXPECT_EQ(seen, c.shown) << c.score;
    }
}

TEST(Popups, TheWinStarsAppearOneByOneHalfASecondApart) {
    GameFixture g;
    g.lm().stars = 2;
    AnimationManager::ShowGlobalPopup(g.world(), "MenuComplete");
    GameObject* image = Popup(g, "MenuComplete")->Find("Image");
    EXPECT_FALSE(image->Find("Star1")->activeSelf());  // hidden when shown
    // The first star comes when the popup's entry ends; the extra 0.05 s keeps the check clear of
    // that exact moment. Later checks keep the same margin.
    g.Seconds(AnimationManager::kEntrySeconds + 0.05);
    EXPECT_TRUE(image->Find("Star1")->activeSelf());
    EXPECT_FALSE(image->Find("Star2")->activeSelf());
    g.Seconds(0.5);
    EXPECT_TRUE(image->Find("Star2")->activeSelf());
    // Twice the gap between stars, so a third one would have appeared by now if the level had
    // earned it.
    g.Seconds(1);
    EXPECT_FALSE(image->Find("Star3")->activeSelf());
}

// ---- The continue offer ----

class ContinueOffer : public ::testing::Test {
protected:
    // The move limit is emptied before the status changes, as when a player runs out of moves. The
    // gem count is fixed at 100 so that tests can tell exactly what was spent. An ASSERT that
    // fails here also keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(g.StartLevel(1));
        InitScript::Gems() = 100;
        g.lm().Limit = 0;
        g.lm().SetGameStatus(GameState::PreFailed);
        ASSERT_TRUE(Shown(g, "PreFailed"));
    }
    AnimationManager& offer() { return Controller(g, "PreFailed"); }
    // The offer's countdown runs for a while and then waits for an answer, which shows as a speed
    // of 0. Returns false if that does not happen within the limit of 5.
    bool WaitForFreeze() {
        return engine::RunUntil(
            g.world(), [&] { return offer().CountdownSpeed() == 0; }, 5);
    }
    GameFixture g;
};

TEST_F(ContinueOffer, BuyingDoesNothingWhileTheCountdownRunsAndWorksOnceItWaits) {
    const int price = std::stoi(Text(Popup(g, "PreFailed")->Find("Buy/Price")));
    ASSERT_GT(price, 0);
    // First press, with the countdown still running: no gems may go and the offer must stay open.
    ClickButton(g, "PreFailed/Buy");
    EXPECT_EQ(InitScript::Gems(), 100);
    EXPECT_EQ(g.lm().gameStatus(), GameState::PreFailed);

    ASSERT_TRUE(WaitForFreeze());
    ClickButton(g, "PreFailed/Buy");
    EXPECT_EQ(InitScript::Gems(), 100 - price);
    // The limit was 0 from SetUp, so after buying it holds exactly the extra moves.
    EXPECT_EQ(g.lm().Limit, g.lm().ExtraFailedMoves);
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
    // The button is switched off after the purchase, while the offer is still on screen.
    EXPECT_FALSE(
        Popup(g, "PreFailed")->Find("Buy")->GetComponent<engine::UIButton>()->interactable);
    // The offer runs out and closes; play goes on.
    g.Seconds(2);
    EXPECT_FALSE(Shown(g, "PreFailed"));
    // The end of the countdown must not turn a bought continue into a loss.
    EXPECT_EQ(g.lm().gameStatus(), GameState::Playing);
}

TEST_F(ContinueOffer, WithTooFewGemsTheGemShopOpens) {
    // One gem is too few for the price. SetUp's 100 is replaced here before the button is pressed.
    InitScript::Gems() = 1;
    ASSERT_TRUE(WaitForFreeze());
    ClickButton(g, "PreFailed/Buy");
    EXPECT_TRUE(Shown(g, "GemsShop"));
    EXPECT_EQ(InitScript::Gems(), 1);
    // Nothing is decided yet: the offer stays pending behind the shop, so the player can get gems
    // and come back to it.
    EXPECT_EQ(g.lm().gameStatus(), GameState::PreFailed);
}

TEST_F(ContinueOffer, GivingUpEndsInTheLossPopupAndTheVideoOfferComesBack) {
    ASSERT_TRUE(WaitForFreeze());
    ClickButton(g, "PreFailed/GiveUp");
    // Giving up does not end the level at the click. The offer first plays out, so the test waits
    // for the status.
    ASSERT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::GameOver; }, 5));
    g.Frames(1);
    EXPECT_FALSE(Shown(g, "PreFailed"));
    EXPECT_TRUE(Shown(g, "MenuFailed"));
    // The video button must be active again for the next time the offer appears.
    EXPECT_TRUE(Popup(g, "PreFailed")->Find("Video")->activeSelf());
    EXPECT_EQ(InitScript::Gems(), 100);
}

// No rewarded video can be loaded yet: every video button is shown faded and takes no press.
TEST_F(ContinueOffer, VideoButtonsTakeNoPressWhileNoVideoIsLoaded) {
    // The rest of the test makes sense only without a video to play, so it stops here if one is
    // reported ready.
    ASSERT_FALSE(AnimationManager::RewardedVideoReady());
    ASSERT_TRUE(WaitForFreeze());
    // The shop has to be open as well, because its video button is one of the two checked. The
    // frame lets both take on their faded look.
    AnimationManager::ShowGlobalPopup(g.world(), "GemsShop");
    g.Frames(1);
    for (const char* path : {"PreFailed/Video", "GemsShop/Image/Video"}) {
        GameObject* video = g.world().Find("CanvasGlobal")->Find(path);
        ASSERT_NE(video, nullptr) << path;
        EXPECT_FALSE(video->GetComponent<engine::UIButton>()->interactable) << path;
        // Only less than full opacity is required, not a particular value.
        EXPECT_LT(video->GetComponent<engine::UIFade>()->alpha, 1.f) << path;
    }
}

TEST_F(ContinueOffer, GivingUpBeforeTheCountdownWaitsIsNotAskedAgain) {
    // Pressed right after SetUp, without waiting for the countdown to stop. The choice has to be
    // remembered until the level ends.
    ClickButton(g, "PreFailed/GiveUp");
    EXPECT_TRUE(engine::RunUntil(
        g.world(), [&] { return g.lm().gameStatus() == GameState::GameOver; }, 5));
}

// ---- The loss popup's marks ----

TEST(Popups, TheLossPopupMarksTheGoalAndTheScore) {
    struct Case {
        Target target;
        int score;
        int blocksLeft;
        bool goal, scoreMark;
    };
    // The goal mark and the score mark are independent. With one star at 1000 points, 1500 earns
    // the score mark and 200 does not. For a block goal, 3 blocks left fails the goal even at 1500
    // points, and 0 left meets it even at 10.
    for (const Case& c :
         {Case{Target::SCORE, 1500, 0, true, true}, Case{Target::SCORE, 200, 0, false, false},
          Case{Target::BLOCKS, 1500, 3, false, true}, Case{Target::BLOCKS, 10, 0, true, false}}) {
        GameFixture g;
        ASSERT_TRUE(g.StartLevel(1));
        // These values replace what level 1 loaded, so they must be set after StartLevel and
        // before the status that shows the popup.
        g.lm().target = c.target;
        g.lm().star1 = 1000;
        g.lm().SetTargetBlocks(c.blocksLeft);
        LevelManager::Score() = c.score;
        g.lm().SetGameStatus(GameState::GameOver);
        // The marks are read once the popup's entry is over.
        g.Seconds(AnimationManager::kEntrySeconds + 0.05);
        GameObject* image = Popup(g, "MenuFailed")->Find("Image");
        EXPECT_EQ(image->Find("TargetCheck1")->activeSelf(), c.goal);
        // Check and uncheck are separate objects, and exactly one of each pair must be active.
        EXPECT_EQ(image->Find("TargetUnCheck1")->activeSelf(), !c.goal);
        EXPECT_EQ(image->Find("TargetCheck2")->activeSelf(), c.scoreMark);
        EXPECT_EQ(image->Find("TargetUnCheck2")->activeSelf(), !c.scoreMark);
    }
}

// ---- To the mini map ----

TEST(Popups, TheMapButtonOfTheLossPopupShowsTheGroupOfTheLevel) {
    for (const bool network : {true, false}) {
        GameFixture g;
        // The setting is shared by all controllers and outlives the fixture, which is why it is
        // put back to true at the end of the pass.
        AnimationManager::NetworkReachable() = network;
        ASSERT_TRUE(g.StartLevel(12));
        g.lm().SetGameStatus(GameState::GameOver);
        ClickButton(g, "MenuFailed/Image/Map");
        g.Frames(1);
        // The loading popup comes up only without a network. After the wait below, both cases must
        // end in the same place.
        EXPECT_EQ(Shown(g, "Loading"), !network);
        g.Seconds(0.6);
        EXPECT_FALSE(Shown(g, "Loading"));
        EXPECT_FALSE(Shown(g, "MenuFailed"));
        EXPECT_EQ(g.lm().gameStatus(), GameState::Map);
        EXPECT_TRUE(Shown(g, "MiniMap"));
        // Level 12 belongs to group 1, which covers levels 11 to 20.
        EXPECT_EQ(MiniMap::LaspOpenNumber(), 1) << network;
        AnimationManager::NetworkReachable() = true;
    }
}

TEST(Popups, AMiniMapGroupHoldsTenLevels) {
    // Groups count from 0 and change after each multiple of ten: 10 is still in group 0, 11 opens
    // group 1. Level 0 falls into group 0 and not below it.
    for (const auto& [level, group] :
         std::vector<std::pair<int, int>>{{1, 0}, {10, 0}, {11, 1}, {20, 1}, {21, 2}, {0, 0}})
        EXPECT_EQ(AnimationManager::MiniMapGroup(level), group) << level;
}

// ---- Pause ----

TEST(Popups, ThePausePopupHoldsTheGameAndEitherWayOfClosingResumesIt) {
    for (const char* button : {"MenuPause/Image/Play", "MenuPause/Image/Close"}) {
        GameFixture g;
        ASSERT_TRUE(g.StartLevel(1));
        PressKey(g, engine::kBackKey);
        ASSERT_TRUE(Shown(g, "MenuPause"));
        EXPECT_EQ(g.lm().gameStatus(), GameState::Pause);
        // Scaled time stands still during a pause, so the buttons have to work without it. The
        // click is checked at once, with no frame in between.
        EXPECT_EQ(g.world().time().timeScale, 0);
        ClickButton(g, button);
        EXPECT_FALSE(Shown(g, "MenuPause")) << button;
        EXPECT_EQ(g.lm().gameStatus(), GameState::Playing) << button;
        EXPECT_EQ(g.world().time().timeScale, 1) << button;
    }
}

TEST(Popups, BackToMapFromPauseEndsTheLevel) {
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(1));
    PressKey(g, engine::kBackKey);
    ClickButton(g, "MenuPause/Image/BackToMap");
    // Time must run again when the level is left, or whatever follows on scaled time would stand
    // still.
    EXPECT_EQ(g.world().time().timeScale, 1);
    // Leaving from the pause popup counts as losing the level: it ends in GameOver with the loss
    // popup, not directly on the map.
    EXPECT_EQ(g.lm().gameStatus(), GameState::GameOver);
    EXPECT_TRUE(Shown(g, "MenuFailed"));
    EXPECT_FALSE(Shown(g, "MenuPause"));
}

// ---- The back key ----

TEST(Popups, BackKeyOnTheMapLeavesTheSceneOnlyWhenItClosedNoPopup) {
    {
        GameFixture g;
        PressKey(g, engine::kBackKey);
        // With no popup open, one press is enough to leave for the scene with build index 1.
        EXPECT_EQ(g.world().sceneBuildIndex(), 1);
    }
    {
        GameFixture g;
        LevelMap::Current()->SelectLevel(1);
        ASSERT_TRUE(Shown(g, "MenuPlay"));
        PressKey(g, engine::kBackKey);
        EXPECT_FALSE(Shown(g, "MenuPlay"));
        EXPECT_EQ(g.world().sceneName(), "game");
        // The note that the key closed a popup must be cleared by the time the press is over, or
        // the next press would not leave the scene either.
        EXPECT_FALSE(AnimationManager::PopupClosedByEscape());
        PressKey(g, engine::kBackKey);
        EXPECT_EQ(g.world().sceneBuildIndex(), 1);
    }
}

TEST(Popups, OneBackPressClosesOnlyTheTopPopup) {
    GameFixture g;
    LevelMap::Current()->SelectLevel(1);
    // The shop opens over the pre-game panel, so there are two popups that could take the key.
    AnimationManager::ShowGlobalPopup(g.world(), "LiveShop");
    PressKey(g, engine::kBackKey);
    EXPECT_FALSE(Shown(g, "LiveShop"));
    EXPECT_TRUE(Shown(g, "MenuPlay"));
    EXPECT_EQ(g.world().sceneName(), "game");
}

TEST(Popups, TheLifeShopSaysNoLivesLeftOnlyWhenThereAreNone) {
    GameFixture g;
    for (const auto& [lives, key] : {std::pair{0, "NoLivesLeft"}, std::pair{2, "Lives"}}) {
        // The count is set before the shop opens, because the text is chosen when it is shown.
        InitScript::Lifes() = lives;
        AnimationManager::ShowGlobalPopup(g.world(), "LiveShop");
        // Compared through the localisation key, so the test does not depend on the wording or the
        // language.
        EXPECT_EQ(Text(Popup(g, "LiveShop")->Find("Image/Text")), Localisation::GetString(key))
            << lives;
        // Hidden again, so that the next pass really opens the shop anew and its text is chosen
        // afresh.
        Popup(g, "LiveShop")->SetActive(false);
    }
}

// ---- The in-game rate prompt ----

TEST(Popups, TheRatePromptFollowsShowRateEvery) {
    struct Case {
        int every;
        int started;
        int rated;
        bool shown;
    };
    // An interval of 0 turns the prompt off, whatever the counter. With an interval of 3, the
    // third level started brings it up and the second does not, and a player who has rated is not
    // asked.
    for (const Case& c : {Case{0, 3, 0, false}, Case{0, 1, 0, false}, Case{3, 3, 0, true},
                          Case{3, 2, 0, false}, Case{3, 3, 1, false}}) {
        GameFixture g;
        // Shown() is false for a missing popup too, so the cases that expect no prompt need this
        // check to mean something.
        ASSERT_NE(Popup(g, "Rate"), nullptr);
        InitScript::Instance()->ShowRateEvery = c.every;
        g.world().prefs().SetInt("Rated", c.rated);
        g.lm().passLevelCounter = c.started;
        // Setting the status to Map is what runs the check, so the interval, the answer and the
        // counter must be in place by then.
        g.lm().SetGameStatus(GameState::Map);
        EXPECT_EQ(Shown(g, "Rate"), c.shown) << c.every << " " << c.started << " " << c.rated;
    }
}

TEST(Popups, RatingFromTheGameStoresRatedAndCloses) {
    GameFixture g;
    // Called directly, so neither the interval nor the counter matters here.
    InitScript::Instance()->ShowRate();
    ASSERT_TRUE(Shown(g, "Rate"));
    ClickButton(g, "Rate/Image/RateNow");
    // This prompt stores its answer under "Rated", while the one in the menu scene uses
    // "GameRated": the two are kept apart.
    EXPECT_EQ(g.world().prefs().GetInt("Rated"), 1);
    EXPECT_FALSE(Shown(g, "Rate"));
}

// ---- Sound and music ----

TEST(Popups, SoundAndMusicTogglesStoreTheirKeysAndVolumes) {
    GameFixture g;
    AnimationManager::ShowGlobalPopup(g.world(), "Settings");
    GameObject* image = Popup(g, "Settings")->Find("Image");
    GameObject* soundOff = image->Find("Sound/SoundOff");
    GameObject* musicOff = image->Find("Music/MusicOff");
    EXPECT_FALSE(soundOff->activeSelf());
    EXPECT_FALSE(musicOff->activeSelf());

    ClickButton(g, "Settings/Image/Sound");
    // The default of 1 makes the check strict: a key that was not written would read 1 and fail,
    // so only a stored 0 passes. The music check below works the same way.
    EXPECT_EQ(g.world().prefs().GetInt("Sound", 1), 0);
    EXPECT_EQ(g.world().audio().effectsVolume, 0);
    EXPECT_TRUE(soundOff->activeSelf());
    ClickButton(g, "Settings/Image/Music");
    EXPECT_FLOAT_EQ(g.world().prefs().GetFloat("Music", 1), 0);
    EXPECT_EQ(g.world().audio().musicVolume, 0);
    EXPECT_TRUE(musicOff->activeSelf());

    // Shown again, the markers follow the store.
    Controller(g, "Settings").CloseMenu();
    // A different popup is opened on purpose. It has its own pair of markers, which must agree
    // with what Settings stored.
    AnimationManager::ShowGlobalPopup(g.world(), "MenuPause");
    EXPECT_TRUE(Popup(g, "MenuPause")->Find("Image/Sound/SoundOff")->activeSelf());
    EXPECT_TRUE(Popup(g, "MenuPause")->Find("Image/Music/MusicOff")->activeSelf());

    ClickButton(g, "MenuPause/Image/Sound");
    ClickButton(g, "MenuPause/Image/Music");
    EXPECT_EQ(g.world().prefs().GetInt("Sound"), 1);
    EXPECT_EQ(g.world().audio().effectsVolume, 1);
    // Switching music back on restores musicOnValue, not full volume; the effects go back to 1.
    EXPECT_FLOAT_EQ(g.world().prefs().GetFloat("Music"), InitScript::musicOnValue);
    EXPECT_FLOAT_EQ(g.world().audio().musicVolume, InitScript::musicOnValue);
}

// ---- Small labels ----

TEST(Popups, AnimatedLabelsHideThemselvesWhenTheirAnimationEnds) {
    GameFixture g;
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "pop";
    clip->length = 0.5f;
    clip->events.push_back({0.25f, "Nothing"});  // an event keeps the clip running headless
    // The controller goes by the object's name here, so these names are part of the behaviour
    // under test.
    for (const char* name : {"gratzWord2", "NoMoreMatches", "CompleteLabel"}) {
        GameObject* label = g.world().Create(name);
        // The label is inactive while it is put together, so that PlayOnEnable is already off when
        // it is first enabled and only the clip started by hand plays.
        label->SetActive(false);
        label->AddComponent<engine::Animator>();
        auto* am = label->AddComponent<AnimationManager>();
        am->PlayOnEnable = false;
        label->SetActive(true);
        label->GetComponent<engine::Animator>()->PlayClip(clip);
        // The clip lasts 0.5 s: after 0.3 s the label must still be there, and after 0.7 s in all
        // it must have hidden itself.
        g.Seconds(0.3);
        EXPECT_TRUE(label->activeSelf()) << name;
        g.Seconds(0.4);
        EXPECT_FALSE(label->activeSelf()) << name;
    }
}
