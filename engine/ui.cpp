#include "engine/ui.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/world.h"

namespace engine {

float Canvas::Scale() const {
    const World& w = world();
    const float sx = w.screenWidth / referenceSize.x, sy = w.screenHeight / referenceSize.y;
    return std::min(sx, sy);
}

void Canvas::Awake() {
    world().canvases().push_back(this);
}
void Canvas::OnDestroy() {
    std::erase(world().canvases(), this);
}

Canvas* UIRect::canvas() const {
    for (GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

namespace {
// The rectangle children are laid out in, in screen pixels.
Rect ParentRect(const GameObject& o, float& scale) {
    GameObject* p = o.parent();
    if (p) {
        if (auto* r = p->GetComponent<UIRect>()) {
            scale = r->canvas() ? r->canvas()->Scale() : 1.f;
            return r->ScreenRect();
        }
        if (auto* c = p->GetComponent<Canvas>()) {
            scale = c->Scale();
            const World& w = o.world();
            // The canvas covers the whole screen; the reference area is centred within it.
            return Rect{0, 0, static_cast<float>(w.screenWidth),
                        static_cast<float>(w.screenHeight)};
        }
        return ParentRect(*p, scale);
    }
    scale = 1;
    return Rect{0, 0, static_cast<float>(o.world().screenWidth),
                static_cast<float>(o.world().screenHeight)};
}
}  // namespace

Rect UIRect::ScreenRect() const {
    float s = 1;
    const Rect pr = ParentRect(gameObject(), s);
    return RectIn(pr, s);
}

Rect UIRect::RectIn(const Rect& pr, float s) const {
    Rect r;
    if (stretch) {
        r = {pr.x + offset.x * s, pr.y + offset.y * s, pr.w - 2 * offset.x * s,
             pr.h - 2 * offset.y * s};
    } else {
        const float w = size.x * s, h = size.y * s;
        const float ax = pr.x + anchor.x * pr.w + offset.x * s;
        const float ay = pr.y + anchor.y * pr.h + offset.y * s;
        r = {ax - pivot.x * w, ay - pivot.y * h, w, h};
    }
    // The object's own scale (popups grow in, buttons press down) about the pivot.
    const Vec3 sc = gameObject().localScale;
    if (sc.x != 1 || sc.y != 1) {
        const float px = r.x + pivot.x * r.w, py = r.y + pivot.y * r.h;
        r = {px - pivot.x * r.w * sc.x, py - pivot.y * r.h * sc.y, r.w * sc.x, r.h * sc.y};
    }
    return r;
}

int UIButton::AddListener(std::function<void()> f) {
    listeners_.emplace_back(nextId_, std::move(f));
    return nextId_++;
}

void UIButton::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

void UIButton::Click() {
    auto copy = listeners_;  // a listener may change the list
    for (auto& [id, f] : copy) f();
}

namespace {
// Where the parts the UI walks look for sit inside a component of one concrete type: its offset
// as a UIRect, a UIFade and a UIButton, or kNotA. The offsets are fixed per type, so one cast per
// type tells every later component of it; the walks meet every component of every shown element.
constexpr ptrdiff_t kNotA = PTRDIFF_MIN;
struct UIParts {
    const std::type_info* type = nullptr;
    ptrdiff_t rect = kNotA, fade = kNotA, button = kNotA;
};

constexpr size_t kPartsTable = 64, kPartsProbes = 8;
thread_local UIParts t_parts[kPartsTable];

size_t PartsSlot(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >>
                               58);  // the top six bits: 64 slots
}

ptrdiff_t OffsetOf(Component* c, void* part) {
    return part ? static_cast<char*>(part) - reinterpret_cast<char*>(c) : kNotA;
}

// A type not in its first slot: the next slots, else measured with the casts and kept.
[[gnu::noinline]] const UIParts& FindParts(Component* c, const std::type_info* type) {
    thread_local UIParts measured;  // a crowded table: used at once by the caller, then replaced
    UIParts* e = &measured;
    size_t i = PartsSlot(type);
    for (size_t n = 0; n < kPartsProbes; ++n, i = (i + 1) & (kPartsTable - 1)) {
        if (t_parts[i].type == type) return t_parts[i];
        if (!t_parts[i].type) {
            e = &t_parts[i];
            break;
        }
    }
    e->type = type;
    e->rect = OffsetOf(c, detail::As<UIRect>(c));
    e->fade = OffsetOf(c, detail::As<UIFade>(c));
    e->button = OffsetOf(c, detail::As<UIButton>(c));
    return *e;
}

inline const UIParts& PartsOf(Component* c) {
    const std::type_info* type = &typeid(*c);
    const UIParts& e = t_parts[PartsSlot(type)];
    return e.type == type ? e : FindParts(c, type);
}

template <class T>
T* PartAt(Component* c, ptrdiff_t offset) {
    return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// The canvases that are shown (and, for input, take it) in drawing order: by sorting order, ties
// in the order they were made. An insertion sort keeps ties in place without a buffer.
class ShownCanvases {
public:
    ShownCanvases(World& world, bool inputOnly) {
        for (Canvas* c : world.canvases())
            if (!c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
                (!inputOnly || c->receivesInput))
                Add(c);
        for (size_t i = 1; i < size_; ++i) {
            Canvas* c = data()[i];
            size_t j = i;
            for (; j > 0 && c->sortingOrder < data()[j - 1]->sortingOrder; --j)
                data()[j] = data()[j - 1];
            data()[j] = c;
        }
    }
    Canvas* const* begin() const { return data(); }
    Canvas* const* end() const { return data() + size_; }

private:
    static constexpr size_t kInPlace = 16;
    Canvas** data() { return more_.empty() ? few_ : more_.data(); }
    Canvas* const* data() const { return more_.empty() ? few_ : more_.data(); }
    void Add(Canvas* c) {
        if (size_ == kInPlace) more_.assign(few_, few_ + kInPlace);
        if (more_.empty())
            few_[size_] = c;
        else
            more_.push_back(c);
        ++size_;
    }
    Canvas* few_[kInPlace];
    std::vector<Canvas*> more_;
    size_t size_ = 0;
};

// Walks a canvas's elements top-down, each rectangle laid out in its parent's.
template <class Visit>
void Walk(GameObject& o, const Rect& parent, float scale, float alpha, Visit& visit) {
    if (!o.activeSelf() || o.destroyed()) return;
    Rect rect = parent;
    UIRect* layout = nullptr;
    for (auto& c : o.components()) {
        const UIParts& parts = PartsOf(c.get());
        if (auto* f = PartAt<UIFade>(c.get(), parts.fade)) alpha *= f->alpha;
        if (auto* r = PartAt<UIRect>(c.get(), parts.rect)) layout = r;
    }
    if (layout) {
        rect = layout->RectIn(parent, scale);
        visit(o, rect, alpha);
    }
    for (auto& ch : o.children()) Walk(*ch, rect, scale, alpha, visit);
}

template <class Visit>
void WalkUI(World& world, Visit visit) {
    const Rect screen{0, 0, static_cast<float>(world.screenWidth),
                      static_cast<float>(world.screenHeight)};
    for (Canvas* c : ShownCanvases(world, /*inputOnly=*/false)) {
        const float scale = c->Scale();
        auto v = [&](GameObject& o, const Rect& rect, float alpha) {
            visit(*c, o, rect, scale, alpha);
        };
        for (auto& ch : c->gameObject().children()) Walk(*ch, screen, scale, 1.f, v);
    }
}

// The hit test's walk. A rectangle is laid out only when a button at or below it needs it: most
// elements are pictures and labels, and their rectangles matter to the hit test only as parents.
struct HitLayout {
    HitLayout* parent;  // the nearest laid-out ancestor; none: the screen
    const UIRect* layout;
    Rect rect;
    bool laid;
};

struct HitTest {
    Vec2 point;
    Rect screen;
    float scale;
    UIButton* hit;

    const Rect& RectOf(HitLayout* l) {
        if (!l) return screen;
        if (!l->laid) {
            l->rect = l->layout->RectIn(RectOf(l->parent), scale);
            l->laid = true;
        }
        return l->rect;
    }

    void Walk(GameObject& o, HitLayout* parent) {
        if (!o.activeSelf() || o.destroyed()) return;
        const UIRect* layout = nullptr;
        UIButton* button = nullptr;
        bool buttonFound = false;  // the object's first button is the one that counts
        for (auto& c : o.components()) {
            const UIParts& parts = PartsOf(c.get());
            if (auto* r = PartAt<UIRect>(c.get(), parts.rect)) layout = r;
            if (!buttonFound && parts.button != kNotA) {
                button = PartAt<UIButton>(c.get(), parts.button);
                buttonFound = true;
            }
        }
        HitLayout mine{parent, layout, {}, false};
        HitLayout* here = layout ? &mine : parent;
        if (layout && button && button->interactable && button->enabled() &&
            RectOf(here).Contains(point))
            hit = button;  // later is on top
        for (auto& ch : o.children()) Walk(*ch, here);
    }
};
}  // namespace

std::vector<UIDrawItem> CollectUI(World& world) {
    std::vector<UIDrawItem> out;
    WalkUI(world, [&](Canvas&, GameObject& o, const Rect& rect, float scale, float alpha) {
        out.push_back({&o, rect, scale, alpha});
    });
    return out;
}

UIButton* EventSystem::ButtonAt(World& world, Vec2 screen) {
    HitTest test{
        screen,
        {0, 0, static_cast<float>(world.screenWidth), static_cast<float>(world.screenHeight)},
        1,
        nullptr};
    // A canvas that takes no input has no button to hit.
    for (Canvas* c : ShownCanvases(world, /*inputOnly=*/true)) {
        test.scale = c->Scale();
        for (auto& ch : c->gameObject().children()) test.Walk(*ch, nullptr);
    }
    return test.hit;
}

bool EventSystem::PointerOverUI(World& world, Vec2 screen) {
    return ButtonAt(world, screen) != nullptr;
}

void EventSystem::Update() {
    // Asked every frame; only a frame with a press or a release has anything to do.
    const Input& in = world().input();
    if (in.PointerDown() || in.PointerUp()) HandlePointer();
}

void EventSystem::HandlePointer() {
    Input& in = world().input();
    if (in.PointerDown()) {
        pressed_.Reset(ButtonAt(world(), in.pointer()));
        if (pressed_) {
            pressed_->pressed_ = true;
        }
    }
    if (in.PointerUp()) {
        UIButton* released = ButtonAt(world(), in.pointer());
        UIButton* pressed = pressed_.get();
        if (pressed) pressed->pressed_ = false;
        pressed_.Reset();
        if (pressed && pressed == released) pressed->Click();
    }
}

}  // namespace engine
