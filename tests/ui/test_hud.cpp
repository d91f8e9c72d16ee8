// The game screen's live labels, the goal panel before play, the continue offer's marks and the
// background by level, on the real scene "game" run headless.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/scenes/headless_game.h"
#include "engine/audio.h"
#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "localisation/localisation.h"
#include "player/init_script.h"
#include "support/game_fixture.h"
#include "ui/background.h"
#include "ui/counter.h"
#include "ui/moves_label.h"
#include "ui/pre_failed.h"
#include "ui/pre_play.h"
#include "ui/sound_base.h"

using namespace gemfall;
using engine::GameObject;
using gemfall::testing::GameFixture;

namespace {

// A 5 x 5 level; `extra` holds the goal lines, `rowOne` the cells of the first row.
std::string Level(int mode, const std::string& limit, const std::string& stars,
                  const std::string& extra = "", const std::string& rowOne = "10 10 10 10 10") {
    // `extra` goes straight before the first row, so it must be empty or end with a newline. The
    // first number of `limit` is the kind, 0 for moves and 1 for time, and the second the amount:
    // "1/95" is 95 seconds.
    return "MODE " + std::to_string(mode) + "\nSIZE 5/5\nLIMIT " + limit +
           "\nCOLOR LIMIT 5\nSTARS " + stars + "\n" + extra + rowOne +
           "\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n";
}

// Counts the effects played, by clip.
class CountingAudio : public engine::Audio {
public:
    explicit CountingAudio(std::map<std::string, int>& plays) : plays_(plays) {}
    // A clip not met before starts at zero in the map, so its first play makes it 1.
    void PlayEffect(std::string_view clip, float) override { ++plays_[std::string(clip)]; }

private:
    std::map<std::string, int>& plays_;
};

// Colours are compared channel by channel with a tolerance of 0.001, as exact float equality could
// fail on rounding.
bool Near(engine::Color a, engine::Color b) {
    auto close = [](float x, float y) { return std::abs(x - y) < 1e-3f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class Hud : public ::testing::Test {
protected:
    Hud() {
        // The counting audio goes in before any level starts, so no sound of the level is missed.
        // The world takes ownership of it.
        g.world().SetAudio(std::make_unique<CountingAudio>(plays));
        // The language is stored before the reset, so the sentences compared below are the English
        // ones.
        g.world().prefs().SetString("TestLanguage", "English");
        Localisation::Reset();
    }

    // A label as the scene makes it: a text widget with the counter, on an object of that name.
    Counter_* Label(const char* name) {
        // The object's name matters: it selects the value the counter shows, such as "Limit" or
        // "Score". The text widget is added before the counter that writes to it.
        GameObject* o = g.world().Create(name);
        o->AddComponent<engine::UIRect>();
        o->AddComponent<engine::UIText>()->fontSize = 50;
        return o->AddComponent<Counter_>();
    }
    const std::string& Shown(Counter_* c) {
        // The label is refreshed by hand, so no frame has to run and the countdown cannot move a
        // limit the test has just set. The returned reference is to the widget's own text, which a
        // later refresh may change.
        c->Refresh();
        return c->txt->text;
    }
    // Indexing the map yields 0 for a clip that was never played.
    int Plays(const std::string& clip) { return plays[clip]; }
    LevelManager& lm() { return g.lm(); }
    // The goal panel's part at `path` below "PrePlay".
    GameObject* Panel(const char* path) {
        // Parts are read through activeSelf, which is a part's own switch, so they can be checked
        // even when the panel or group above them is hidden.
        GameObject* prePlay = g.world().Find("Canvas")->Find("PrePlay");
        return prePlay->Find(path);
    }

    // Declared before the fixture so that it is destroyed after it: the audio inside the fixture's
    // world holds a reference to this map.
    std::map<std::string, int> plays;
    GameFixture g;
};

TEST_F(Hud, TimeLimitReadsMinutesAndSeconds) {
    g.SetLevelText(3, Level(0, "1/95", "10/20/30"));
    ASSERT_TRUE(g.StartLevel(3));
    Counter_* limit = Label("Limit");
    // The cases cover both sides of the full minute, minutes of two digits, and zero. 95 is 1 * 60
    // + 35, hence "01:35".
    const std::pair<int, const char*> cases[] = {
        {95, "01:35"}, {60, "01:00"}, {59, "00:59"}, {600, "10:00"}, {0, "00:00"}};
    for (auto [seconds, text] : cases) {
        lm().Limit = seconds;
        EXPECT_EQ(Shown(limit), text) << seconds;
        // The time is drawn at 0.68 of the size; a count of moves keeps scale 1.
        EXPECT_FLOAT_EQ(limit->gameObject().localScale.x, 0.68f);
        EXPECT_FLOAT_EQ(limit->gameObject().localScale.y, 0.68f);
    }
}

TEST_F(Hud, TimeLimitTurnsRedAtThirtySecondsAndWarnsAtMostEveryThirty) {
    g.SetLevelText(3, Level(0, "1/95", "10/20/30"));
    ASSERT_TRUE(g.StartLevel(3));
    Counter_* limit = Label("Limit");
    const std::string& clip = SoundBase::Clips().timeOut;
    // The countdown runs on while the label is read at chosen values.
    auto runFor = [&](double s) {
        // Starting again from 95 keeps the countdown far above the red range while time passes:
        // after the longest run, 30 s, it is still about 65. No frame in between can warn by
        // itself.
        lm().Limit = 95;
        g.Seconds(s);
    };
    // Thirty seconds pass first, so the minimum gap between warnings cannot hold back the first
    // one.
    runFor(30);
    lm().Limit = 31;
    Shown(limit);
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kWhite));
    EXPECT_TRUE(Near(limit->txt->outlineColor, Counter_::kOutline));
    EXPECT_EQ(Plays(clip), 0);

    // Thirty itself is already in the red range; 31 above was still white.
    lm().Limit = 30;
    Shown(limit);
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kRed));
    EXPECT_TRUE(Near(limit->txt->outlineColor, Counter_::kWhite));
    EXPECT_EQ(Plays(clip), 1);
    // No game time passes between these refreshes, so a warning tied to the refresh alone would
    // sound ten times more.
    for (int frame = 0; frame < 10; ++frame) Shown(limit);
    EXPECT_EQ(Plays(clip), 1);

    runFor(20);
    lm().Limit = 12;
    Shown(limit);
    EXPECT_EQ(Plays(clip), 1) << "only 20 s after the last warning";
    // 20 + 11 = 31 s since the first warning, just over the gap of thirty, so the second one may
    // sound.
    runFor(11);
    lm().Limit = 12;
    Shown(limit);
    EXPECT_EQ(Plays(clip), 2);

    // Outside play (here paused) the label stays white and quiet.
    lm().SetGameStatus(GameState::Pause);
    // Five seconds would be red in play, so the white text shows that the game state is checked as
    // well as the limit.
    lm().Limit = 5;
    Shown(limit);
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kWhite));
    EXPECT_EQ(Plays(clip), 2);
}

