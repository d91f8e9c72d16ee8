// The UI's hit test and drawing list against a plain walk with the casts done every time: the
// same button for every point of the screen and the same elements in the same order, before and
// after the layout changes (activity, sorting, input, destroyed and moved elements).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "engine/ui.h"
#include "engine/world.h"

using namespace engine;

namespace {

// A button whose Component part does not start the object.
struct Record {
    virtual ~Record() = default;
    int value = 3;
};
struct RecordButton : Record, UIButton {};
// Many kinds of component, more than the walk keeps in its table of types.
template <int N>
struct Kind : Component {};

// The rule as it reads: canvases that are shown and take input by sorting order (ties in the
// order they were made), each element's rectangle laid out in its parent's (its last UIRect),
// the first button of an element that contains the point, the last one met on top.
struct Reference {
    Vec2 point{};
    UIButton* hit = nullptr;
    std::vector<UIDrawItem> drawn;

    void Walk(GameObject& o, const Rect& parent, float scale, float alpha) {
        if (!o.activeSelf() || o.destroyed()) return;
        Rect rect = parent;
        UIRect* layout = nullptr;
        UIButton* button = nullptr;
        for (auto& c : o.components()) {
            if (auto* f = dynamic_cast<UIFade*>(c.get())) alpha *= f->alpha;
            if (auto* r = dynamic_cast<UIRect*>(c.get())) layout = r;
            if (auto* b = dynamic_cast<UIButton*>(c.get()); b && !button) button = b;
        }
        if (layout) {
            rect = layout->RectIn(parent, scale);
            drawn.push_back({&o, rect, scale, alpha});
            if (button && button->interactable && button->enabled() && rect.Contains(point))
                hit = button;
        }
        for (auto& ch : o.children()) Walk(*ch, rect, scale, alpha);
    }

