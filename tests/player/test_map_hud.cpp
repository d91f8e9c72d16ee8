// The map's top bar: its "+" buttons open the shops (the life shop only below the cap), its taps
// neither scroll the map nor choose a level, it is not taken for a popup, and it is gone with
// the map.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/level_map.h"
#include "player/init_script.h"
#include "player/map_level_button.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

engine::GameObject* Bar(engine::World& w) {
    return w.Find("LevelsMap")->Find("MapHud/TopBar");
}

void Tap(GameFixture& g, engine::GameObject* o) {
    const engine::Rect r = o->GetComponent<engine::UIRect>()->ScreenRect();
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    g.world().input().PressPointer(at);
    g.Frames(1);
    g.world().input().ReleasePointer(at);
    g.Frames(1);
}

engine::GameObject* Popup(engine::World& w, const char* name) {
    return w.Find("CanvasGlobal")->Find(name);
}

}  // namespace

TEST(MapHud, ThePlusOpensTheLifeShopOnlyBelowTheCap) {
    GameFixture g;
    engine::World& w = g.world();
    engine::GameObject* plus = Bar(w)->Find("LivesChip/AddLife");
    engine::GameObject* shop = Popup(w, "LiveShop");
    ASSERT_TRUE(plus && shop);
    const int cap = InitScript::Instance()->CapOfLife;

    struct Case {
        int lives;
        bool opens;
    };
    for (const Case& c : {Case{cap, false}, Case{cap - 1, true}, Case{0, true}}) {
        shop->SetActive(false);
        InitScript::Lifes() = c.lives;
        Tap(g, plus);
        EXPECT_EQ(shop->activeSelf(), c.opens) << c.lives << " lives";
    }
}

TEST(MapHud, ThePlusBesideTheGemsOpensTheGemShop) {
    GameFixture g;
    engine::World& w = g.world();
    Tap(g, Bar(w)->Find("GemsChip/AddGems"));
    EXPECT_TRUE(Popup(w, "GemsShop")->activeSelf());
}

TEST(MapHud, TheSettingsButtonOpensSettingsButNotOverAnOpenPopup) {
    GameFixture g;
    engine::World& w = g.world();
    engine::GameObject* settings = Popup(w, "Settings");
    Popup(w, "GemsShop")->SetActive(true);
    Tap(g, Bar(w)->Find("Settings"));
    EXPECT_FALSE(settings->activeSelf());
    Popup(w, "GemsShop")->SetActive(false);
    Tap(g, Bar(w)->Find("Settings"));
    EXPECT_TRUE(settings->activeSelf());
}

TEST(MapHud, ATapOrADragOnTheBarStaysOffTheMap) {
    GameFixture g;
    engine::World& w = g.world();
    int selected = 0;
    const int id = LevelMap::Current()->AddLevelSelected([&](int) { ++selected; });
    EXPECT_FALSE(MapLevelButton::IsPopupOpen(w));  // the bar is not a popup

    // Bring level 10's marker under the bar, then tap the bar there and drag on it.
    engine::Camera* cam = engine::MainCamera(w);
    const engine::Rect bar = Bar(w)->Find("Strip")->GetComponent<engine::UIRect>()->ScreenRect();
    const engine::Vec3 marker = w.Find("LevelsMap")->Find("Levels/Level10")->position();
    const engine::Vec2 markerOnScreen = cam->WorldToScreenPoint(marker);
    const engine::Vec3 camAt = cam->gameObject().position();
    cam->gameObject().SetPosition(
        {camAt.x, camAt.y + (bar.y + bar.h / 2 - markerOnScreen.y) * cam->UnitsPerPixel(),
         camAt.z});
    const engine::Vec2 at = cam->WorldToScreenPoint(marker);
    ASSERT_TRUE(bar.Contains(at));
    const float cameraY = cam->gameObject().position().y;

    engine::Input& in = w.input();
    in.PressPointer(at);
    g.Frames(1);
    in.ReleasePointer(at);
    g.Frames(1);
    in.PressPointer(at);
    g.Frames(1);
    in.MovePointer({at.x, at.y + 200});
    g.Frames(1);
    in.ReleasePointer({at.x, at.y + 200});
    g.Frames(2);
    EXPECT_EQ(selected, 0);
    EXPECT_FLOAT_EQ(cam->gameObject().position().y, cameraY);
    LevelMap::Current()->RemoveLevelSelected(id);
}

TEST(MapHud, ShowsOnlyWithTheMapAndRunsTheLifeCountdownOnce) {
    GameFixture g;
    engine::World& w = g.world();
    engine::GameObject* bar = Bar(w);
    engine::GameObject* shop = Popup(w, "LiveShop");
    EXPECT_TRUE(bar->activeInHierarchy());
    InitScript::Lifes() = 3;
    InitScript::RestLifeTimer() = 500;
    // With the life shop open over the map, two lives displays are shown; the countdown still
    // runs at the speed of the clock.
    g.Frames(2);
    shop->SetActive(true);
    g.Frames(2);
    const float before = InitScript::RestLifeTimer();
    g.Seconds(10);
    EXPECT_NEAR(before - InitScript::RestLifeTimer(), 10, 0.1);

    shop->SetActive(false);
    ASSERT_TRUE(g.StartLevel(1));
    EXPECT_FALSE(bar->activeInHierarchy());
}