TEST_F(Hud, MovesTurnRedAtFiveWarnOnceAndReArmAboveFive) {
    g.SetLevelText(3, Level(0, "0/20", "10/20/30"));
    ASSERT_TRUE(g.StartLevel(3));
    Counter_* limit = Label("Limit");
    const std::string& clip = SoundBase::Clips().alert;
    // Six is the last white value and five the first red one.
    lm().Limit = 6;
    EXPECT_EQ(Shown(limit), "6");
    EXPECT_FLOAT_EQ(limit->gameObject().localScale.x, 1.f);
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kWhite));
    EXPECT_EQ(Plays(clip), 0);

    lm().Limit = 5;
    EXPECT_EQ(Shown(limit), "5");
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kRed));
    EXPECT_TRUE(Near(limit->txt->outlineColor, Counter_::kWhite));
    // The shortage goes on from 5 to 4 and the label is read twice more, yet the one sound played
    // at 5 stays the only one: `alert` remembers that it has been given.
    lm().Limit = 4;
    Shown(limit);
    Shown(limit);
    EXPECT_EQ(Plays(clip), 1);
    EXPECT_TRUE(limit->alert);

    // Bought moves: white again, and the next shortage warns again.
    lm().Limit = 10;
    Shown(limit);
    EXPECT_TRUE(Near(limit->txt->color, Counter_::kWhite));
    EXPECT_FALSE(limit->alert);
    // The second shortage begins at five again. It sounds because the refresh at 10 cleared
    // `alert`.
    lm().Limit = 5;
    Shown(limit);
    EXPECT_EQ(Plays(clip), 2);

    // Switching the label off and on re-arms it too.
    limit->gameObject().SetActive(false);
    limit->gameObject().SetActive(true);
    EXPECT_FALSE(limit->alert);
    // Switching the label on also clears the time of the last warning, so a time limit would start
    // its gap afresh.
    EXPECT_EQ(limit->lastTime, 0.f);
    // The limit is still 5, so this one refresh finds a shortage with `alert` cleared and plays
    // the sound a third time.
    Shown(limit);
    EXPECT_EQ(Plays(clip), 3);
}

