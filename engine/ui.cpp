#include "engine/ui.h"

#include <algorithm>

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
// Walks a canvas's elements top-down, each rectangle laid out in its parent's.
template <class Visit>
void Walk(GameObject& o, const Rect& parent, float scale, float alpha, Visit& visit) {
    if (!o.activeSelf() || o.destroyed()) return;
    Rect rect = parent;
    UIRect* layout = nullptr;
    for (auto& c : o.components()) {
        if (auto* f = detail::As<UIFade>(c.get())) alpha *= f->alpha;
        if (auto* r = detail::As<UIRect>(c.get())) layout = r;
    }
    if (layout) {
        rect = layout->RectIn(parent, scale);
        visit(o, rect, alpha);
    }
    for (auto& ch : o.children()) Walk(*ch, rect, scale, alpha, visit);
}

template <class Visit>
void WalkUI(World& world, Visit visit, bool inputOnly = false) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.canvases())
        if (!c->gameObject().destroyed() && c->gameObject().activeInHierarchy() &&
            (!inputOnly || c->receivesInput))
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    const Rect screen{0, 0, static_cast<float>(world.screenWidth),
                      static_cast<float>(world.screenHeight)};
    for (Canvas* c : canvases) {
        const float scale = c->Scale();
        auto v = [&](GameObject& o, const Rect& rect, float alpha) {
            visit(*c, o, rect, scale, alpha);
        };
        for (auto& ch : c->gameObject().children()) Walk(*ch, screen, scale, 1.f, v);
    }
}
}  // namespace

std::vector<UIDrawItem> CollectUI(World& world) {
    std::vector<UIDrawItem> out;
    WalkUI(world, [&](Canvas&, GameObject& o, const Rect& rect, float scale, float alpha) {
        out.push_back({&o, rect, scale, alpha});
    });
    return out;
}

UIButton* EventSystem::ButtonAt(World& world, Vec2 screen) {
    UIButton* hit = nullptr;
    WalkUI(
        world,
        [&](Canvas& canvas, GameObject& o, const Rect& rect, float, float) {
            if (!canvas.receivesInput || !rect.Contains(screen)) return;
            if (auto* b = o.GetComponent<UIButton>(); b && b->interactable && b->enabled())
                hit = b;  // later is on top
        },
        /*inputOnly=*/true);  // a canvas that takes no input has no button to hit
    return hit;
}

bool EventSystem::PointerOverUI(World& world, Vec2 screen) {
    return ButtonAt(world, screen) != nullptr;
}

void EventSystem::Update() {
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
