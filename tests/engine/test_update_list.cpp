// The world keeps the list of components that get Update while nothing changes who does; any
// change made by an update counts from the next component on, as if each were checked in turn.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Logs its updates and runs the frame's action, if any.
struct Logger : Component {
    std::string label;
    std::vector<std::string>* log = nullptr;
    std::function<void(int frame)> act;
    int frame = 0;
    void Awake() override { SetWantsUpdate(true); }
    void Update() override {
        log->push_back(label + std::to_string(frame));
        if (act) act(frame);
        ++frame;
    }
};

struct Scene {
    World w;
    std::vector<std::string> log;
    std::vector<Logger*> loggers;
    Logger* Add(const std::string& label, GameObject* parent = nullptr) {
        Logger* l = w.Create(label, parent)->AddComponent<Logger>();
        l->label = label;
        l->log = &log;
        loggers.push_back(l);
        return l;
    }
};

}  // namespace

TEST(UpdateList, ChangesMadeByAnUpdateCountAtOnceForTheComponentsAfterIt) {
    Scene s;
    Logger* a = s.Add("a");
    Logger* b = s.Add("b");
    GameObject* holder = s.w.Create("holder");
    Logger* c = s.Add("c", holder);
    Logger* d = s.Add("d");
    a->act = [&](int frame) {
        if (frame == 1) c->SetEnabled(false);      // c misses this frame
        if (frame == 2) c->SetEnabled(true);       // and is back in the same frame
        if (frame == 3) holder->SetActive(false);  // c goes with its parent
        if (frame == 4) holder->SetActive(true);
    };
    d->act = [&](int frame) {
        if (frame == 1) b->SetEnabled(false);  // b is before d: it misses the next frame
        if (frame == 2) b->SetEnabled(true);
    };
    StepFrames(s.w, 5);
    const std::vector<std::string> expected = {"a0", "b0", "c0", "d0",  //
                                               "a1", "b1", "d1",        //
                                               "a2", "c1", "d2",        //
                                               "a3", "b2", "d3",        //
                                               "a4", "b3", "c2", "d4"};
    EXPECT_EQ(s.log, expected);
}

TEST(UpdateList, AComponentMadeOrDestroyedByAnUpdateFollowsTheSameRules) {
    Scene s;
    Logger* a = s.Add("a");
    Logger* b = s.Add("b");
    Logger* late = nullptr;
    a->act = [&](int frame) {
        if (frame == 1) late = s.Add("n");  // updated from the frame after its start
        if (frame == 2) s.w.Destroy(&b->gameObject());
    };
    StepFrames(s.w, 4);
    ASSERT_NE(late, nullptr);
    const std::vector<std::string> expected = {"a0", "b0", "a1", "b1", "a2", "n0", "a3", "n1"};
    EXPECT_EQ(s.log, expected);
}

TEST(UpdateList, ObjectsWithoutUpdatesMadeOrDestroyedByAnUpdateChangeNoTurns) {
    Scene s;
    Logger* a = s.Add("a");
    GameObject* holder = s.w.Create("holder");
    Logger* c = s.Add("c", holder);
    s.Add("d");
    GameObject* plain = s.w.Create("plain", holder);
    plain->AddComponent<Component>();
    GameObject* made = nullptr;
    a->act = [&](int frame) {
        if (frame == 1) made = s.w.Create("made", holder);  // no components, no updates
        if (frame == 2) s.w.Destroy(plain);                 // never updated
        if (frame == 3) c->SetEnabled(false);               // still seen at once
    };
    StepFrames(s.w, 5);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->activeInHierarchy());
    const std::vector<std::string> expected = {"a0", "c0", "d0", "a1", "c1", "d1", "a2",
                                               "c2", "d2", "a3", "d3", "a4", "d4"};
    EXPECT_EQ(s.log, expected);
}