TEST_F(Hud, LabelsShowTheirValueByName) {
    // The four target blocks come from the 20 20 50 cells of the first row, the other cells being
    // the 10s of an open board. The first star, 700, is the target score.
    g.SetLevelText(3, Level(3, "0/20", "700/800/900", "", "20 20 50 10 10"));
    ASSERT_TRUE(g.StartLevel(3));
    // The best score is kept under "Score" followed by the level number, here level 3, the one
    // being played.
    g.world().prefs().SetInt("Score3", 4321);
    LevelManager::Score() = 150;
    // These values are set after the level has started and replace what it set up. Each label
    // reads its value when refreshed, so no frame is needed.
    lm().ingrCountTarget = {4, 2};
    InitScript::Gems() = 37;
    EXPECT_EQ(Shown(Label("Score")), "150");
    EXPECT_EQ(Shown(Label("TargetBlocks")), "4");
    EXPECT_EQ(Shown(Label("TargetIngr1")), "4");
    EXPECT_EQ(Shown(Label("TargetIngr2")), "2");
    EXPECT_EQ(Shown(Label("TargetScore")), "700");
    EXPECT_EQ(Shown(Label("Level")), "3");
    EXPECT_EQ(Shown(Label("Gems")), "37");
    EXPECT_EQ(Shown(Label("BestScore")), Localisation::GetString("BestScore") + "4321");
    InitScript::Lifes() = 9;  // above the cap of 5: the label shows the clamped value
    EXPECT_EQ(Shown(Label("Lifes")), "5");
}

TEST_F(Hud, GoalSentenceFollowsTheGoalKind) {
    struct Case {
        int mode;
        const char* extra;
        const char* sentence;
    };
    const Case cases[] = {
        {0, "", "Get 2500 points"},
        {1, "COLLECT COUNT 3\nCOLLECT ITEMS 1\n", "Collect the pieces"},
        {2, "COLLECT COUNT 1\nCOLLECT ITEMS 1\n", "Bring all the ingredients down"},
        {3, "", "Clear all the blocks"},
    };
    // Each case has a level number of its own, so no case plays the text of another.
    int n = 10;
    for (const Case& c : cases) {
        g.SetLevelText(n, Level(c.mode, "0/20", "2500/3000/4000", c.extra, "20 10 10 10 10"));
        // The game is put back on the map before each start, since the level of the previous case
        // is still being played.
        lm().SetGameStatus(GameState::Map);
        ASSERT_TRUE(g.StartLevel(n)) << c.mode;
        EXPECT_EQ(Shown(Label("TargetDescription1")), c.sentence);
        ++n;
    }
}

TEST_F(Hud, CaptionReadsMovesOrTimerOneFrameAfterItIsShown) {
    g.SetLevelText(3, Level(0, "1/60", "10/20/30"));
    ASSERT_TRUE(g.StartLevel(3));
    GameObject* o = g.world().Create("Caption");
    auto* text = o->AddComponent<engine::UIText>();
    o->AddComponent<MovesLabel>();
    EXPECT_EQ(text->text, "");
    // Adding the component leaves the text empty; the caption is written by the frame that
    // follows.
    g.Frames(1);
    EXPECT_EQ(text->text, "Time");
    lm().limitType = LIMIT::MOVES;
    // Switching the object off and on makes the caption read the limit kind again. The old word
    // stays until a frame has run, which the next check pins down.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(text->text, "Time");
    g.Frames(1);
    EXPECT_EQ(text->text, "Moves");
}

