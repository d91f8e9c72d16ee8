// The scheduler skips a pass when nothing can resume in it (no routine waits for a fixed step,
// or only for seconds that have not passed), and recycles routine states per thread. Resumes must
// still come in the order the routines started, on the same frame and step as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/headless.h"
#include "engine/world.h"

using namespace engine;

namespace {

struct Host : Component {};

struct Entry {
    std::string who;
    uint64_t frame;
    uint64_t step;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << e.who << "@" << e.frame << "/" << e.step;
}

Routine StepsAfterSeconds(World* w, std::vector<Entry>* log, std::string who, double seconds,
                          int steps) {
    co_await WaitSeconds(seconds);
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep();
        log->push_back({who, w->time().frame, w->time().fixedStep});
    }
}

Routine Steps(World* w, std::vector<Entry>* log, std::string who, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep();
        log->push_back({who, w->time().frame, w->time().fixedStep});
    }
}

Routine SecondsThenFrame(World* w, std::vector<Entry>* log, std::string who, double seconds) {
    co_await WaitSeconds(seconds);
    log->push_back({who, w->time().frame, w->time().fixedStep});
    co_await NextFrame();
    log->push_back({who + "+1", w->time().frame, w->time().fixedStep});
}

Routine UntilFlag(World* w, std::vector<Entry>* log, const bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    log->push_back({"until", w->time().frame, w->time().fixedStep});
}

Routine Forever() {
    for (;;) co_await NextFrame();
}

}  // namespace

TEST(ResumeOrder, AFixedStepWaitBegunLateStillResumesInStartOrder) {
    World w;
    auto* host = w.Create("o")->AddComponent<Host>();
    std::vector<Entry> log;
    // "first" starts first but begins its step waits in a frame, after "second" began its own.
    host->StartRoutine(StepsAfterSeconds(&w, &log, "first", 0.05, 2));
    host->StartRoutine(Steps(&w, &log, "second", 8));
    StepFrames(w, 12);
    std::vector<Entry> firstSteps, secondSteps;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].who != "first") continue;
        // In a step where both resume, the one that started first comes first.
        ASSERT_LT(i + 1, log.size());
        EXPECT_EQ(log[i + 1].who, "second");
        EXPECT_EQ(log[i + 1].step, log[i].step);
        firstSteps.push_back(log[i]);
    }
    ASSERT_EQ(firstSteps.size(), 2u);
    EXPECT_EQ(firstSteps[1].step, firstSteps[0].step + 1);
    for (const Entry& e : log)
        if (e.who == "second") secondSteps.push_back(e);
    ASSERT_EQ(secondSteps.size(), 8u);
    for (size_t i = 0; i < secondSteps.size(); ++i) EXPECT_EQ(secondSteps[i].step, i + 1);
}

TEST(ResumeOrder, SecondWaitsResumeOnTheFrameTheyAreDueWhateverElseWaits) {
    World w;
    auto* host = w.Create("o")->AddComponent<Host>();
    std::vector<Entry> log;
    bool flag = false;
    host->StartRoutine(SecondsThenFrame(&w, &log, "long", 0.5));
    StepFrames(w, 3);
    // A shorter wait begun later is due before the one already waiting.
    host->StartRoutine(SecondsThenFrame(&w, &log, "short", 0.1));
    host->StartRoutine(UntilFlag(&w, &log, &flag));
    StepFrames(w, 10);
    flag = true;
    StepFrames(w, 30);
    // Frame f is at f/60 s after floor(f * 5/6) steps of 0.02 s.
    const std::vector<Entry> expected = {{"short", 9, 7},
                                         {"short+1", 10, 8},
                                         {"until", 14, 11},
                                         {"long", 30, 25},
                                         {"long+1", 31, 25}};
    EXPECT_EQ(log, expected);
}

TEST(ResumeOrder, AHandleOfAnEndedRoutineNeverReachesTheOneThatReusesItsState) {
    World w;
    auto* host = w.Create("o")->AddComponent<Host>();
    RoutineHandle old = host->StartRoutine(Forever());
    ASSERT_TRUE(old.Running());
    host->StopRoutine(old);
    StepFrames(w, 2);  // the ended routine is let go
    std::vector<RoutineHandle> fresh;
    for (int i = 0; i < 4; ++i) fresh.push_back(host->StartRoutine(Forever()));
    EXPECT_FALSE(old.Running());
    host->StopRoutine(old);
    StepFrames(w, 1);
    for (const RoutineHandle& h : fresh) EXPECT_TRUE(h.Running());
    EXPECT_EQ(w.scheduler().Count(), 4u);
}