    void Run(World& w, bool inputOnly) {
        std::vector<Canvas*> canvases;
        for (Canvas* c : w.canvases())
            if (!c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
                (!inputOnly || c->receivesInput))
                canvases.push_back(c);
        std::stable_sort(canvases.begin(), canvases.end(),
                         [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
        const Rect screen{0, 0, static_cast<float>(w.screenWidth),
                          static_cast<float>(w.screenHeight)};
        for (Canvas* c : canvases)
            for (auto& ch : c->gameObject().children()) Walk(*ch, screen, c->Scale(), 1.f);
    }
};

UIButton* ReferenceButtonAt(World& w, Vec2 p) {
    Reference r;
    r.point = p;
    r.Run(w, /*inputOnly=*/true);
    return r.hit;
}

std::vector<UIDrawItem> ReferenceDrawn(World& w) {
    Reference r;
    r.point = {-1, -1};
    r.Run(w, /*inputOnly=*/false);
    return r.drawn;
}

template <int First, int... N>
void AddKinds(GameObject* o, std::integer_sequence<int, N...>) {
    (o->AddComponent<Kind<First + N>>(), ...);
}

class UIHitTest : public ::testing::Test {
protected:
    GameObject* Canvas_(const char* name, int order) {
        GameObject* o = w.Create(name);
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }
    GameObject* Rect_(GameObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
        GameObject* o = w.Create(name, parent);
        auto* r = o->AddComponent<UIRect>();
        r->anchor = anchor;
        r->offset = offset;
        r->size = size;
        return o;
    }
    UIButton* Button_(GameObject* parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
        return Rect_(parent, name, anchor, offset, size)->AddComponent<UIButton>();
    }

    void SetUp() override {
        w.screenWidth = 600;  // wider than the reference shape: the canvas scale is not 1
        GameObject* hud = Canvas_("Hud", 0);
        GameObject* bar = Rect_(hud, "Bar", {0.5f, 0}, {0, 80}, {500, 160});
        bar->AddComponent<UIImage>();
        bar->AddComponent<UIFade>()->alpha = 0.5f;
        Button_(bar, "Left", {0, 0.5f}, {60, 0}, {100, 100});
        Button_(bar, "Right", {1, 0.5f}, {-60, 0}, {100, 100});
        // Overlapping: the later one is on top.
        Button_(bar, "Under", {0.5f, 0.5f}, {0, 0}, {200, 120});
        Button_(bar, "Over", {0.5f, 0.5f}, {30, 10}, {120, 80});
        // Buttons that never take a press, on top of one that does.
        Button_(bar, "Dull", {0.5f, 0.5f}, {-60, -20}, {60, 60})->interactable = false;
        Button_(bar, "Off", {0.5f, 0.5f}, {-60, 30}, {60, 40})->SetEnabled(false);
        GameObject* twice = Rect_(bar, "Twice", {0.5f, 0.5f}, {60, -40}, {50, 50});
        twice->AddComponent<UIButton>()->interactable = false;
        twice->AddComponent<UIButton>();  // the object's first button is the one that counts
        // A holder without a rectangle passes its parent's on; a button without one is never hit.
        GameObject* holder = w.Create("Holder", hud);
        holder->AddComponent<UIButton>();
        GameObject* panel = Rect_(holder, "Panel", {0.5f, 0.5f}, {0, 0}, {300, 300});
        panel->localScale = {0.8f, 1.2f, 1};
        pressDown = Button_(panel, "Scaled", {0, 1}, {40, -40}, {80, 80});
        pressDown->gameObject().localScale = {0.5f, 0.5f, 1};
        auto* stretched = Rect_(panel, "Stretch", {}, {20, 20}, {})->GetComponent<UIRect>();
        stretched->stretch = true;
        stretched->gameObject().AddComponent<RecordButton>();
        // The last rectangle of an element lays it out.
        GameObject* two = Rect_(panel, "TwoRects", {1, 0}, {-50, 50}, {60, 60});
        two->AddComponent<UIRect>()->size = {140, 40};
        two->AddComponent<UIButton>();
        popup = Rect_(hud, "Popup", {0.5f, 1}, {0, -200}, {400, 300});
        Button_(popup, "Close", {1, 0}, {-30, 30}, {60, 60});
        popup->SetActive(false);
        AddKinds<0>(Rect_(hud, "Crowd", {0.5f, 0.5f}, {0, 300}, {90, 90}),
                    std::make_integer_sequence<int, 40>{});
        AddKinds<40>(&Button_(hud, "CrowdButton", {0.5f, 0.5f}, {20, 310}, {90, 90})->gameObject(),
                     std::make_integer_sequence<int, 40>{});

        top = Canvas_("Top", 2);
        Button_(top, "TopA", {0.5f, 0}, {0, 100}, {160, 60});
        GameObject* tie = Canvas_("Tie", 2);  // same order, made later: drawn over "Top"
        Button_(tie, "TieA", {0.5f, 0}, {40, 110}, {160, 60});
        noInput = Canvas_("NoInput", 5);
        noInput->GetComponent<Canvas>()->receivesInput = false;
        Button_(noInput, "Ignored", {0.5f, 0.5f}, {0, 150}, {150, 150});
        GameObject* hidden = Canvas_("Hidden", 9);
        Button_(hidden, "Unseen", {0.5f, 0.5f}, {0, 0}, {2000, 2000});
        hidden->SetActive(false);
    }

    // Every point of a fine grid over the screen and a little beyond, with the buttons met.
    void ExpectSameEverywhere(const char* when) {
        std::set<UIButton*> met;
        int misses = 0;
        for (float y = -5; y <= w.screenHeight + 5; y += 8)
            for (float x = -5; x <= w.screenWidth + 5; x += 8) {
                UIButton* expected = ReferenceButtonAt(w, {x, y});
                ASSERT_EQ(EventSystem::ButtonAt(w, {x, y}), expected)
                    << when << " at " << x << "," << y;
                ASSERT_EQ(EventSystem::PointerOverUI(w, {x, y}), expected != nullptr);
                if (expected)
                    met.insert(expected);
                else
                    ++misses;
            }
        EXPECT_GE(met.size(), 8u) << when;  // the grid reaches many buttons, and empty places
        EXPECT_GT(misses, 0) << when;
        const std::vector<UIDrawItem> drawn = CollectUI(w), expected = ReferenceDrawn(w);
        ASSERT_EQ(drawn.size(), expected.size()) << when;
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].object, expected[i].object) << when << " item " << i;
            EXPECT_EQ(drawn[i].rect.x, expected[i].rect.x);
            EXPECT_EQ(drawn[i].rect.y, expected[i].rect.y);
            EXPECT_EQ(drawn[i].rect.w, expected[i].rect.w);
            EXPECT_EQ(drawn[i].rect.h, expected[i].rect.h);
            EXPECT_EQ(drawn[i].scale, expected[i].scale);
            EXPECT_EQ(drawn[i].alpha, expected[i].alpha);
        }
    }

    World w;
    UIButton* pressDown = nullptr;
    GameObject* popup = nullptr;
    GameObject* top = nullptr;
    GameObject* noInput = nullptr;
};

TEST_F(UIHitTest, FindsTheSameButtonAsThePlainWalkAfterEveryChange) {
    ExpectSameEverywhere("as built");
    popup->SetActive(true);
    ExpectSameEverywhere("popup shown");
    top->GetComponent<Canvas>()->sortingOrder = 3;  // now over the tie
    noInput->GetComponent<Canvas>()->receivesInput = true;
    ExpectSameEverywhere("canvases reordered");
    noInput->GetComponent<Canvas>()->receivesInput = false;
    pressDown->gameObject().localScale = {1.5f, 1.5f, 1};
    pressDown->gameObject().SetParent(popup, false);
    Button_(popup, "Added", {0, 0}, {80, 80}, {90, 90});
    w.Destroy(w.Find("Hud/Bar/Over"));
    ExpectSameEverywhere("moved, added and destroyed");
    popup->SetActive(false);
    w.Step(1.0 / 60);  // the destroyed element is freed
    ExpectSameEverywhere("after a frame");
}

}  // namespace