TEST_F(Hud, TwoEqualIngredientGoalsMergeIntoOneCentredGoalThatTheGameCounts) {
    g.SetLevelText(3, Level(2, "0/20", "10/20/30", "COLLECT COUNT 3/4\nCOLLECT ITEMS 1/1\n"));
    ASSERT_TRUE(g.StartLevel(3));
    // Both goals name item 1, so their counts add up, 3 + 4 = 7, in the first slot. The second
    // slot is emptied to count 0 and kind None.
    EXPECT_EQ(lm().ingrCountTarget[0], 7);
    EXPECT_EQ(lm().ingrCountTarget[1], 0);
    EXPECT_EQ(lm().ingrTarget[1], Ingredients::None);
    EXPECT_TRUE(Panel("Goals/IngrObject")->activeSelf());
    EXPECT_FALSE(Panel("Goals/IngrObject/Ingr2")->activeSelf());
    GameObject* slot = Panel("Goals/IngrObject/Ingr1");
    EXPECT_TRUE(slot->activeSelf());
    // Offset 0 is the centre, used when a single goal is shown.
    EXPECT_EQ(slot->GetComponent<engine::UIRect>()->offset.x, 0.f);
    EXPECT_EQ(slot->Find("Image")->GetComponent<engine::UIImage>()->sprite,
              lm().ingrediendSprites[1]);
    EXPECT_EQ(Shown(Label("TargetIngr1")), "7");

    // Three ingredients collected leave four to go: the level is not won.
    lm().ingrCountTarget[0] -= 3;
    lm().CheckWinLose();
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
}

TEST_F(Hud, GoalPanelShowsTheGoalsTheLevelHas) {
    struct Case {
        const char* name;
        std::string level;
        bool ingr, slot1, slot2, blocks, score;
        float slot1X, slot2X;
    };
    // A count of 0 hides its slot and centres the other one, while the hidden slot keeps its
    // normal offset. Where the whole group is hidden, as for blocks only, both slots stay switched
    // on at their normal places.
    const Case cases[] = {
        {"collect 5 and 0", Level(1, "0/20", "10/20/30", "COLLECT COUNT 5/0\nCOLLECT ITEMS 2/3\n"),
         true, true, false, false, false, 0.f, PrePlay::kSlot2X},
        {"collect 0 and 4", Level(1, "0/20", "10/20/30", "COLLECT COUNT 0/4\nCOLLECT ITEMS 2/3\n"),
         true, false, true, false, false, PrePlay::kSlot1X, 0.f},
        {"two colours side by side",
         Level(1, "0/20", "10/20/30", "COLLECT COUNT 5/4\nCOLLECT ITEMS 2/3\n"), true, true, true,
         false, false, PrePlay::kSlot1X, PrePlay::kSlot2X},
        {"blocks only", Level(3, "0/20", "10/20/30", "", "20 20 50 10 10"), false, true, true, true,
         false, PrePlay::kSlot1X, PrePlay::kSlot2X},
        {"neither", Level(0, "0/20", "10/20/30"), false, true, true, false, true, PrePlay::kSlot1X,
         PrePlay::kSlot2X},
    };
    int n = 20;
    // The cases share one fixture, so a slot hidden or centred for one level must be back in place
    // for the next: the third case needs both slots after the second hid the first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.SetLevelText(n, c.level);
        lm().SetGameStatus(GameState::Map);
        ASSERT_TRUE(g.StartLevel(n));
        EXPECT_EQ(Panel("Goals/IngrObject")->activeSelf(), c.ingr);
        // A slot can be on while its group is off, so this flag alone does not mean that the
        // player sees it.
        EXPECT_EQ(Panel("Goals/IngrObject/Ingr1")->activeSelf(), c.slot1);
        EXPECT_EQ(Panel("Goals/IngrObject/Ingr2")->activeSelf(), c.slot2);
        EXPECT_EQ(Panel("Goals/BlocksObject")->activeSelf(), c.blocks);
        EXPECT_EQ(Panel("Goals/ScoreTargetObject")->activeSelf(), c.score);
        EXPECT_FLOAT_EQ(Panel("Goals/IngrObject/Ingr1")->GetComponent<engine::UIRect>()->offset.x,
                        c.slot1X);
        EXPECT_FLOAT_EQ(Panel("Goals/IngrObject/Ingr2")->GetComponent<engine::UIRect>()->offset.x,
                        c.slot2X);
        ++n;
    }
    // The collect goal of colour Item2 shows the picture of piece colour 1.
    g.SetLevelText(n, cases[0].level);
    lm().SetGameStatus(GameState::Map);
    ASSERT_TRUE(g.StartLevel(n));
    // The item number in the level text is one above the piece colour: item 2 is the picture of
    // colour 1.
    EXPECT_EQ(Panel("Goals/IngrObject/Ingr1/Image")->GetComponent<engine::UIImage>()->sprite,
              "Sprites/Items/item1.svg");
}

