#include "engine/object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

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

// Compares the bits (an exact 1 and +0); anything else takes the general path.
bool Plain(const GameObject& o) {
    static_assert(sizeof(Vec3) == 12);
    const char* scale = reinterpret_cast<const char*>(&o.localScale);
    uint64_t xy;
    uint32_t z, r;
    std::memcpy(&xy, scale, sizeof xy);
    std::memcpy(&z, scale + sizeof xy, sizeof z);
    std::memcpy(&r, &o.localRotation, sizeof r);
    return xy == 0x3F8000003F800000ull && z == 0x3F800000u && r == 0;
}

Vec3 Unapply(const GameObject& o, Vec3 p) {
    // Most parents are neither scaled nor turned; dividing by 1 would give the same.
    if (Plain(o)) return p - o.localPosition;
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

namespace detail {
void* CastComponent(Component* c, const std::type_info& target, CastFn cast) {
    // The offset of T within an object of a given type is fixed, so one cast per pair of types
    // tells every later one. Open addressing over a small table per thread.
    constexpr ptrdiff_t kNotA = PTRDIFF_MIN;
    struct Entry {
        const std::type_info* own;
        const std::type_info* target;
        ptrdiff_t offset;
    };
    constexpr size_t kSize = 512, kProbes = 8;
    thread_local Entry table[kSize];
    const std::type_info* own = &typeid(*c);
    size_t i = ((reinterpret_cast<uintptr_t>(own) >> 4) * 31u +
                (reinterpret_cast<uintptr_t>(&target) >> 4)) &
               (kSize - 1);
    for (size_t n = 0; n < kProbes; ++n, i = (i + 1) & (kSize - 1)) {
        Entry& e = table[i];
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
    Vec3 p = local;
    for (const GameObject* o = this; o; o = o->parent_) p = Apply(*o, p);
    return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // Undo from the root down to this object (a falling piece asks every fixed step).
    const GameObject* chain[16];
    size_t n = 0;
    for (const GameObject* o = this; o; o = o->parent_) {
        if (n == std::size(chain)) return Unapply(*this, parent_->InverseTransformPoint(world));
        chain[n++] = o;
    }
    Vec3 p = world;
    while (n > 0) p = Unapply(*chain[--n], p);
    return p;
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
