// The animator's state machine: triggers, booleans and integers choose the clip, a clip's end can
// leave its state, events fire when the clip's time crosses them, and parameters set before the
// controller is known still count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/headless/headless.h"
#include "engine/world.h"

using namespace engine;

namespace {

std::shared_ptr<Clip> MakeClip(const std::string& name, float length) {
    auto c = std::make_shared<Clip>();
    c->name = name;
    c->length = length;
    return c;
}

// rest --"go"--> run (0.1 s, event "Half" at 0.05) --end--> rest
// rest --level == 2--> high;  any --"stop"--> rest;  rest --flag--> flagged
std::shared_ptr<AnimatorController> Machine() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState(MakeClip("rest", 0));
    auto run = MakeClip("run", 0.1f);
    run->events.push_back({0.05f, "Half"});
    c->AddState(run);
    c->AddState(MakeClip("high", 0));
    c->AddState(MakeClip("flagged", 0));
    c->defaultState = "rest";
    c->transitions.push_back({"", "rest", {{Condition::Trigger, "stop", 1}}, false});
    c->transitions.push_back({"rest", "run", {{Condition::Trigger, "go", 1}}, false});
    c->transitions.push_back({"run", "rest", {}, true});
    c->transitions.push_back({"rest", "high", {{Condition::IntEquals, "level", 2}}, false});
    c->transitions.push_back({"rest", "flagged", {{Condition::BoolIs, "flag", 1}}, false});
    c->transitions.push_back({"rest", "missing", {{Condition::Trigger, "go", 1}}, false});
    return c;
}

struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    void Awake() override {
        OnMessage("Half", [this] { log->push_back("half"); });
    }
};

struct AnimatorTest : ::testing::Test {
    World w;
    std::vector<std::string> log;
    Animator* anim = nullptr;

    void Make(bool controllerFirst) {
        GameObject* o = w.Create("o");
        o->AddComponent<Listener>()->log = &log;
        anim = o->AddComponent<Animator>();
        if (controllerFirst) anim->controller = Machine();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step(HeadlessBackend::kFrame);
    }
};

TEST_F(AnimatorTest, ATriggerPlaysTheClipWhoseEndReturnsToRest) {
    Make(true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "rest");
    anim->SetTrigger("go");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "run");
    EXPECT_TRUE(log.empty());
    Frames(3);  // 0.05 s into the clip
    EXPECT_EQ(log, std::vector<std::string>{"half"});
    Frames(3);
    EXPECT_EQ(anim->currentState(), "rest");
    EXPECT_FALSE(anim->GetBool("go"));  // the trigger was used up
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(AnimatorTest, IntegersAndBooleansChooseTheirStates) {
    Make(true);
    Frames(1);
    anim->SetInteger("level", 1);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "rest");
    anim->SetInteger("level", 2);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "high");
    EXPECT_EQ(anim->GetInteger("level"), 2);
    anim->SetTrigger("stop");
    anim->SetInteger("level", 0);
    anim->SetBool("flag", true);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "flagged");  // back at rest, then on by the flag
}

TEST_F(AnimatorTest, ParametersSetBeforeTheControllerCount) {
    Make(false);
    anim->SetTrigger("go");
    anim->controller = Machine();
    Frames(2);
    EXPECT_EQ(anim->currentState(), "run");
    // A second controller of the same shape takes the parameters over.
    anim->SetTrigger("stop");
    anim->controller = Machine();
    Frames(1);
    EXPECT_EQ(anim->currentState(), "rest");
}

TEST_F(AnimatorTest, AResetTriggerNoLongerFires) {
    Make(true);
    Frames(1);
    anim->SetTrigger("go");
    anim->ResetTrigger("go");
    Frames(2);
    EXPECT_EQ(anim->currentState(), "rest");
}

