#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/world.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;

// A turned object: rare, so kept out of the way of the common paths.
[[gnu::noinline]] Vec3 ApplyTurned(const GameObject& o, Vec3 p) {
    const float sx = p.x * o.localScale.x, sy = p.y * o.localScale.y;
    const float r = o.localRotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {sx * c - sy * s + o.localPosition.x, sx * s + sy * c + o.localPosition.y,
            p.z * o.localScale.z + o.localPosition.z};
}

[[gnu::noinline]] Vec3 UnapplyTurned(const GameObject& o, Vec3 p) {
    const float dx = p.x - o.localPosition.x, dy = p.y - o.localPosition.y;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    const float r = -o.localRotation * kDegToRad;
    const float c = std::cos(r), s = std::sin(r);
    return {safeDiv(dx * c - dy * s, o.localScale.x), safeDiv(dx * s + dy * c, o.localScale.y),
            safeDiv(p.z - o.localPosition.z, o.localScale.z)};
}

// A point kept as three floats while a chain of objects is applied or undone: a falling piece
// asks every fixed step, and a Vec3 passed by value is packed and unpacked at every call.
struct Point {
    float x, y, z;
};

[[gnu::always_inline]] inline Point Apply(const GameObject& o, Point p) {
    if (o.localRotation != 0) {  // only a turned object needs trigonometry
        const Vec3 r = ApplyTurned(o, {p.x, p.y, p.z});
        return {r.x, r.y, r.z};
    }
    const float sx = p.x * o.localScale.x, sy = p.y * o.localScale.y;
    return {sx + o.localPosition.x, sy + o.localPosition.y,
            p.z * o.localScale.z + o.localPosition.z};
}

// Whether the scale is exactly 1 (compared as bits); dividing by it would change nothing.
[[gnu::always_inline]] inline bool UnitScale(const GameObject& o) {
    static_assert(sizeof(Vec3) == 12);
    const char* scale = reinterpret_cast<const char*>(&o.localScale);
    uint64_t xy;
    uint32_t z;
    std::memcpy(&xy, scale, sizeof xy);
    std::memcpy(&z, scale + sizeof xy, sizeof z);
    return xy == 0x3F8000003F800000ull && z == 0x3F800000u;
}

// rotation == 0 (either zero) read as bits: cheaper than a float comparison, which must also
// rule out a NaN.
[[gnu::always_inline]] inline bool Unturned(const GameObject& o) {
    uint32_t r;
    std::memcpy(&r, &o.localRotation, sizeof r);
    return (r << 1) == 0;
}

// Undoes the move and scale of an object that is not turned (a zero scale maps to 0).
[[gnu::always_inline]] inline Point UnapplyUnturned(const GameObject& o, Point p) {
    if (UnitScale(o))
        return {p.x - o.localPosition.x, p.y - o.localPosition.y, p.z - o.localPosition.z};
    const float dx = p.x - o.localPosition.x, dy = p.y - o.localPosition.y;
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {safeDiv(dx, o.localScale.x), safeDiv(dy, o.localScale.y),
            safeDiv(p.z - o.localPosition.z, o.localScale.z)};
}

// Undoes one object's move, turn and scale.
[[gnu::always_inline]] inline Point Unapply(const GameObject& o, Point p) {
    if (o.localRotation != 0) {
        const Vec3 r = UnapplyTurned(o, {p.x, p.y, p.z});
        return {r.x, r.y, r.z};
    }
    return UnapplyUnturned(o, p);
}

// Undoes `o` and its parents, from the root down.
[[gnu::noinline]] Point UnapplyChain(const GameObject& o, Point p) {
    if (const GameObject* parent = o.parent()) p = UnapplyChain(*parent, p);
    return Unapply(o, p);
}
}  // namespace

namespace detail {
thread_local constinit CastEntry t_casts[kCastSlots] = {};

void* CastComponent(Component* c, const std::type_info& target, CastFn cast) {
    // The offset of T within an object of a given type is fixed, so one cast per pair of types
    // tells every later one.
    constexpr size_t kProbes = 8;
    const std::type_info* own = &typeid(*c);
    size_t i = CastSlot(own, &target);
    for (size_t n = 0; n < kProbes; ++n, i = (i + 1) & (kCastSlots - 1)) {
        CastEntry& e = t_casts[i];
        if (e.own == own && e.target == &target)
            return e.offset == kNotA ? nullptr : reinterpret_cast<char*>(c) + e.offset;
        if (!e.own) {
            void* p = cast(c);
            e = {own, &target, p ? static_cast<char*>(p) - reinterpret_cast<char*>(c) : kNotA};
            return p;
        }
    }
    return cast(c);  // a crowded neighbourhood: no caching
}
}  // namespace detail

// ---- Component ----

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    const bool wasLive = IsActiveAndEnabled();
    enabled_ = enabled;
    ++world().liveChanges_;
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

namespace {
thread_local uint64_t t_childrenStamps = 0;

// Paths found from an object, with the stamps of the objects whose children the search looked
// through: while those are unchanged, so is the answer. The same lookups repeat every frame.
// Plain data, so that the per-thread table needs no initialisation guard (it starts zeroed).
struct FoundPath {
    static constexpr size_t kDepth = 4;
    const GameObject* from;
    uint64_t fromStamp;
    GameObject* found;
    const GameObject* looked[kDepth];
    uint64_t lookedStamps[kDepth];
    uint8_t lookedCount;
    uint8_t length;
    char path[46];
};
constexpr size_t kFoundPaths = 128;
thread_local FoundPath t_found[kFoundPaths];
}  // namespace

