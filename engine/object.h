#pragma once
// Scene objects and the components attached to them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class World;
class GameObject;
class Component;
// Children and components are kept in pooled lists (see PoolAllocate).
using ObjectList =
    std::vector<std::shared_ptr<GameObject>, PoolAllocator<std::shared_ptr<GameObject>>>;
using ComponentList =
    std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

namespace detail {
// dynamic_cast from a component to T, remembered per pair of the component's own type and T:
// GetComponent runs thousands of times a turn and most of its tests fail.
using CastFn = void* (*)(Component*);
void* CastComponent(Component* c, const std::type_info& target, CastFn cast);
template <class T>
void* DynamicCastTo(Component* c) {
    return dynamic_cast<T*>(c);
}
// The per-thread table CastComponent keeps: where T sits in a component of a given type, or
// kNotA. Open addressing; a pair is nearly always in its first slot, read here without a call.
struct CastEntry {
    const std::type_info* own;
    const std::type_info* target;
    ptrdiff_t offset;
};
inline constexpr ptrdiff_t kNotA = PTRDIFF_MIN;
inline constexpr size_t kCastSlots = 512;
extern thread_local constinit CastEntry t_casts[kCastSlots];
inline size_t CastSlot(const std::type_info* own, const std::type_info* target) {
    return ((reinterpret_cast<uintptr_t>(own) >> 4) * 31u +
            (reinterpret_cast<uintptr_t>(target) >> 4)) &
           (kCastSlots - 1);
}
template <class T>
T* As(Component* c) {
    const std::type_info* own = &typeid(*c);
    if constexpr (std::is_base_of_v<Component, T>) {
        // The component is exactly a T: the cast needs no lookup.
        if (own == &typeid(T)) return static_cast<T*>(c);
    }
    const CastEntry& e = t_casts[CastSlot(own, &typeid(T))];
    if (e.own == own && e.target == &typeid(T))
        return e.offset == kNotA ? nullptr
                                 : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset);
    return static_cast<T*>(CastComponent(c, typeid(T), &DynamicCastTo<T>));
}
}  // namespace detail

// Base of every behaviour. The world calls the hooks; a component asks for per-frame and
// per-step calls explicitly so that idle objects cost nothing.
class Component {
public:
    virtual ~Component() = default;
    Component() = default;
    // Components come from a per-thread pool: each scene makes and frees thousands.
    static void* operator new(size_t size) { return PoolAllocate(size); }
    static void operator delete(void* p, size_t size) { PoolFree(p, size); }
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    inline World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Named operations that animation events and SendMessage call: those registered with
    // OnMessage, or a component's own (an override falls back to this).
    virtual bool HandleMessage(std::string_view name);

protected:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    void SetWantsUpdate(bool wants);
    void SetWantsFixedUpdate(bool wants);
    void OnMessage(std::string name, std::function<void()> handler);

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;
    GameObject* object_ = nullptr;
    int liveRoutines_ = 0;  // started routines of this component not yet ended
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool wantsFixed_ = false;
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(World& world, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Activity: an object is active in the hierarchy when it and all its parents are active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const {
        return activeStamp_ == *hierarchyChanges_ ? activeCached_ : RecheckActive();
    }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    // Hierarchy. SetParent keeps the world position unless told otherwise.
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    const ObjectList& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    GameObject* child(size_t i) const { return children_[i].get(); }
    // Child by path of names, e.g. "Image/Star1"; inactive children are found too.
    GameObject* Find(std::string_view path) const;
    GameObject* root();

    // Transform: local position, scale and z-rotation (degrees) relative to the parent.
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;
    float rotation() const;
    // Maps a point from this object's local space to world space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = detail::As<T>(c.get())) return p;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->GetComponentInChildren<T>()) return p;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto& c : components_)
            if (auto p = detail::As<T>(c.get())) out.push_back(p);
        for (auto& ch : children_) ch->GetComponentsInChildren(out, includeInactive);
    }
    const ComponentList& components() const { return components_; }

    // Calls the named operation on every component of this object that handles it.
    bool SendMessage(std::string_view name);

    bool dontDestroyOnLoad = false;

private:
    friend class World;
    // The list of children or a child's name changed: paths found from here may now differ.
    void ChildrenChanged();
    // Find without the memory; records the objects whose children it looked through below this
    // one (up to `most`), or gives up recording (*count past `most`).
    GameObject* FindUncached(std::string_view path, const GameObject** looked, size_t most,
                             size_t* count) const;
    GameObject* FindAndRemember(std::string_view path, size_t slot) const;
    void Attach(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    void MarkDestroyed();

    World* world_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    // activeInHierarchy as of the world's count of hierarchy changes activeStamp_.
    const uint64_t* hierarchyChanges_;
    mutable bool activeCached_ = false;
    mutable uint64_t activeStamp_ = 0;
    bool RecheckActive() const;
    // A number taken afresh from a per-thread count whenever the children or their names change
    // (and when the object is made, so that an address reused by a new object never matches).
    uint64_t childrenStamp_;
    GameObject* parent_ = nullptr;
    ObjectList children_;
    ComponentList components_;
};

inline World& Component::world() const {
    return object_->world();
}

inline bool Component::IsActiveAndEnabled() const {
    return enabled_ && !object_->destroyed() && object_->activeInHierarchy();
}

// A handle to an object or component that may die: it reads as empty once the object is
// destroyed. Keep these across frames, never raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (!p) {
            obj_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<GameObject, T>)
            obj_ = p->weak_from_this();
        else
            obj_ = p->gameObject().weak_from_this();
    }
    // A world runs on one thread, so nothing can free the object between this check and the use.
    T* get() const {
        if (!ptr_ || obj_.expired()) return nullptr;
        return owner()->destroyed() ? nullptr : ptr_;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    const GameObject* owner() const {
        if constexpr (std::is_base_of_v<GameObject, T>)
            return ptr_;
        else
            return &ptr_->gameObject();
    }
    std::weak_ptr<GameObject> obj_;
    T* ptr_ = nullptr;
};

}  // namespace engine