// rest --"t" and not flag--> a;  rest --n == 3--> b;  rest --flag and n == 0--> c;
// rest --flag and not flag--> never;  any --"back"--> rest. Triggers, booleans and integers
// tested against 0 or against another number, mixed in one transition.
std::shared_ptr<AnimatorController> Mixed() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* s : {"rest", "a", "b", "c", "never"}) c->AddState(MakeClip(s, 0));
    c->defaultState = "rest";
    c->transitions.push_back(
        {"rest", "a", {{Condition::Trigger, "t", 1}, {Condition::BoolIs, "flag", 0}}, false});
    c->transitions.push_back({"rest", "b", {{Condition::IntEquals, "n", 3}}, false});
    c->transitions.push_back(
        {"rest", "c", {{Condition::BoolIs, "flag", 1}, {Condition::IntEquals, "n", 0}}, false});
    c->transitions.push_back(
        {"rest", "never", {{Condition::BoolIs, "flag", 1}, {Condition::BoolIs, "flag", 0}}, false});
    c->transitions.push_back({"", "rest", {{Condition::Trigger, "back", 1}}, false});
    return c;
}

TEST_F(AnimatorTest, EveryKindOfConditionIsTestedAsWritten) {
    struct Case {
        bool trigger, flag;
        int n;
        const char* state;
        bool triggerLeft;   // a trigger that fired nothing stays set
        const char* again;  // after "back": a used trigger no longer counts
    } cases[] = {
        {true, false, 0, "a", false, "rest"},      {true, true, 0, "c", true, "c"},
        {false, false, 3, "b", false, "b"},        {false, true, 3, "b", false, "b"},
        {false, true, 0, "c", false, "c"},         {false, false, 0, "rest", false, "rest"},
        {false, false, -1, "rest", false, "rest"}, {false, true, 5, "rest", false, "rest"},
        {true, false, 3, "a", false, "b"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.trigger << k.flag << k.n);
        GameObject* o = w.Create("o");
        Animator* a = o->AddComponent<Animator>();
        a->controller = Mixed();
        Frames(1);
        if (k.trigger) a->SetTrigger("t");
        a->SetBool("flag", k.flag);
        a->SetInteger("n", k.n);
        Frames(1);
        EXPECT_EQ(a->currentState(), k.state);
        EXPECT_EQ(a->GetBool("t"), k.triggerLeft);
        EXPECT_EQ(a->GetInteger("n"), k.n);
        // Back to rest, and the values choose again.
        a->SetTrigger("back");
        Frames(1);
        EXPECT_EQ(a->currentState(), k.again);
        w.Destroy(o);
    }
}

TEST_F(AnimatorTest, ValuesOutliveAControllerThatDoesNotNameThem) {
    Make(true);
    Frames(1);
    anim->SetInteger("level", 1);
    anim->SetInteger("other", 7);  // no condition names it
    anim->controller = Mixed();    // names neither
    Frames(1);
    EXPECT_EQ(anim->GetInteger("level"), 1);
    anim->SetInteger("n", 3);
    anim->SetInteger("level", 2);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "b");
    EXPECT_EQ(anim->GetInteger("other"), 7);
    anim->controller = Machine();  // a state it lacks: back at rest by "stop", then on by level
    anim->SetTrigger("stop");
    Frames(1);
    EXPECT_EQ(anim->currentState(), "high");
    EXPECT_EQ(anim->GetInteger("n"), 3);
}

// An event that lies past the end of a resting clip sets a trigger: the transition it asks for
// is taken on the same frame.
TEST_F(AnimatorTest, AnEventOfARestingClipIsSeenOnItsFrame) {
    auto c = Machine();
    auto rest = MakeClip("rest", 0);
    rest->events.push_back({0.01f, "Ping"});
    c->states["rest"] = rest;
    struct Pinger : Component {
        Animator* anim = nullptr;
        void Awake() override {
            OnMessage("Ping", [this] { anim->SetTrigger("go"); });
        }
    };
    GameObject* o = w.Create("o");
    Pinger* p = o->AddComponent<Pinger>();
    anim = o->AddComponent<Animator>();
    p->anim = anim;
    anim->controller = c;
    Frames(1);
    EXPECT_EQ(anim->currentState(), "run");
}

}  // namespace
