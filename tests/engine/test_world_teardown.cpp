// What goes away with a world or a scene: every component that woke hears OnDestroy, so that
// per-thread state a component registered (the scene's mini map) does not outlive it.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/headless_game.h"
#include "engine/world.h"
#include "player/mini_map.h"

using namespace engine;

namespace {

struct Hooks : Component {
    Hooks(std::vector<std::string>& l, std::string n) : log(&l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
    void Awake() override { log->push_back("awake " + name); }
    void OnDestroy() override { log->push_back("destroy " + name); }
};

void AddHooks(GameObject* o, std::vector<std::string>& log, const char* name) {
    o->AddComponent<Hooks>(log, name);
}

TEST(WorldTeardown, DestroyingAWorldRunsOnDestroyOfEveryWokenComponent) {
    std::vector<std::string> log;
    {
        World w;
        GameObject* root = w.Create("root");
        GameObject* child = w.Create("child", root);
        GameObject* sleeper = w.Create("sleeper", root);
        sleeper->SetActive(false);
        // One on an inactive object never wakes, so it has nothing to undo.
        AddHooks(root, log, "root");
        AddHooks(child, log, "child");
        AddHooks(sleeper, log, "sleeper");
        w.Step(1.0 / 60);
        log.clear();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroy root", "destroy child"}));
}

TEST(WorldTeardown, UnloadingASceneRunsOnDestroyOfItsObjectsOnly) {
    std::vector<std::string> log;
    World w;
    w.RegisterScene("a", 0, [&](World& world) {
        AddHooks(world.Create("scene object"), log, "scene");
        GameObject* kept = world.Create("kept");
        kept->dontDestroyOnLoad = true;
        AddHooks(kept, log, "kept");
    });
    w.RegisterScene("b", 1, [](World&) {});
    ASSERT_TRUE(w.LoadSceneNow("a"));
    EXPECT_EQ(log, (std::vector<std::string>{"awake scene", "awake kept"}));
    log.clear();
    ASSERT_TRUE(w.LoadSceneNow("b"));
    EXPECT_EQ(log, (std::vector<std::string>{"destroy scene"}));
}

// The simulator plays many games one after another on a thread: each game's scene must have its
// own mini map, not lose it to the instance left by the game before.
TEST(WorldTeardown, EachGameOnAThreadKeepsItsMiniMap) {
    for (int game = 0; game < 3; ++game) {
        gemfall::app::HeadlessGame g(static_cast<uint64_t>(game + 1));
        GameObject* canvas = g.world().Find("CanvasGlobal");
        ASSERT_NE(canvas, nullptr);
        GameObject* popup = canvas->Find("MiniMap");
        ASSERT_NE(popup, nullptr) << "game " << game;
        EXPECT_FALSE(popup->destroyed()) << "game " << game;
        auto* mini = popup->GetComponent<gemfall::MiniMap>();
        ASSERT_NE(mini, nullptr);
        EXPECT_EQ(gemfall::MiniMap::Instance(), mini) << "game " << game;
    }
    EXPECT_EQ(gemfall::MiniMap::Instance(), nullptr);
}

TEST(WorldTeardown, ReloadingTheGameSceneGivesItsNewMiniMap) {
    gemfall::app::HeadlessGame g(7);
    ASSERT_TRUE(g.world().LoadSceneNow("game"));
    GameObject* popup = g.world().Find("CanvasGlobal")->Find("MiniMap");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gemfall::MiniMap::Instance(), popup->GetComponent<gemfall::MiniMap>());
}

}  // namespace
