// The level map: which groups and levels are open, the mini map of a group, goal pictures, the
// avatar places, taps while a popup is shown, the level-selected event and the scrolling map of
// the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/scenes/levels_map.h"
#include "app/scenes/mini_map_build.h"
#include "engine/headless/headless.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "game/level_manager.h"
#include "game/level_map.h"
#include "player/init_script.h"
#include "player/level_button.h"
#include "player/map_level_button.h"
#include "player/mini_map.h"
#include "support/game_fixture.h"
#include "ui/map_target_icon.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

// A bare world with the popup canvas, the mini map and the first two group buttons.
class MapWidgets {
public:
    // The canvas is built first because BuildMiniMap takes it, and Instance() is read after that
    // call, when the mini map exists.
    MapWidgets() : scope_(world) {
        canvasGlobal = world.Create("CanvasGlobal");
        canvasGlobal->SetTag("CanvasGlobal");
        canvasGlobal->AddComponent<engine::Canvas>();
        app::BuildMiniMap(world, canvasGlobal);
        mini = MiniMap::Instance();
        for (int g = 0; g < 2; ++g) {
            engine::GameObject* o = world.Create("Group" + std::to_string(g + 1));
            // Group 0 sits at (0, 0) and group 1 at (3, 10). The avatar test computes its expected
            // places from the second position.
            o->localPosition = engine::Vec3(3.f * g, 10.f * g, 0);
            o->AddComponent<engine::SpriteRenderer>();
            auto* b = o->AddComponent<MapLevelButton>();
            b->Number = g;
            b->Active = "open.svg";
            b->Inactive = "closed.svg";
            b->MiniMap.Reset(mini);
            groups.push_back(b);
        }
        // One frame passes so that the new components have started before a test uses them.
        engine::StepFrames(world, 1);
    }
    // Instance() refers to a pointer that outlives this object, while the mini map goes away with
    // world. Clearing it keeps the next test from finding a dangling one.
    ~MapWidgets() { MiniMap::Instance() = nullptr; }

    // Writes just the levels listed, so counts from an earlier call stay in the store. The group
    // buttons are refreshed here, while the level buttons get their state when a test shows the
    // mini map.
    void SetStars(const std::map<int, int>& stars) {
        for (auto [level, count] : stars)
            world.prefs().SetInt(InitScript::GetLevelKey(level), count);
        for (MapLevelButton* b : groups) b->RefreshButton();
    }
    // The index starts at 0 within the group shown: with group 1 on screen, Button(2) is level 1 *
    // 10 + 2 + 1 = 13.
    LevelButton& Button(int i) { return *mini->LevelButtons[static_cast<size_t>(i)]; }
    bool Locked(int i) { return Button(i).Locked->activeSelf(); }
    bool Clickable(int i) {
        return Button(i).gameObject().GetComponent<engine::UIButton>()->interactable;
    }
    // Adds up the active star objects, giving 0 to 3.
    int StarsShown(int i) {
        LevelButton& b = Button(i);
        return int(b.Star1->activeSelf()) + int(b.Star2->activeSelf()) + int(b.Star3->activeSelf());
    }
    std::string Picture(int i) { return Button(i).TargetImage->sprite; }

    // Must stay above scope_, which is constructed from it. Members are destroyed in reverse
    // order, so the scope also ends before the world does.
    engine::World world;
    engine::WorldScope scope_;
    engine::GameObject* canvasGlobal = nullptr;
    MiniMap* mini = nullptr;
    std::vector<MapLevelButton*> groups;
};

// One set of stored stars and what the map must show for it. Levels left out of stars have nothing
// stored, and levels left out of starsShown must show no stars.
struct ProgressCase {
    const char* name;
    std::map<int, int> stars;
    // The first level without stars, counted from level 1. With stars on 1, 2 and 4 it is 3,
    // although level 5 is open as well.
    int highestOpen;
    bool group1Active;
    std::vector<int> lockedInGroup0;  // 1-based levels
    std::map<int, int> starsShown;    // level → stars its button shows
};

