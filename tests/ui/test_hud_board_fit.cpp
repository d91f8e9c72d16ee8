// Every shipped level's board, frame and exit arrows included, shows whole between the level
// screen's bars on tall and wide screens; and the pause button only pauses a level in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/prefs.h"
#include "engine/sprite.h"
#include "engine/ui.h"
#include "game/level_manager.h"
#include "support/game_fixture.h"

using namespace gemfall;
using gemfall::testing::GameFixture;

namespace {

struct ScreenSize {
    int w, h;
};

// The screen rectangle of every sprite drawn for the board (cells, frame, pieces, obstacles,
// arrows), through the camera's world-to-screen conversion.
engine::Rect BoardOnScreen(engine::World& w, engine::GameObject& field) {
    engine::Camera* cam = engine::MainCamera(w);
    // The bounds start inside out, so the first sprite visited replaces all four edges through min
    // and max.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // A lambda has no name for itself, so it is handed in as self to walk the tree. The scale is
    // passed by value: what one child multiplies in does not reach its siblings.
    auto visit = [&](auto& self, engine::GameObject& o, float scale) -> void {
        if (!o.activeSelf() || o.destroyed()) return;
        // Only the x scale is carried down, so both extents of a sprite are taken to scale alike.
        scale *= o.localScale.x;
        if (auto* r = o.GetComponent<engine::SpriteRenderer>();
            r && r->visible && !r->sprite.empty()) {
            const engine::Vec3 c = o.position();
            // Half extents in world units: a sprite 2 wide under a total scale of 0.5 gives hw =
            // 0.5. Rotation is not taken into account.
            const float hw = r->size.x * scale / 2, hh = r->size.y * scale / 2;
            // Two opposite corners are enough for an unrotated sprite. Both go into min and max
            // below, so the result does not depend on which one the camera maps to the left or the
            // top.
            const engine::Vec2 a = cam->WorldToScreenPoint({c.x - hw, c.y + hh, 0});
            const engine::Vec2 b = cam->WorldToScreenPoint({c.x + hw, c.y - hh, 0});
            left = std::min({left, a.x, b.x});
            right = std::max({right, a.x, b.x});
            top = std::min({top, a.y, b.y});
            bottom = std::max({bottom, a.y, b.y});
        }
        for (auto& child : o.children()) self(self, *child, scale);
    };
    // The walk multiplies in the field's own scale and those below it, so the parent's has to be
    // supplied here. Scales further up are not included.
    visit(visit, field, field.parent() ? field.parent()->localScale.x : 1.f);
    return {left, top, right - left, bottom - top};
}

// Strict comparisons let edges touch: a board ending at y = 860 and a bar starting at 860 do not
// overlap, as 860 < 860 is false.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string Describe(const engine::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.w) +
           "x" + std::to_string(r.h) + ")";
}

}  // namespace

TEST(HudBoardFit, EveryShippedBoardShowsWholeBetweenTheBars) {
    // Three tall screens and two wide ones, in pixels.
    const ScreenSize sizes[] = {{540, 960}, {720, 1280}, {1080, 2340}, {960, 600}, {1280, 720}};
    for (const ScreenSize& size : sizes) {
        // Each size gets a fresh fixture, and the size is set before a level starts so that the
        // level opens on it.
        GameFixture g;
        engine::World& w = g.world();
        w.screenWidth = size.w;
        w.screenHeight = size.h;
        const int last = g.lm().lastLevelIndex;
        // With a low last index the loop below would check few levels or none and still pass.
        ASSERT_GE(last, 40);
        for (int level = 1; level <= last; ++level) {
            const std::string where = std::to_string(size.w) + "x" + std::to_string(size.h) +
                                      " level " + std::to_string(level);
            ASSERT_TRUE(g.StartLevel(level)) << where;
            const engine::Rect board = BoardOnScreen(w, *g.lm().GameField);
            EXPECT_GE(board.x, 0) << where;
            EXPECT_GE(board.y, 0) << where;
            EXPECT_LE(board.x + board.w, static_cast<float>(size.w)) << where;
            EXPECT_LE(board.y + board.h, static_cast<float>(size.h)) << where;
            // The bars: each panel of the display and the boost bar.
            engine::GameObject* canvas = g.lm().Level->Find("Canvas");
            std::vector<engine::GameObject*> bars{canvas->Find("Boosts")};
            for (auto& panel : canvas->Find("Hud")->children()) bars.push_back(panel.get());
            // The board must keep clear of the visible bars only; a hidden one takes no room. The
            // boost bar is added by hand because it sits beside Hud on the canvas, not among its
            // children.
            for (engine::GameObject* bar : bars) {
                if (!bar->activeSelf()) continue;
                const engine::Rect r = bar->GetComponent<engine::UIRect>()->ScreenRect();
                EXPECT_FALSE(Overlap(board, r))
                    << where << ": the board " << Describe(board) << " runs under " << bar->name()
                    << " " << Describe(r);
            }
            // Back to the map, so the next level starts from there and not from a level in play.
            g.lm().SetGameStatus(GameState::Map);
        }
    }
}

TEST(HudBoardFit, TheCameraOnlyGrowsWhereTheBoardWouldNotFit) {
    // A small board keeps the usual view; a 9x9 board on a 9:16 screen needs a wider one.
    GameFixture g;
    ASSERT_TRUE(g.StartLevel(1));  // 7x7
    EXPECT_FLOAT_EQ(engine::MainCamera(g.world())->orthographicSize,
                    static_cast<float>(LevelManager::LevelCameraHalfHeight(540, 960)));
    g.lm().SetGameStatus(GameState::Map);
    ASSERT_TRUE(g.StartLevel(7));  // 9x9
    // Only growth is asked for, not an amount; the first test checks that the wider view is wide
    // enough.
    EXPECT_GT(engine::MainCamera(g.world())->orthographicSize,
              static_cast<float>(LevelManager::LevelCameraHalfHeight(540, 960)));
}

TEST(HudPauseButton, PausesOnlyALevelInPlay) {
    GameFixture g;
    engine::World& w = g.world();
    engine::GameObject* menuPause = w.Find("CanvasGlobal")->Find("MenuPause");
    engine::UIButton* pause =
        g.lm().Level->Find("Canvas/Hud/Pause")->GetComponent<engine::UIButton>();
    ASSERT_TRUE(pause);

    // Click() is called directly, without a pointer over the button, so it is the button's own
    // handling that has to turn the press down.
    pause->Click();  // on the map
    EXPECT_FALSE(menuPause->activeSelf());
    // The level is loaded and its status set by hand, to stop at the goal panel instead of running
    // on into play as StartLevel does.
    g.world().prefs().SetInt("OpenLevel", 1);
    g.lm().LoadLevel();
    g.lm().SetGameStatus(GameState::PrepareGame);  // the goal panel is up
    pause->Click();
    EXPECT_FALSE(menuPause->activeSelf());
    g.lm().SetGameStatus(GameState::Map);

    ASSERT_TRUE(g.StartLevel(1));
    // A real tap on the button.
    const engine::Rect r = pause->gameObject().GetComponent<engine::UIRect>()->ScreenRect();
    // The centre of the button: x = 400 with a width of 80 gives 440.
    const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // Press and release each get a frame of their own, so the input is seen going down and then
    // up.
    w.input().PressPointer(at);
    g.Frames(1);
    w.input().ReleasePointer(at);
    g.Frames(1);
    EXPECT_TRUE(menuPause->activeSelf());
}
