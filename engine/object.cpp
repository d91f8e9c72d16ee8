#include "engine/object.h"

#include <algorithm>
#include <cmath>

#include "engine/world.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

Vec3 Apply(const GameObject& o, Vec3 p) {
    const float sx = p.x * o.localScale.x, sy = p.y * o.localScale.y;
    if (o.localRotation == 0)  // most objects: no trigonometry needed
        return {sx + o.localPosition.x, sy + o.localPosition.y,
                p.z * o.localScale.z + o.localPosition.z};
    const float r = o.localRotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {sx * c - sy * s + o.localPosition.x, sx * s + sy * c + o.localPosition.y,
            p.z * o.localScale.z + o.localPosition.z};
}

Vec3 Unapply(const GameObject& o, Vec3 p) {
    const float dx = p.x - o.localPosition.x, dy = p.y - o.localPosition.y;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    if (o.localRotation == 0)
        return {safeDiv(dx, o.localScale.x), safeDiv(dy, o.localScale.y),
                safeDiv(p.z - o.localPosition.z, o.localScale.z)};
    const float r = -o.localRotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {safeDiv(dx * c - dy * s, o.localScale.x), safeDiv(dx * s + dy * c, o.localScale.y),
            safeDiv(p.z - o.localPosition.z, o.localScale.z)};
}
}  // namespace

// ---- Component ----

World& Component::world() const {
    return object_->world();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !object_->destroyed() && object_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    const bool wasLive = IsActiveAndEnabled();
    enabled_ = enabled;
    const bool live = IsActiveAndEnabled();
    if (!wasLive && live) {
        if (!awoken_) {
            awoken_ = true;
            Awake();
        }
        OnEnable();
        if (!started_) world().QueueStart(this);
    } else if (wasLive && !live) {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (object_->destroyed() || !object_->activeInHierarchy()) return {};
    return world().scheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    world().scheduler().Stop(handle);
}
void Component::StopAllRoutines() {
    world().scheduler().StopOwnedBy(this);
}

void Component::SetWantsUpdate(bool wants) {
    wantsUpdate_ = wants;
    world().Track(this);
}

void Component::SetWantsFixedUpdate(bool wants) {
    wantsFixed_ = wants;
    world().Track(this);
}

void Component::OnMessage(std::string name, std::function<void()> handler) {
    messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::HandleMessage(std::string_view name) {
    for (auto& [n, h] : messages_)
        if (n == name) {
            h();
            return true;
        }
    return false;
}

// ---- GameObject ----

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::SetTag(std::string tag) {
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->Index(this, old);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    if (parentActive) PropagateActive(active);
}

void GameObject::PropagateActive(bool nowActive) {
    // Children whose own flag is off do not change.
    for (auto& c : components_) {
        if (!c->enabled_) continue;
        if (nowActive) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            c->OnEnable();
            if (!c->started_) world_->QueueStart(c.get());
        } else {
            c->OnDisable();
            world_->scheduler().StopOwnedBy(c.get());
        }
    }
    // Copy: hooks may add or remove children.
    auto kids = children_;
    for (auto& ch : kids)
        if (ch->activeSelf_ && ch->parent_ == this) ch->PropagateActive(nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy() && !destroyed_) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !destroyed_) {
            raw->OnEnable();
            world_->QueueStart(raw);
        }
    }
}

GameObject* GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_ || newParent == this || destroyed_) return;
    const Vec3 worldPos = position();
    const bool wasActive = activeInHierarchy();
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    std::erase(from, self);
    parent_ = newParent;
    (newParent ? newParent->children_ : world_->roots_).push_back(self);
    if (keepWorldPosition) SetPosition(worldPos);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && activeSelf_) PropagateActive(nowActive);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const GameObject* o = this; o; o = o->parent_) p = Apply(*o, p);
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Undo from the root down to this object.
    return Unapply(*this, parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 GameObject::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void GameObject::SetPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 GameObject::lossyScale() const {
    Vec3 s = localScale;
    for (const GameObject* o = parent_; o; o = o->parent_)
        s = {s.x * o->localScale.x, s.y * o->localScale.y, s.z * o->localScale.z};
    return s;
}

float GameObject::rotation() const {
    float r = 0;
    for (const GameObject* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

bool GameObject::SendMessage(std::string_view name) {
    bool handled = false;
    for (size_t i = 0; i < components_.size(); ++i) handled |= components_[i]->HandleMessage(name);
    return handled;
}

void GameObject::MarkDestroyed() {
    if (destroyed_) return;
    const bool wasActive = activeInHierarchy();
    for (auto& c : components_) {
        if (wasActive && c->enabled_ && c->awoken_) c->OnDisable();
        world_->scheduler().StopOwnedBy(c.get());
        world_->Untrack(c.get());
    }
    destroyed_ = true;
    if (!tag_.empty()) world_->Index(this, tag_);
    for (auto& ch : children_) ch->MarkDestroyed();
}

}  // namespace engine