void GameObject::ChildrenChanged() {
    childrenStamp_ = ++t_childrenStamps;
}

GameObject::GameObject(World& world, std::string name)
    : world_(&world),
      name_(std::move(name)),
      hierarchyChanges_(&world.hierarchyChanges_),
      childrenStamp_(++t_childrenStamps) {}
GameObject::~GameObject() = default;

void GameObject::SetName(std::string name) {
    name_ = std::move(name);
    if (parent_) parent_->ChildrenChanged();
}

void GameObject::SetTag(std::string tag) {
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->Index(this, old);
}

// Activity is asked for every update and every routine start; it changes only with SetActive
// and SetParent, which count the world's hierarchy changes.
bool GameObject::RecheckActive() const {
    const bool active = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
    activeCached_ = active;
    activeStamp_ = *hierarchyChanges_;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    ++world_->hierarchyChanges_;
    ++world_->liveChanges_;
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
    if (components_.empty()) components_.reserve(4);  // most objects have one to four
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
    const Vec3 worldPos = keepWorldPosition ? position() : Vec3{};
    const bool wasActive = activeInHierarchy();
    std::shared_ptr<GameObject> self = shared_from_this();
    auto& from = parent_ ? parent_->children_ : world_->roots_;
    std::erase(from, self);
    if (parent_) parent_->ChildrenChanged();
    parent_ = newParent;
    ++world_->hierarchyChanges_;
    ++world_->liveChanges_;
    if (newParent) newParent->ChildrenChanged();
    (newParent ? newParent->children_ : world_->roots_).push_back(self);
    if (keepWorldPosition) SetPosition(worldPos);
    if (newParent && newParent->destroyed_) {
        // It goes with its parent: freed with it, so it must not stay tracked or run routines.
        MarkDestroyed();
        return;
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive && activeSelf_) PropagateActive(nowActive);
}

GameObject* GameObject::Find(std::string_view path) const {
    constexpr size_t kLongest = sizeof(FoundPath::path);
    if (path.empty() || path.size() > kLongest) return FindUncached(path, nullptr, 0, nullptr);
    const size_t slot =
        ((reinterpret_cast<uintptr_t>(this) >> 4) * 31 + path.size() * 7 +
         static_cast<unsigned char>(path.front()) * 131 + static_cast<unsigned char>(path.back())) %
        kFoundPaths;
    const FoundPath& e = t_found[slot];
    if (e.from == this && e.fromStamp == childrenStamp_ && e.length == path.size() &&
        std::memcmp(e.path, path.data(), path.size()) == 0) {
        // Each object looked through is still a child of the one before, since that one's
        // children did not change.
        size_t i = 0;
        while (i < e.lookedCount && e.looked[i]->childrenStamp_ == e.lookedStamps[i]) ++i;
        if (i == e.lookedCount) return e.found;
    }
    return FindAndRemember(path, slot);
}

[[gnu::noinline]] GameObject* GameObject::FindAndRemember(std::string_view path,
                                                          size_t slot) const {
    FoundPath& e = t_found[slot];
    size_t count = 0;
    GameObject* found = FindUncached(path, e.looked, FoundPath::kDepth, &count);
    if (count > FoundPath::kDepth) {
        e.from = nullptr;  // too deep to remember
        return found;
    }
    for (size_t i = 0; i < count; ++i) e.lookedStamps[i] = e.looked[i]->childrenStamp_;
    e.lookedCount = static_cast<uint8_t>(count);
    e.from = this;
    e.fromStamp = childrenStamp_;
    e.found = found;
    e.length = static_cast<uint8_t>(path.size());
    std::memcpy(e.path, path.data(), path.size());
    return found;
}

GameObject* GameObject::FindUncached(std::string_view path, const GameObject** looked, size_t most,
                                     size_t* count) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        if (cur != this && count) {
            if (*count < most) looked[*count] = cur;
            ++*count;
        }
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
    Point p{local.x, local.y, local.z};
    for (const GameObject* o = this; o; o = o->parent_) p = Apply(*o, p);
    return {p.x, p.y, p.z};
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    const Point p = UnapplyChain(*this, {world.x, world.y, world.z});
    return {p.x, p.y, p.z};
}

Vec3 GameObject::position() const {
    const GameObject* o = parent_;
    if (!o) return localPosition;
    Point p{localPosition.x, localPosition.y, localPosition.z};
    for (; o; o = o->parent_) p = Apply(*o, p);
    return {p.x, p.y, p.z};
}

void GameObject::SetPosition(Vec3 world) {
    const GameObject* p1 = parent_;
    if (!p1) {
        localPosition = world;
        return;
    }
    Point p{world.x, world.y, world.z};
    const GameObject* p2 = p1->parent_;
    // A falling piece sets its place every fixed step, under the board under its root: such a
    // chain of objects that are not turned is undone here without a call.
    if (Unturned(*p1) && (!p2 || (Unturned(*p2) && !p2->parent_))) {
        if (p2) p = UnapplyUnturned(*p2, p);
        p = UnapplyUnturned(*p1, p);
    } else {
        p = UnapplyChain(*p1, p);
    }
    localPosition = {p.x, p.y, p.z};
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
