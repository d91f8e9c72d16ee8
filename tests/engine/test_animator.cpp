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

}  // namespace