class MapProgress : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(MapProgress, GroupsAndMiniMapFollowTheStoredStars) {
    const ProgressCase& c = GetParam();
    MapWidgets m;
    m.SetStars(c.stars);

    // Group 0 stays active in each case, even when the highest open level is 11 and so belongs to
    // group 1.
    EXPECT_EQ(m.groups[0]->LastOpenLevel(), c.highestOpen);
    EXPECT_TRUE(m.groups[0]->IsMapActive());
    EXPECT_EQ(m.groups[0]->gameObject().GetComponent<engine::SpriteRenderer>()->sprite, "open.svg");
    EXPECT_EQ(m.groups[1]->IsMapActive(), c.group1Active);
    EXPECT_EQ(m.groups[1]->gameObject().GetComponent<engine::SpriteRenderer>()->sprite,
              c.group1Active ? "open.svg" : "closed.svg");

    // The click fills the level buttons for group 0, so it has to come before the checks in the
    // loop.
    m.groups[0]->OnButtonClick();
    ASSERT_TRUE(m.mini->gameObject().activeSelf());
    // The stored group number counts from 0, while the label shown to the player counts from 1.
    EXPECT_EQ(MiniMap::LaspOpenNumber(), 0);
    EXPECT_EQ(m.mini->Number->text, "1");
    for (int level = 1; level <= 10; ++level) {
        const bool locked = std::find(c.lockedInGroup0.begin(), c.lockedInGroup0.end(), level) !=
                            c.lockedInGroup0.end();
        EXPECT_EQ(m.Locked(level - 1), locked) << "level " << level;
        // The lock picture and the button's interactable flag are separate, so both are checked: a
        // locked level must also refuse clicks.
        EXPECT_EQ(m.Clickable(level - 1), !locked) << "level " << level;
        EXPECT_EQ(m.Button(level - 1).NumberText->text, std::to_string(level));
        const auto shown = c.starsShown.find(level);
        EXPECT_EQ(m.StarsShown(level - 1), shown == c.starsShown.end() ? 0 : shown->second)
            << "level " << level;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapProgress,
    ::testing::Values(
        ProgressCase{"EmptyStore", {}, 1, false, {2, 3, 4, 5, 6, 7, 8, 9, 10}, {}},
        ProgressCase{
            "FirstGroupDone",
            {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 2}},
            11,
            true,
            {},
            {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 2}}},
        // Level 4 is locked behind level 3 but still shows its stars; level 5 opens after 4.
        ProgressCase{"GapAtLevelThree",
                     {{1, 3}, {2, 1}, {4, 2}},
                     3,
                     false,
                     {4, 6, 7, 8, 9, 10},
                     {{1, 3}, {2, 1}, {4, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapMiniMap, ShowingAnotherGroupNumbersItsLevels) {
    MapWidgets m;
    m.SetStars({{10, 1}, {11, 3}});
    // Called directly, so this does not depend on whether the group button would accept a tap.
    m.mini->ShowMiniMap(1);
    EXPECT_EQ(m.mini->Number->text, "2");
    EXPECT_EQ(MiniMap::LaspOpenNumber(), 1);
    EXPECT_EQ(m.Button(0).number, 11);
    EXPECT_EQ(m.Button(9).number, 20);
    EXPECT_FALSE(m.Locked(0));  // level 10 has stars
    EXPECT_FALSE(m.Locked(1));
    // Button 2 is level 13, locked because level 12 has no stars. Level 12 itself is open through
    // the stars of level 11.
    EXPECT_TRUE(m.Locked(2));
    EXPECT_EQ(m.StarsShown(0), 3);
}

TEST(MapMiniMap, ASecondMiniMapRemovesItselfAndTheFirstStays) {
    MapWidgets m;
    app::BuildMiniMap(m.world, m.canvasGlobal);
    // The second mini map needs frames to start and remove itself before the children are counted.
    engine::StepFrames(m.world, 2);
    EXPECT_EQ(MiniMap::Instance(), m.mini);
    int alive = 0;
    // A child already marked as destroyed is not counted, even if it is still listed under the
    // canvas.
    for (const auto& child : m.canvasGlobal->children())
        if (child->name() == "MiniMap" && !child->destroyed()) ++alive;
    EXPECT_EQ(alive, 1);
    m.groups[0]->OnButtonClick();
    EXPECT_TRUE(m.mini->gameObject().activeSelf());
}

// A level file's text and the index of the picture expected from MapGoalPictures().
struct GoalCase {
    const char* name;
    const char* levelText;
    size_t picture;
};

class MapGoalPicture : public ::testing::TestWithParam<GoalCase> {};

TEST_P(MapGoalPicture, ComesFromModeAndLimit) {
    MapWidgets m;
    // The override takes the place of a level file, so the case does not depend on the levels that
    // ship with the game.
    m.world.resources().Override("Levels/901", GetParam().levelText);
    m.Button(0).UpdateLevelState(0, false, 901);
    EXPECT_EQ(m.Picture(0), app::MapGoalPictures()[GetParam().picture]);
}

// Pictures 0 to 3 follow the MODE number, and LIMIT 1 selects picture 4 whatever the mode. The
// Ingredient case puts LIMIT before MODE to show that the order of the lines does not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapGoalPicture,
    ::testing::Values(GoalCase{"Score", "MODE 0\nSIZE 9/9\nLIMIT 0/25\n", 0},
                      GoalCase{"Collect", "MODE 1\nLIMIT 0/20\nCOLLECT COUNT 10/0\n", 1},
                      GoalCase{"Ingredient", "LIMIT 0/30\nMODE 2\n", 2},
                      GoalCase{"BlocksWithWindowsLineEnds", "MODE 3\r\nLIMIT 0/40\r\n", 3},
                      GoalCase{"TimeLimitWinsOverTheGoal", "MODE 3\nLIMIT 1/90\n", 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapGoalPicture, MissingLevelFileKeepsThePreviousPicture) {
    MapWidgets m;
    m.world.resources().Override("Levels/901", "MODE 1\nLIMIT 1/60\n");
    LevelButton& b = m.Button(0);
    b.UpdateLevelState(0, false, 901);
    ASSERT_EQ(m.Picture(0), app::MapGoalPictures()[4]);
    // Level 99999 has no file. The number and its label still change, while the goal, the limit
    // and the picture stay as level 901 left them.
    b.UpdateLevelState(2, false, 99999);
    EXPECT_EQ(b.number, 99999);
    EXPECT_EQ(b.tar, Target::COLLECT);
    EXPECT_EQ(b.limitType, LIMIT::TIME);
    EXPECT_EQ(m.Picture(0), app::MapGoalPictures()[4]);
    EXPECT_EQ(b.NumberText->text, "99999");
}

TEST(MapGoalPicture, UnreadableNumberKeepsThePreviousValueInsteadOfFailing) {
    MapWidgets m;
    m.world.resources().Override("Levels/901", "MODE 2\nLIMIT 0/30\n");
    m.world.resources().Override("Levels/902", "MODE x\nLIMIT 1/30\n");
    m.world.resources().Override("Levels/903", "MODE 9\nLIMIT 0/30\n");
    LevelButton& b = m.Button(0);
    b.UpdateLevelState(0, false, 901);
    // MODE x does not read, so the goal stays INGREDIENT from level 901. The LIMIT line of the
    // same file is still used, and its time limit gives picture 4.
    b.UpdateLevelState(0, false, 902);
    EXPECT_EQ(b.tar, Target::INGREDIENT);
    EXPECT_EQ(m.Picture(0), app::MapGoalPictures()[4]);
    // Loading 901 again brings back picture 2. Without this step the picture would still be 4 from
    // level 902, and the next check could not tell which picture was kept.
    b.UpdateLevelState(0, false, 901);
    b.UpdateLevelState(0, false, 903);  // no picture for goal kind 9: the picture stays
    EXPECT_EQ(m.Picture(0), app::MapGoalPictures()[2]);
}

TEST(MapAvatars, TakeThePlacesInOrderAndAFifthLandsOnPlaceFour) {
    MapWidgets m;
    MapLevelButton& b = *m.groups[1];  // at (3, 10)
    // The places lie one unit above, right of, below and left of the button at (3, 10). The fifth
    // avatar shares the fourth place at (2, 10).
    const engine::Vec2 expected[] = {{3, 11}, {4, 10}, {3, 9}, {2, 10}, {2, 10}};
    for (int i = 0; i < 5; ++i) {
        engine::GameObject* avatar = m.world.Create("Avatar" + std::to_string(i));
        // The z of 2 must survive the placing, which changes x and y alone.
        avatar->localPosition = engine::Vec3(0, 0, 2);
        b.PlaceAwatar(avatar);
        EXPECT_FLOAT_EQ(avatar->position().x, expected[i].x) << "avatar " << i + 1;
        EXPECT_FLOAT_EQ(avatar->position().y, expected[i].y) << "avatar " << i + 1;
        EXPECT_FLOAT_EQ(avatar->position().z, 2) << "avatar " << i + 1;
    }
    EXPECT_TRUE(b.avatar1Placed && b.avatar2Placed && b.avatar3Placed && b.avatar4Placed);
    // After the reset the first place is free again, so the next avatar lands at y = 10 + 1 = 11.
    b.ResetAvatars();
    engine::GameObject* again = m.world.Create("Again");
    b.PlaceAwatar(again);
    EXPECT_FLOAT_EQ(again->position().y, 11);
}

TEST(MapGroupButton, IgnoresTapsWhileAPopupIsShownOrTheGroupIsClosed) {
    MapWidgets m;
    // An active child of CanvasGlobal counts as a shown popup, so the tap on the open group 0 is
    // ignored until this object is switched off.
    engine::GameObject* popup = m.world.Create("MenuPlay", m.canvasGlobal);
    m.groups[0]->OnButtonClick();
    EXPECT_FALSE(m.mini->gameObject().activeSelf());

    popup->SetActive(false);
    m.groups[1]->OnButtonClick();  // group 1 is closed
    EXPECT_FALSE(m.mini->gameObject().activeSelf());
    m.groups[0]->OnButtonClick();
    EXPECT_TRUE(m.mini->gameObject().activeSelf());

    // The mini map is a popup too: while it is shown, group buttons do nothing.
    m.SetStars({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}});
    // Levels 1 to 10 now have stars, so group 1 is open and the shown mini map is what holds the
    // tap back. The group number would be 1 if the tap had gone through.
    m.groups[1]->OnButtonClick();
    EXPECT_EQ(MiniMap::LaspOpenNumber(), 0);
}

TEST(MapTargetIcon, ReadsTheLevelFromItsParentsName) {
    MapWidgets m;
    m.world.resources().Override("Levels/907", "MODE 2\nLIMIT 1/60\n");
    engine::GameObject* marker = m.world.Create("Level907");
    engine::GameObject* icon = m.world.Create("Target", marker);
    // The icon is inactive while its components and pictures are set up, because it reads the
    // level as soon as it is activated. The checks after SetActive(true) run without a frame in
    // between.
    icon->SetActive(false);
    auto* sprite = icon->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "before.svg";
    auto* target = icon->AddComponent<MapTargetIcon>();
    target->targetSprite = app::MapGoalPictures();
    icon->SetActive(true);
    EXPECT_EQ(target->num, 907);
    EXPECT_EQ(target->tar, Target::INGREDIENT);
    EXPECT_EQ(target->limitType, LIMIT::TIME);
    EXPECT_EQ(sprite->sprite, "before.svg");  // the picture comes 0.1 s later
    // 0.15 s is enough to pass the delay of 0.1 s. The file has MODE 2, but its time limit selects
    // picture 4.
    engine::RunFor(m.world, 0.15);
    EXPECT_EQ(sprite->sprite, app::MapGoalPictures()[4]);

    int level = 0;
    EXPECT_TRUE(MapTargetIcon::LevelFromName("Level12", level));
    EXPECT_EQ(level, 12);
    // A name without a number after "Level" gives false, whether other text follows or nothing
    // does.
    EXPECT_FALSE(MapTargetIcon::LevelFromName("LevelX", level));
    EXPECT_FALSE(MapTargetIcon::LevelFromName("Level", level));
}

// ---- The map of the game scene ----

struct SelectedLevels {
    // Records the levels that the map reports as selected, in order. The callback captures this,
    // so the destructor has to take it off the map, or a later selection would write into a dead
    // object. The map must outlive the recorder, which holds it by reference.
    explicit SelectedLevels(LevelMap& map) : map(map) {
        id = map.AddLevelSelected([this](int n) { levels.push_back(n); });
    }
    ~SelectedLevels() { map.RemoveLevelSelected(id); }
    LevelMap& map;
    int id = 0;
    std::vector<int> levels;
};

// Needs a live GameFixture: the cast result is used without a null check, so the current map has
// to exist and be the scrolling one.
app::ScrollingLevelMap& SceneMap() {
    return *dynamic_cast<app::ScrollingLevelMap*>(LevelMap::Current());
}

TEST(ScrollingLevelMap, IsTheControllersMapWithAMarkerPerLevelFile) {
    GameFixture g;
    ASSERT_NE(LevelMap::Current(), nullptr);
    EXPECT_EQ(g.lm().levelMap, LevelMap::Current());
    const std::vector<int> levels = LevelMap::Current()->LevelNumbers();
    ASSERT_FALSE(levels.empty());
    // Counts files from level 1 up to the first number without one, so the level files have to be
    // numbered without gaps.
    int files = 0;
    while (g.world().resources().Exists("Levels/" + std::to_string(files + 1))) ++files;
    EXPECT_EQ(static_cast<int>(levels.size()), files);
    EXPECT_EQ(g.lm().getLastLevelIndex(), files);
    // Rounds up to whole groups of ten: 20 files make (20 + 9) / 10 = 2 groups and 21 files make
    // 3.
    EXPECT_EQ(SceneMap().groupButtons().size(), static_cast<size_t>((files + 9) / 10));
    for (int n : levels) {
        engine::GameObject* marker = g.world().Find("Level" + std::to_string(n));
        ASSERT_NE(marker, nullptr) << n;
        auto* icon = marker->GetComponentInChildren<MapTargetIcon>();
        ASSERT_NE(icon, nullptr) << n;
        EXPECT_EQ(icon->num, n);
    }
}

TEST(ScrollingLevelMap, SelectsOnlyOpenLevels) {
    GameFixture g;
    LevelMap& map = *LevelMap::Current();
    SelectedLevels selected(map);
    // Stars on level 1 open level 2. Level 2 has none, so level 3 stays locked and selecting it
    // must not raise the event.
    g.world().prefs().SetInt(InitScript::GetLevelKey(1), 2);
    map.SelectLevel(3);  // level 2 has no stars
    EXPECT_TRUE(selected.levels.empty());
    EXPECT_TRUE(map.IsLevelLocked(3));
    EXPECT_FALSE(map.IsLevelLocked(1));
    map.SelectLevel(2);
    EXPECT_EQ(selected.levels, std::vector<int>{2});
    EXPECT_EQ(map.LatestReachedLevel(), 2);
}

TEST(ScrollingLevelMap, ALevelButtonOfTheMiniMapSelectsItsLevel) {
    GameFixture g;
    SelectedLevels selected(*LevelMap::Current());
    MiniMap* mini = MiniMap::Instance();
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->gameObject().name(), "MiniMap");
    EXPECT_EQ(mini->gameObject().parent()->name(), "CanvasGlobal");
    mini->ShowMiniMap(0);
    g.Frames(1);
    // Clicks go through the UIButton, so this covers the whole way from the button to the map's
    // event. Index 1 is level 2, locked because level 1 has no stars.
    mini->LevelButtons[1]->gameObject().GetComponent<engine::UIButton>()->Click();  // locked
    EXPECT_TRUE(selected.levels.empty());
    mini->LevelButtons[0]->gameObject().GetComponent<engine::UIButton>()->Click();
    EXPECT_EQ(selected.levels, std::vector<int>{1});
}

TEST(ScrollingLevelMap, ResetPutsTheAvatarAtTheGroupOfTheLastOpenLevel) {
    GameFixture g;
    app::ScrollingLevelMap& map = SceneMap();
    ASSERT_GE(map.groupButtons().size(), 2u);
    // Stars on levels 1 to 10 make level 11 the last open one, which belongs to the group with
    // index 1.
    for (int n = 1; n <= 10; ++n) g.world().prefs().SetInt(InitScript::GetLevelKey(n), 1);
    // Writing the prefs does not move anything by itself; Reset reads them and places the avatar.
    map.Reset();
    MapLevelButton* group1 = map.groupButtons()[1];
    EXPECT_TRUE(group1->IsMapActive());
    EXPECT_TRUE(group1->avatar1Placed);
    // An avatar left in group 0 would show here: the reset must free the old place as well as take
    // the new one.
    EXPECT_FALSE(map.groupButtons()[0]->avatar1Placed);
    EXPECT_FLOAT_EQ(map.avatar()->position().x, group1->avatarPosiont1.x);
    EXPECT_FLOAT_EQ(map.avatar()->position().y, group1->avatarPosiont1.y);
    // Level 11 is in view.
    const engine::Camera* cam = engine::MainCamera(g.world());
    const float y = app::ScrollingLevelMap::LevelPosition(11).y;
    // orthographicSize is half the height of the view, so a smaller vertical distance from the
    // camera means the level is on screen.
    EXPECT_LT(std::abs(cam->gameObject().position().y - y), cam->orthographicSize);
}

TEST(ScrollingLevelMap, BackOnTheMapAfterAWinTheMarkersShowTheNewProgress) {
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(1));
    // The object is kept by pointer because it is checked twice, inactive during the level and
    // active after the return.
    engine::GameObject* map = &SceneMap().gameObject();
    EXPECT_EQ(map->name(), "LevelsMap");
    EXPECT_FALSE(map->activeSelf());
    // The stars are stored while the map is hidden, so the markers can be right only if the return
    // to the map refreshes them.
    g.world().prefs().SetInt(InitScript::GetLevelKey(1), 2);
    g.lm().SetGameStatus(GameState::Map);
    g.Frames(2);
    ASSERT_TRUE(map->activeSelf());
    engine::GameObject* level1 = g.world().Find("Level1");
    engine::GameObject* level2 = g.world().Find("Level2");
    engine::GameObject* level3 = g.world().Find("Level3");
    EXPECT_TRUE(level1->Find("Star1")->activeSelf());
    EXPECT_TRUE(level1->Find("Star2")->activeSelf());
    EXPECT_FALSE(level1->Find("Star3")->activeSelf());
    EXPECT_FALSE(level2->Find("Lock")->activeSelf());
    EXPECT_TRUE(level3->Find("Lock")->activeSelf());
    // Both levels are open, yet the next level to play has a marker picture of its own.
    EXPECT_NE(level1->GetComponent<engine::SpriteRenderer>()->sprite,
              level2->GetComponent<engine::SpriteRenderer>()->sprite);  // level 2 is next
    EXPECT_EQ(LevelMap::Current()->LatestReachedLevel(), 2);
}

TEST(ScrollingLevelMap, MarkersAndGroupTotalsFollowEveryStoredCount) {
    GameFixture g;
    app::ScrollingLevelMap& map = SceneMap();
    const std::vector<int> levels = map.LevelNumbers();
    ASSERT_GE(levels.size(), 12u);
    // Stored counts, including a gap, one above three and one below zero.
    const std::map<int, int> stored = {{1, 3}, {2, 1}, {4, 2}, {5, 1}, {11, 5}, {12, -1}, {13, 2}};
    // Level 3 has no count, so level 4 is locked despite its two stars.
    for (const auto& [level, stars] : stored)
        g.world().prefs().SetInt(InitScript::GetLevelKey(level), stars);
    // The markers and totals are checked against the prefs just written, so the map has to read
    // them again first.
    map.RefreshButtons();
    const auto starsOf = [&](int level) {
        const auto it = stored.find(level);
        return it == stored.end() ? 0 : it->second;
    };
    for (int n : levels) {
        engine::GameObject* marker = g.world().Find("Level" + std::to_string(n));
        ASSERT_NE(marker, nullptr) << n;
        // Level 1 is never locked. The test is for exactly zero, so the -1 stored for level 12
        // leaves level 13 open.
        const bool locked = n >= 2 && starsOf(n - 1) == 0;
        EXPECT_EQ(map.IsLevelLocked(n), locked) << n;
        EXPECT_EQ(marker->Find("Lock")->activeSelf(), locked) << n;
        // A locked marker hides its stars, unlike the mini map, where a locked level still shows
        // them. Level 4 therefore shows none here.
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(marker->Find("Star" + std::to_string(s))->activeSelf(),
                      !locked && starsOf(n) >= s)
                << n << " star " << s;
    }
    // The star totals are the map's labels that hold a "/", one per group in order.
    std::vector<std::string> totals;
    for (const auto& label : g.world().Find("LevelsMap/MapLabels")->children())
        if (auto* text = label->GetComponent<engine::UIText>();
            text && text->text.find('/') != std::string::npos)
            totals.push_back(text->text);
    ASSERT_EQ(totals.size(), map.groupButtons().size());
    for (size_t group = 0; group < totals.size(); ++group) {
        int sum = 0, count = 0;
        for (int n : levels)
            if (static_cast<size_t>((n - 1) / 10) == group) {
                // Each count is held to 0 to 3 before it is added, so 5 counts as 3 and -1 as 0.
                // Locked levels count too: group 0 gives 3 + 1 + 2 + 1 = 7, and its label reads
                // "7/30".
                sum += std::clamp(starsOf(n), 0, 3);
                ++count;
            }
        EXPECT_EQ(totals[group], std::to_string(sum) + "/" + std::to_string(3 * count)) << group;
    }
}

TEST(ScrollingLevelMap, DragScrollsAndATapOnAGroupButtonOpensItsMiniMap) {
    GameFixture g;
    engine::World& w = g.world();
    engine::Camera* cam = engine::MainCamera(w);
    engine::Input& in = w.input();
    const float before = cam->gameObject().position().y;
    in.PressPointer({270, 300});
    // Each pointer change gets its own frame, so the map sees a press, four moves and a release in
    // turn.
    g.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        in.MovePointer({270, 300 + 60.f * i});
        g.Frames(1);
    }
    in.ReleasePointer({270, 540});
    g.Frames(1);
    const float after = cam->gameObject().position().y;
    // Four moves of 60 pixels go from y 300 to 540. The 240 pixels are converted to world units
    // with the camera's own scale.
    EXPECT_NEAR(after - before, 240 * cam->UnitsPerPixel(), 0.01f);  // the map follows the finger
    // The release that ends a drag must not count as a tap on a group button.
    EXPECT_FALSE(MiniMap::Instance()->gameObject().activeSelf());

    // The drag moved the camera, so the map scrolls back to level 1 first. The screen point below
    // is right only for the camera position at the time it is computed.
    SceneMap().ScrollToLevel(1);
    const engine::Vec3 button = SceneMap().groupButtons()[0]->gameObject().position();
    const engine::Vec2 at = cam->WorldToScreenPoint(button);
    in.PressPointer(at);
    g.Frames(1);
    // Released at the point where it was pressed, so this is a tap and not a drag.
    in.ReleasePointer(at);
    g.Frames(1);
    EXPECT_TRUE(MiniMap::Instance()->gameObject().activeSelf());
    EXPECT_EQ(MiniMap::LaspOpenNumber(), 0);
}

}  // namespace
