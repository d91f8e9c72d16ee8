// Lookups that the engine answers from memory: components by type, children by path and activity
// in the hierarchy. Each must follow every change of the objects it answers about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/parse.h"
#include "engine/world.h"

using namespace engine;

namespace {

// Puts the same question to a World before and after a change, so that a remembered answer gone
// stale shows up as a wrong pointer or flag. The component types differ in where their Component
// part lies, because a lookup has to return a pointer adjusted to the type asked for. The routine
// tests start endless coroutines and count how many have been torn down. ParseInt is tested at the
// end from a table, without a World.
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// A component whose Component part does not start the object.
struct Record {
    virtual ~Record() = default;
    int value = 7;
};
// Record is the first base, so a pointer to the Component part and a pointer to the whole object
// differ.
struct WithRecord : Record, Component {};

// An interface beside the Component part: found by a cross cast at an offset from it.
struct Interface {
    virtual ~Interface() = default;
    int mark = 5;
};
struct Tool : Component, Interface {};

// Counts its routines' ends.
struct Owner : Component {};
// Never returns, so its frame is destroyed only from outside, and that runs ~Mark and adds one to
// the counter. The counter must outlive the routine. The tests expect a count right after
// StartRoutine and a stop with no Step between, which needs the body to have reached its first
// co_await by then, since mark does not exist earlier.
Routine Forever(int* ended) {
    struct Mark {
        int* n;
        ~Mark() { ++*n; }
    } mark{ended};
    for (;;) co_await NextFrame();
}

TEST(ComponentLookup, FindsTheFirstOfAKindOnEveryObjectAlike) {
    World w;
    GameObject* a = w.Create("a");
    GameObject* b = w.Create("b");
    Other* otherA = a->AddComponent<Other>();
    Derived* derivedA = a->AddComponent<Derived>();
    Base* baseB = b->AddComponent<Base>();
    Derived* derivedB = b->AddComponent<Derived>();
    for (int pass = 0; pass < 2; ++pass) {  // the second pass is answered from memory
        // A Derived also answers for Base. On a it is the only match, while on b a plain Base was
        // added before it and wins, so the answer for one object cannot be reused for the other.
        EXPECT_EQ(a->GetComponent<Base>(), derivedA);
        EXPECT_EQ(a->GetComponent<Derived>(), derivedA);
        EXPECT_EQ(a->GetComponent<Other>(), otherA);
        EXPECT_EQ(b->GetComponent<Base>(), baseB);
        EXPECT_EQ(b->GetComponent<Derived>(), derivedB);
        EXPECT_EQ(b->GetComponent<Other>(), nullptr);
        EXPECT_EQ(b->GetComponent<WithRecord>(), nullptr);
    }
    // The lookups above found no Other on b; adding one must overturn that remembered miss.
    Other* otherB = b->AddComponent<Other>();
    EXPECT_EQ(b->GetComponent<Other>(), otherB);
}

TEST(ComponentLookup, KeepsTheOffsetOfABaseThatIsNotFirst) {
    World w;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = w.Create("o");
        WithRecord* c = o->AddComponent<WithRecord>();
        ASSERT_EQ(o->GetComponent<WithRecord>(), c);
        // A pointer with the wrong offset would read some other part of the object instead of the
        // 7.
        EXPECT_EQ(o->GetComponent<WithRecord>()->value, 7);
        std::vector<WithRecord*> all;
        // The object itself is searched too: it has no children, yet one component is found.
        o->GetComponentsInChildren(all);
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0], c);
    }
}

TEST(ComponentLookup, FindsAnInterfaceBesideTheComponentAtItsOffset) {
    World w;
    GameObject* plain = w.Create("plain");
    plain->AddComponent<Other>();
    for (int i = 0; i < 3; ++i) {  // the later ones are answered from memory
        GameObject* o = w.Create("o");
        o->AddComponent<Other>();
        Tool* t = o->AddComponent<Tool>();
        Interface* found = o->GetComponent<Interface>();
        ASSERT_EQ(found, static_cast<Interface*>(t));
        EXPECT_EQ(found->mark, 5);
        // Asked after each hit on a Tool, so that what was learned from o does not leak to an
        // object holding only an Other.
        EXPECT_EQ(plain->GetComponent<Interface>(), nullptr);
    }
}