TEST(ResumeOrder, StepWaitersOfTwoWorldsOnOneThreadStayApart) {
    std::vector<Entry> logA, logB;
    World a;
    auto* hostA = a.Create("a")->AddComponent<Host>();
    World b;
    auto* hostB = b.Create("b")->AddComponent<Host>();
    RoutineHandle stopped = hostB->StartRoutine(Steps(&b, &logB, "x", 100));
    hostB->StartRoutine(Steps(&b, &logB, "y", 100));
    StepFrames(b, 2);
    hostB->StopRoutine(stopped);
    b.SetTimeScale(0);
    StepFrames(b, 1);  // no step: the stopped routine's state is let go
    hostA->StartRoutine(Steps(&a, &logA, "a", 3));  // and may now serve world a
    b.SetTimeScale(1);
    StepFrames(b, 3);
    EXPECT_TRUE(logA.empty());  // world a has not stepped
    StepFrames(a, 4);           // three steps
    ASSERT_EQ(logA.size(), 3u);
    for (size_t i = 0; i < logA.size(); ++i)
        EXPECT_EQ(logA[i], (Entry{"a", i + 1, i + 1}));  // steps come before the frame count moves
    for (const Entry& e : logB) EXPECT_NE(e.who, "a");
}

namespace {

// Notes when the routine's frame is let go, so that the order of stops can be seen.
struct Farewell {
    std::vector<std::string>* log;
    std::string who;
    ~Farewell() { log->push_back(who); }
};

Routine StepsUntilStopped(std::vector<std::string>* log, std::string who) {
    Farewell farewell{log, std::move(who)};
    for (;;) co_await NextFixedStep();
}

Routine EndsAtOnce(std::vector<std::string>* log, std::string who) {
    Farewell farewell{log, std::move(who)};
    co_return;
}

// Starts "spawned" from inside a step pass, on its second step.
Routine StepsAndSpawns(World* w, std::vector<Entry>* log, Host* host, int steps) {
    for (int i = 0; i < steps; ++i) {
        co_await NextFixedStep();
        log->push_back({"spawner", w->time().frame, w->time().fixedStep});
        if (i == 1) host->StartRoutine(Steps(w, log, "spawned", 2));
    }
}

}  // namespace

TEST(ResumeOrder, StepWaitersResumeInStartOrderThroughStopsReusesAndLateStarts) {
    World w;
    auto* host = w.Create("o")->AddComponent<Host>();
    std::vector<Entry> log;
    // Each step resumes its waiters in the order they started, wherever they joined the wait.
    host->StartRoutine(StepsAfterSeconds(&w, &log, "late", 0.07, 3));
    RoutineHandle stopped = host->StartRoutine(Steps(&w, &log, "stopped", 100));
    host->StartRoutine(StepsAndSpawns(&w, &log, host, 4));
    host->StartRoutine(Steps(&w, &log, "steady", 6));
    StepFrames(w, 2);  // step 1
    host->StopRoutine(stopped);
    StepFrames(w, 1);  // step 2, which starts "spawned"; the stopped routine's state is let go...
    host->StartRoutine(Steps(&w, &log, "reused", 2));  // ...and may serve this one
    StepFrames(w, 6);  // steps 3 to 7; "late" begins its step waits after step 4
    const std::vector<Entry> expected = {
        {"stopped", 1, 1}, {"spawner", 1, 1}, {"steady", 1, 1},                     //
        {"spawner", 2, 2}, {"steady", 2, 2},                                        //
        {"spawner", 3, 3}, {"steady", 3, 3},  {"spawned", 3, 3}, {"reused", 3, 3},  //
        {"spawner", 4, 4}, {"steady", 4, 4},  {"spawned", 4, 4}, {"reused", 4, 4},  //
        {"late", 5, 5},    {"steady", 5, 5},                                        //
        {"late", 7, 6},    {"steady", 7, 6},                                        //
        {"late", 8, 7}};
    EXPECT_EQ(log, expected);
}

TEST(ResumeOrder, AnOwnerThatEndsStopsItsOwnRoutinesInStartOrderAndNoOthers) {
    World w;
    auto* a = w.Create("a")->AddComponent<Host>();
    auto* b = w.Create("b")->AddComponent<Host>();
    std::vector<std::string> log;
    a->StartRoutine(StepsUntilStopped(&log, "a1"));
    b->StartRoutine(StepsUntilStopped(&log, "b1"));
    a->StartRoutine(EndsAtOnce(&log, "a2"));
    a->StartRoutine(StepsUntilStopped(&log, "a3"));
    RoutineHandle b2 = b->StartRoutine(StepsUntilStopped(&log, "b2"));
    a->StartRoutine(StepsUntilStopped(&log, "a4"));
    StepFrames(w, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
    a->gameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "a1", "a3", "a4"}));
    EXPECT_TRUE(b2.Running());
    EXPECT_EQ(w.scheduler().Count(), 2u);
    b->StopAllRoutines();
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "a1", "a3", "a4", "b1", "b2"}));
    EXPECT_EQ(w.scheduler().Count(), 0u);
}