TEST_F(Hud, GoalPanelLetsTheBoardBeBuiltExactlyOnePointTwoSecondsAfterShowingIt) {
    g.SetLevelText(3, Level(0, "0/20", "10/20/30"));
    // The level is opened step by step here. StartLevel runs on until play begins, and by then the
    // moment when the panel appears would have passed.
    g.world().prefs().SetInt("OpenLevel", 3);
    lm().LoadLevel();
    lm().SetGameStatus(GameState::PrepareGame);
    GameObject* prePlay = g.world().Find("Canvas")->Find("PrePlay");
    ASSERT_TRUE(prePlay->activeSelf());
    const double shown = g.world().time().time;
    // The -1 means not built yet. If the event never comes, the difference stays negative and the
    // check below fails.
    double built = -1;
    // The handler refers to local variables, so it is removed by its id before they go out of
    // scope. Only the first event sets the time.
    const int id = LevelManager::Events().OnLevelLoaded.Add([&] {
        if (built < 0) built = g.world().time().time;
    });
    g.Seconds(2);
    LevelManager::Events().OnLevelLoaded.Remove(id);
    EXPECT_FALSE(prePlay->activeSelf());
    // Time moves in frames, so the event may be up to one frame of 1/60 s off; the extra 1e-9
    // absorbs rounding.
    EXPECT_NEAR(built - shown, PrePlay::kShowSeconds, 1.0 / 60 + 1e-9);
}