TEST(PathLookup, FollowsRenamesMovesAndDestroys) {
    World w;
    GameObject* root = w.Create("root");
    GameObject* panel = w.Create("Panel", root);
    GameObject* check = w.Create("Check", panel);
    EXPECT_EQ(root->Find("Panel/Check"), check);
    // Repeated on purpose: the second call may be answered from memory and must agree with the
    // first.
    EXPECT_EQ(root->Find("Panel/Check"), check);
    EXPECT_EQ(root->Find("Panel/Plus"), nullptr);

    GameObject* plus = w.Create("Plus", panel);
    EXPECT_EQ(root->Find("Panel/Plus"), plus);  // a child made after a miss

    check->SetName("Tick");
    EXPECT_EQ(root->Find("Panel/Check"), nullptr);
    EXPECT_EQ(root->Find("Panel/Tick"), check);

    // The object keeps its name and only its parent changes, so the old path must fail and the
    // shorter one succeed.
    check->SetParent(root);
    EXPECT_EQ(root->Find("Panel/Tick"), nullptr);
    EXPECT_EQ(root->Find("Tick"), check);

    w.Destroy(plus);
    // No Step has run since Destroy: a destroyed object is out of reach of lookups at once, and a
    // new one of the same name can take its path.
    EXPECT_EQ(root->Find("Panel/Plus"), nullptr);
    GameObject* again = w.Create("Plus", panel);
    EXPECT_EQ(root->Find("Panel/Plus"), again);

    // The same text from another buffer, and a path longer than what is remembered.
    const std::string path = std::string("Panel/") + "Plus";
    EXPECT_EQ(root->Find(path), again);
    GameObject* deep = again;
    std::string longPath = "Panel/Plus";
    // Eight levels are added, "/Level0" to "/Level7", which makes a path of ten names and 66
    // characters.
    for (int i = 0; i < 8; ++i) {
        deep = w.Create("Level" + std::to_string(i), deep);
        longPath += "/Level" + std::to_string(i);
    }
    EXPECT_EQ(root->Find(longPath), deep);
}

TEST(ActivityLookup, FollowsActivityAndParentsAllTheWayDown) {
    World w;
    GameObject* top = w.Create("top");
    GameObject* mid = w.Create("mid", top);
    GameObject* leaf = w.Create("leaf", mid);
    GameObject* elsewhere = w.Create("elsewhere");
    elsewhere->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());
    // Made after the last change of activity: worked out from its parents when first asked.
    GameObject* lateHidden = w.Create("lateHidden", elsewhere);
    GameObject* lateShown = w.Create("lateShown", leaf);
    EXPECT_FALSE(lateHidden->activeInHierarchy());
    EXPECT_TRUE(lateShown->activeInHierarchy());

    // Only top's flag changes. Those of mid and leaf stay on, which is why switching top back on
    // is enough to show leaf again.
    top->SetActive(false);
    EXPECT_FALSE(mid->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
    top->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    // No flag is touched here: the move alone must renew the answer for leaf, which is one level
    // below the object moved.
    mid->SetParent(elsewhere);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(top->activeInHierarchy());
    elsewhere->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    EXPECT_TRUE(lateHidden->activeInHierarchy());
    // Inactivity spreads downwards only, so the parent stays active.
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_TRUE(mid->activeInHierarchy());
}

TEST(RoutineOwners, StoppingByOwnerEndsOnlyTheOwnersLiveRoutines) {
    World w;
    GameObject* o = w.Create("o");
    Owner* first = o->AddComponent<Owner>();
    Owner* second = o->AddComponent<Owner>();
    int ended = 0;
    RoutineHandle a = first->StartRoutine(Forever(&ended));
    RoutineHandle b = second->StartRoutine(Forever(&ended));
    first->StopRoutine(a);
    EXPECT_EQ(ended, 1);
    first->StopAllRoutines();  // nothing of its own is left
    EXPECT_TRUE(b.Running());
    // With b still running, this second routine of first brings the count from 1 to 2 when
    // stopped; b would make it 3 if owners were mixed up.
    RoutineHandle c = first->StartRoutine(Forever(&ended));
    first->StopAllRoutines();
    EXPECT_FALSE(c.Running());
    EXPECT_TRUE(b.Running());
    EXPECT_EQ(ended, 2);
    // Destroying the object ends the routines of its components immediately, without waiting for a
    // Step.
    w.Destroy(o);
    EXPECT_FALSE(b.Running());
    EXPECT_EQ(ended, 3);
}

