// The animator's state machine: triggers, booleans and integers choose the clip, a clip's end can
// leave its state, events fire when the clip's time crosses them, and parameters set before the
// controller is known still count.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/headless/headless.h"
#include "engine/sprite.h"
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

// Names of one length that share their first and last letters are still different parameters.
TEST_F(AnimatorTest, NamesAlikeAtBothEndsAreToldApart) {
    const std::vector<std::string> names = {
        "a",
        "b",
        "ab",
        "abc",
        "abd",
        "abcd",
        "abxd",
        "xbcd",
        "stop",
        "stoq",
        "abcdefg",
        "abcXefg",
        "Xbcdefg",
        "abcdefgh",
        "abcdefgX",
        "Xbcdefgh",
        "disAppear",
        "disAppeaR",
        "disXppear",
        "Yesterday, etc",
        "Yesterday, ets",
        "0123456789abcdef",
        "0123456789abcdeF",
        "0123456789aXcdef",
        "0123456789abcdefg",
        "0123456789abcdefG",
    };
    auto c = std::make_shared<AnimatorController>();
    c->AddState(MakeClip("rest", 0));
    c->AddState(MakeClip("on", 0));
    c->defaultState = "rest";
    for (const std::string& n : names)
        c->transitions.push_back({"rest", "on", {{Condition::IntEquals, n, -1}}, false});
    GameObject* o = w.Create("o");
    anim = o->AddComponent<Animator>();
    anim->controller = c;
    Frames(1);
    for (size_t i = 0; i < names.size(); ++i) anim->SetInteger(names[i], static_cast<int>(i) + 1);
    anim->SetInteger("abce", 99);  // named by no condition
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(anim->GetInteger(names[i]), static_cast<int>(i) + 1) << names[i];
    EXPECT_EQ(anim->GetInteger("abce"), 99);
    EXPECT_EQ(anim->GetInteger("abcf"), 0);
    Frames(1);
    EXPECT_EQ(anim->currentState(), "rest");  // no value is -1
}

// A clip that has ended leaves by the first of its state's edges that holds, the edge waiting
// only for the end included, drawn or not.
TEST_F(AnimatorTest, AnEndedClipLeavesByTheFirstEdgeThatHolds) {
    auto c = std::make_shared<AnimatorController>();
    for (const char* s : {"rest", "a", "b"}) c->AddState(MakeClip(s, 0));
    auto flash = MakeClip("flash", 0);  // over as soon as it starts
    flash->curves.push_back(MakeCurve(Channel::ScaleX, {{0, 0}, {0.1f, 1}}, true));
    c->AddState(flash);
    c->AddState(MakeClip("counted", 0));
    c->defaultState = "rest";
    c->transitions.push_back({"rest", "flash", {{Condition::Trigger, "go", 1}}, false});
    c->transitions.push_back({"rest", "counted", {{Condition::Trigger, "count", 1}}, false});
    c->transitions.push_back({"flash", "a", {{Condition::Trigger, "t1", 1}}, false});
    c->transitions.push_back({"flash", "rest", {}, true});
    c->transitions.push_back({"flash", "b", {{Condition::Trigger, "t2", 1}}, false});
    c->transitions.push_back({"counted", "b", {{Condition::IntEquals, "n", 3}}, false});
    c->transitions.push_back({"counted", "a", {}, true});
    struct Case {
        const char* start;
        const char* trigger;
        int n;
        const char* state;
    } cases[] = {
        {"go", nullptr, 0, "rest"}, {"go", "t1", 0, "a"},       {"go", "t2", 0, "rest"},
        {"count", nullptr, 3, "b"}, {"count", nullptr, 0, "a"}, {"count", "t1", 0, "a"},
    };
    for (bool drawing : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message()
                         << drawing << k.start << (k.trigger ? k.trigger : "") << k.n);
            w.drawing = drawing;
            GameObject* o = w.Create("o");
            Animator* a = o->AddComponent<Animator>();
            a->controller = c;
            Frames(1);
            a->SetInteger("n", k.n);
            a->SetTrigger(k.start);
            if (k.trigger) a->SetTrigger(k.trigger);
            Frames(1);
            EXPECT_EQ(a->currentState(), k.state);
            w.Destroy(o);
        }
}

// Whether the frames between are shown or not, a clip ends on its curves sampled at its end:
// a key at the very end, a last key before it and one after it.
TEST_F(AnimatorTest, AClipEndsOnItsCurvesSampledAtItsEnd) {
    auto clip = MakeClip("land", 0.1f);
    clip->curves.push_back(
        MakeCurve(Channel::ScaleX, {{0, 0}, {0.03f, 0.3f}, {0.1f, -0.2f}}, true));
    clip->curves.push_back(MakeCurve(Channel::ScaleY, {{0, 1}, {0.04f, 2.5f}}));
    clip->curves.push_back(MakeCurve(Channel::Rotation, {{0, 0}, {0.07f, 13}, {0.1f, 45}}, true));
    clip->curves.push_back(MakeCurve(Channel::Alpha, {{0, 1}, {0.07f, 0.3f}, {0.2f, 0.9f}}));
    clip->events.push_back({0.05f, "Half"});  // not only a look: its frames are played
    auto c = std::make_shared<AnimatorController>();
    c->AddState(MakeClip("rest", 0));
    c->AddState(clip);
    c->defaultState = "rest";
    c->transitions.push_back({"rest", "land", {{Condition::Trigger, "go", 1}}, false});
    const float end = clip->length;
    for (bool drawing : {false, true})
        for (bool ownClip : {false, true}) {
            SCOPED_TRACE(testing::Message() << drawing << ownClip);
            w.drawing = drawing;
            GameObject* o = w.Create("o");
            o->AddComponent<Listener>()->log = &log;
            auto* sprite = o->AddComponent<SpriteRenderer>();
            o->localScale = Vec3(1.3f, 0.7f, 1);
            o->localRotation = 10;
            Animator* a = o->AddComponent<Animator>();
            a->controller = c;
            Frames(1);
            if (ownClip)
                a->PlayClip(clip);
            else
                a->SetTrigger("go");
            Frames(10);
            EXPECT_EQ(o->localScale.x, 1.3f + clip->curves[0].Sample(end));
            EXPECT_EQ(o->localScale.y, clip->curves[1].Sample(end) + 0.f);
            EXPECT_EQ(o->localRotation, 10 + clip->curves[2].Sample(end));
            EXPECT_EQ(sprite->color.a, clip->curves[3].Sample(end) + 0.f);
            w.Destroy(o);
        }
    EXPECT_EQ(log.size(), 4u);
}

}  // namespace
