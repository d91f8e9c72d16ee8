// Timed routines: scaled waits, a frozen clock, the order of fixed steps, and routines ending with
// the object that owns them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Logs its fixed steps and frames when given a log.
struct Recorder : Component {
    // The log has to arrive through the constructor, because Awake decides from it which callbacks
    // to ask for.
    explicit Recorder(std::vector<std::string>* l = nullptr) : log(l) {}
    std::vector<std::string>* log;
    void Awake() override {
        // FixedUpdate and Update use log without a check, so a recorder without one must not ask
        // to be called.
        SetWantsFixedUpdate(log != nullptr);
        SetWantsUpdate(log != nullptr);
    }
    void FixedUpdate() override { log->push_back("fixed"); }
    void Update() override { log->push_back("update"); }
};

// The pointers are copied into the routine, but what they point to must live until it has ended.
Routine WaitThenMark(double seconds, double* markedAt, World* w) {
    co_await WaitSeconds(seconds);
    *markedAt = w->time().time;
}

// Has no end of its own; it stops only from outside, through its owner or its world.
Routine CountFrames(int* frames) {
    for (;;) {
        co_await NextFrame();
        ++*frames;
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitSeconds(0.1);
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // Child runs at once up to its first wait. Parent stays suspended until Child has ended, about
    // 0.1 s of game time later.
    co_await Child(log);
    log->push_back("parent after child");
}

}  // namespace

TEST(Routines, SecondWaitsFollowTheScaledClock) {
    World w;
    auto* c = w.Create("o")->AddComponent<Recorder>();
    double at = -1;
    c->StartRoutine(WaitThenMark(0.5, &at, &w));
    w.SetTimeScale(0.5);
    RunFor(w, 0.49);  // scaled: ~0.25 s of game time passed over ~0.5 s of frames
    EXPECT_LT(at, 0);
    // At half speed 35 frames add 35/60 * 0.5, about 0.29 s, to the 0.25 s already passed, which
    // takes the clock beyond 0.5.
    StepFrames(w, 35);
    EXPECT_GE(at, 0.5 - 1e-6);
    // The routine must resume on the first frame at which it is due, so it is late by less than
    // one frame.
    EXPECT_LT(at, 0.5 + 1.0 / 60);
}

TEST(Routines, TimeScaleZeroFreezesSecondsAndStepsButNotFrames) {
    World w;
    auto* c = w.Create("o")->AddComponent<Recorder>();
    double at = -1;
    int frames = 0;
    c->StartRoutine(WaitThenMark(0.1, &at, &w));
    c->StartRoutine(CountFrames(&frames));
    w.SetTimeScale(0);
    StepFrames(w, 30);
    EXPECT_EQ(frames, 30);
    EXPECT_LT(at, 0);
    EXPECT_EQ(w.time().fixedStep, 0u);
    EXPECT_DOUBLE_EQ(w.time().time, 0);
    w.SetTimeScale(1);
    // Seven frames are 7/60, about 0.117 s, just enough for the full 0.1 s wait. The frozen frames
    // counted for nothing.
    StepFrames(w, 7);
    EXPECT_GE(at, 0.1 - 1e-6);
    EXPECT_GT(w.time().fixedStep, 0u);
}

TEST(Routines, FixedStepsRunBeforeTheFrameAtFiftyPerSecond) {
    World w;
    std::vector<std::string> log;
    w.Create("o")->AddComponent<Recorder>(&log);
    RunFor(w, 1.0);
    // One step of tolerance, since the last one may fall on either side of the end when frame
    // times are added up.
    EXPECT_NEAR(std::count(log.begin(), log.end(), std::string("fixed")), 50, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string("update")), 60);
    // In a frame that owes a step the step comes before the frame's update.
    auto firstFixed = std::find(log.begin(), log.end(), std::string("fixed"));
    ASSERT_NE(firstFixed, log.end());
    EXPECT_EQ(*(firstFixed + 1), "update");
}

TEST(Routines, AwaitedRoutineRunsToItsEndInsideTheCaller) {
    World w;
    std::vector<std::string> log;
    auto* c = w.Create("o")->AddComponent<Recorder>();
    auto h = c->StartRoutine(Parent(&log));
    // StartRoutine already runs the body up to the first wait, before a frame has passed.
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_TRUE(h.Running());
    RunFor(w, 0.2);
    EXPECT_EQ(log.back(), "parent after child");
    EXPECT_FALSE(h.Running());
}

TEST(Routines, EndWithTheirOwnerDeactivatedOrDestroyed) {
    World w;
    int framesA = 0, framesB = 0;
    auto* a = w.Create("a")->AddComponent<Recorder>();
    auto* bObj = w.Create("b");
    auto* b = bObj->AddComponent<Recorder>();
    auto ha = a->StartRoutine(CountFrames(&framesA));
    auto hb = b->StartRoutine(CountFrames(&framesB));
    StepFrames(w, 3);
    a->gameObject().SetActive(false);
    w.Destroy(bObj);
    // Both handles report the end immediately, without waiting for the next frame.
    EXPECT_FALSE(ha.Running());
    EXPECT_FALSE(hb.Running());
    StepFrames(w, 3);
    EXPECT_EQ(framesA, 3);
    EXPECT_EQ(framesB, 3);
    // An inactive object starts no routines.
    EXPECT_FALSE(a->StartRoutine(CountFrames(&framesA)).Running());
}

TEST(Routines, ARoutineThatDestroysItsOwnObjectStopsAtItsNextWait) {
    World w;
    auto* o = w.Create("o");
    auto* c = o->AddComponent<Recorder>();
    int after = 0;
    // The lambda takes parameters instead of captures: parameters are copied into the coroutine,
    // while captures stay in the lambda object and could be gone when it resumes.
    auto body = [](World* w, GameObject* o, int* after) -> Routine {
        co_await NextFrame();
        w->Destroy(o);
        ++*after;  // the object's memory is still there for the rest of this step
        co_await NextFrame();
        ++*after;
    };
    c->StartRoutine(body(&w, o, &after));
    StepFrames(w, 5);
    // The line after Destroy still ran, giving 1. The second wait was not resumed, or this would
    // be 2.
    EXPECT_EQ(after, 1);
    EXPECT_EQ(w.roots().size(), 0u);
}