TEST(RoutineOwners, StoppingByOwnerFindsItsRoutinesAmongOthersEverywhereInTheList) {
    World w;
    GameObject* o = w.Create("o");
    Owner* mine = o->AddComponent<Owner>();
    Owner* other = o->AddComponent<Owner>();
    int ended = 0;
    // Start order: other, mine, other, mine, other, mine (the last of the list is the owner's).
    std::vector<RoutineHandle> mineHandles, otherHandles;
    for (int i = 0; i < 3; ++i) {
        otherHandles.push_back(other->StartRoutine(Forever(&ended)));
        mineHandles.push_back(mine->StartRoutine(Forever(&ended)));
    }
    mine->StopRoutine(mineHandles[1]);  // one already ended before the stop of all
    EXPECT_EQ(ended, 1);
    // Two of the owner's three routines are left, so the count goes from 1 to 3. They lie between
    // the other owner's, and removing them must not skip or end a neighbour.
    mine->StopAllRoutines();
    EXPECT_EQ(ended, 3);
    for (const RoutineHandle& h : mineHandles) EXPECT_FALSE(h.Running());
    for (const RoutineHandle& h : otherHandles) EXPECT_TRUE(h.Running());
    other->StopAllRoutines();
    EXPECT_EQ(ended, 6);
}

TEST(Destroying, LeavesTheOrderOfTheOtherChildrenAndTaggedObjects) {
    World w;
    GameObject* parent = w.Create("parent");
    std::vector<GameObject*> kids;
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        kids.push_back(w.Create(name, parent));
        kids.back()->SetTag("Piece");
    }
    // Takes one child from the middle and the last one. Closing a gap by moving the last child
    // into it would break the order a, c, d expected below.
    w.Destroy(kids[1]);
    w.Destroy(kids[4]);
    // Retagging takes c out of the "Piece" list, which leaves a and d in their order of creation.
    kids[2]->SetTag("Other");
    std::vector<std::string> names;
    for (auto& ch : parent->children()) names.push_back(ch->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "c", "d"}));
    std::vector<GameObject*> tagged = w.FindAllWithTag("Piece");
    EXPECT_EQ(tagged, (std::vector<GameObject*>{kids[0], kids[3]}));
    EXPECT_EQ(w.FindWithTag("Other"), kids[2]);
    w.Destroy(kids[0]);
    EXPECT_EQ(w.FindWithTag("Piece"), kids[3]);
    EXPECT_EQ(parent->Find("a"), nullptr);
    EXPECT_EQ(parent->Find("d"), kids[3]);
}

// Counts its frames.
struct Ticker : Component {
    // Update dereferences this without a check, so it has to be set before the first Step that
    // could update the component.
    int* frames = nullptr;
    void Awake() override { SetWantsUpdate(true); }
    void Update() override { ++*frames; }
};

TEST(Destroying, AChildMadeUnderADestroyedParentGoesWithIt) {
    World w;
    GameObject* parent = w.Create("parent");
    int frames = 0, ended = 0;
    w.Destroy(parent);
    // The parent is only marked as destroyed and its memory lasts until a Step, so it can still be
    // passed here. The child counts as destroyed from the start, and its components can start no
    // routine.
    GameObject* child = w.Create("child", parent);
    child->AddComponent<Ticker>()->frames = &frames;
    Owner* owner = child->AddComponent<Owner>();
    EXPECT_TRUE(child->destroyed());
    EXPECT_FALSE(owner->StartRoutine(Forever(&ended)).Running());
    // After these steps parent, child and owner must not be used any more; only the local counter
    // is read.
    for (int i = 0; i < 3; ++i) w.Step(1.0 / 60);  // frees both; the child is never updated
    EXPECT_EQ(frames, 0);
}

struct IntCase {
    const char* text;
    bool ok;
    long long value;  // what `out` holds afterwards (it starts at -99)
};

class ParseIntCases : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntCases, ReadsWhatStollReads) {
    const IntCase& c = GetParam();
    // A value that no case parses to, so finding it afterwards shows that out was left alone.
    long long out = -99;
    EXPECT_EQ(ParseInt(c.text, out), c.ok) << '"' << c.text << '"';
    EXPECT_EQ(out, c.value) << '"' << c.text << '"';
}

// A false result does not always leave out untouched: "12a" stores 12 and fails because of the
// rest, while twenty nines overflow and store nothing. The lowest 64-bit value must be read
// although its digits without the sign are one above the highest positive value.
INSTANTIATE_TEST_SUITE_P(Texts, ParseIntCases,
                         ::testing::Values(IntCase{"12", true, 12}, IntCase{"-3", true, -3},
                                           IntCase{"+5", true, 5}, IntCase{" \t7", true, 7},
                                           IntCase{"007", true, 7},
                                           IntCase{"12a", false, 12},  // read, but more follows
                                           IntCase{"", false, -99}, IntCase{"  ", false, -99},
                                           IntCase{"+-5", false, -99}, IntCase{"- 5", false, -99},
                                           IntCase{"x1", false, -99},
                                           IntCase{"99999999999999999999", false, -99},
                                           IntCase{"-9223372036854775808", true, INT64_MIN}));

}  // namespace