TEST_F(Hud, ContinueOfferShowsPriceBuyPictureAndGoalMarks) {
    struct Case {
        const char* name;
        std::string level;
        int score;
        std::array<int, 2> counts;
        int blocks;
        bool goalDone, scoreDone;
        const char* picture;
    };
    // The first star, 100, is the score to reach, so 150 passes and 50 does not. With no other
    // goal both pairs of marks follow the score; with blocks or pieces to collect the first pair
    // follows those and the second the score.
    const Case cases[] = {
        {"score reached", Level(0, "0/20", "100/200/300"), 150, {0, 0}, 0, true, true, "moves.png"},
        {"score short", Level(0, "1/60", "100/200/300"), 50, {0, 0}, 0, false, false, "time.png"},
        {"blocks left",
         Level(3, "0/20", "100/200/300", "", "20 10 10 10 10"),
         150,
         {0, 0},
         1,
         false,
         true,
         "moves.png"},
        {"blocks cleared",
         Level(3, "0/20", "100/200/300", "", "20 10 10 10 10"),
         50,
         {0, 0},
         0,
         true,
         false,
         "moves.png"},
        {"collect left",
         Level(1, "0/20", "100/200/300", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"),
         150,
         {1, 0},
         0,
         false,
         true,
         "moves.png"},
        {"collect done",
         Level(1, "0/20", "100/200/300", "COLLECT COUNT 3\nCOLLECT ITEMS 1\n"),
         150,
         {0, 0},
         0,
         true,
         true,
         "moves.png"},
    };
    // The offer's layout as the popups build it.
    GameObject* popup = g.world().Create("PreFailedTest");
    // The popup stays off while it is put together, so the offer is first shown when its pictures,
    // button and marks are all there.
    popup->SetActive(false);
    g.world().Create("Price", g.world().Create("Buy", popup))->AddComponent<engine::UIText>();
    GameObject* targets = g.world().Create("Targets", g.world().Create("Banner", popup));
    for (const char* mark : {"TargetCheck1", "TargetUnCheck1", "TargetCheck2", "TargetUnCheck2"})
        g.world().Create(mark, targets);
    auto* offer = popup->AddComponent<PreFailed>();
    // The order matters: the first picture is for a limit of moves, the second for a limit of
    // time. Only the "1/60" case expects the second.
    offer->buyButtons = {"moves.png", "time.png"};
    offer->buyButton = popup->AddComponent<engine::UIImage>();
    int n = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.SetLevelText(n, c.level);
        lm().SetGameStatus(GameState::Map);
        ASSERT_TRUE(g.StartLevel(n));
        // The price changes with the case, 42 for level 30 and 43 for level 31, so a price left
        // over from the previous showing would be noticed.
        lm().FailedCost = 12 + n;
        LevelManager::Score() = c.score;
        // The counts replace those of the level text, so they must be set after the start:
        // "collect done" has 3 in its text and 0 here.
        lm().ingrCountTarget = c.counts;
        lm().SetTargetBlocks(c.blocks);
        // Showing the popup is what fills it in; the checks follow with no frame between.
        popup->SetActive(true);
        EXPECT_EQ(offer->FailedCost, 12 + n);
        EXPECT_EQ(popup->Find("Buy/Price")->GetComponent<engine::UIText>()->text,
                  std::to_string(12 + n));
        EXPECT_EQ(offer->buyButton->sprite, c.picture);
        // Each pair has one mark on and the other off, so both are checked against the same flag.
        EXPECT_EQ(targets->Find("TargetCheck1")->activeSelf(), c.goalDone);
        EXPECT_EQ(targets->Find("TargetUnCheck1")->activeSelf(), !c.goalDone);
        EXPECT_EQ(targets->Find("TargetCheck2")->activeSelf(), c.scoreDone);
        EXPECT_EQ(targets->Find("TargetUnCheck2")->activeSelf(), !c.scoreDone);
        // Hidden again so that the next case is a new showing and the offer is filled in afresh.
        popup->SetActive(false);
        ++n;
    }
}

TEST(HudBackground, PictureFollowsTheLevelNumber) {
    // The pairs sit on both sides of each change: picture 0 up to level 59, 1 up to 119 and 2 up
    // to 209. From 210 on it is picture 1 again, not a fourth one.
    const std::pair<int, int> cases[] = {{1, 0},   {59, 0},  {60, 1},  {119, 1},
                                         {120, 2}, {209, 2}, {210, 1}, {500, 1}};
    for (auto [level, picture] : cases)
        EXPECT_EQ(Background::PictureIndex(level), picture) << level;
}

TEST(HudBackground, GameScreenShowsThePictureOfTheLevelPlayed) {
    // The same limits are checked on the real scene: 0 is the meadow, 1 dusk and 2 the crystal
    // cave, so levels 60 and 210 share a picture.
    const std::pair<int, const char*> cases[] = {{59, "Sprites/Backgrounds/meadow.svg"},
                                                 {60, "Sprites/Backgrounds/dusk.svg"},
                                                 {209, "Sprites/Backgrounds/crystal_cave.svg"},
                                                 {210, "Sprites/Backgrounds/dusk.svg"}};
    GameFixture g;
    for (auto [level, picture] : cases) {
        g.SetLevelText(level, Level(0, "0/20", "10/20/30"));
        // Back to the map before every start, so that one scene can play the four levels in turn.
        g.lm().SetGameStatus(GameState::Map);
        ASSERT_TRUE(g.StartLevel(level));
        GameObject* background = g.world().Find("Background");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->GetComponent<engine::SpriteRenderer>()->sprite, picture) << level;
    }
}

}  // namespace
