/*
 * Runs one game world a frame at a time. Step runs queued starts, fixed steps, updates and
 * routines in that order, and only then frees destroyed objects and switches scenes, so that code
 * still on the stack keeps its objects. Destroyed objects wait in a graveyard until then. The
 * update lists hold raw component pointers whose indices the components store; a component that
 * leaves puts a null in its place, and RunUpdates closes the gaps later. A change counter tells
 * RunUpdates when its cached list of live components is out of date.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"

namespace engine {
namespace {
thread_local World* t_world = nullptr;
// The start queues of the last world, kept for the next: each scene queues thousands of starts.
thread_local std::vector<Component*> t_spareStarts[2];
}  // namespace

// Scopes nest: each remembers the world it replaced, so they must end in reverse order of their
// making, as locals do.
WorldScope::WorldScope(World& w) : previous_(t_world) {
    t_world = &w;
}
WorldScope::~WorldScope() {
    t_world = previous_;
}
World* World::Current() {
    return t_world;
}

World::World()
    : scheduler_(time_),
      prefs_(std::make_unique<Prefs>()),
      resources_(std::make_unique<Resources>()),
      audio_(std::make_unique<Audio>()) {
    // Takes over the buffers the last world on this thread left behind: empty, but with their
    // capacity.
    pendingStarts_.swap(t_spareStarts[0]);
    startBatch_.swap(t_spareStarts[1]);
}

World::~World() {
    // OnDestroy handlers run below and may ask for the current world.
    WorldScope scope(*this);
    // Routines first: their frames may hold handles to objects.
    for (auto& r : roots_) r->MarkDestroyed();
    for (auto& r : roots_) graveyard_.push_back(r);
    roots_.clear();
    FreeDestroyed();
    for (auto* list : {&pendingStarts_, &startBatch_}) {
        // The comparison picks the index: 0 for pendingStarts_, 1 for startBatch_. The larger
        // buffer is kept, and the smaller one goes with this world.
        auto& spare = t_spareStarts[list == &startBatch_];
        if (list->capacity() > spare.capacity()) {
            list->clear();
            spare.swap(*list);
        }
    }
}

void World::SetPrefs(std::unique_ptr<Prefs> p) {
    prefs_ = std::move(p);
}
void World::SetResources(std::unique_ptr<Resources> r) {
    resources_ = std::move(r);
}
void World::SetAudio(std::unique_ptr<Audio> a) {
    audio_ = std::move(a);
}

// ---- Objects ----

GameObject* World::Create(std::string name, GameObject* parent) {
    auto o = std::allocate_shared<GameObject>(PoolAllocator<GameObject>(), *this, std::move(name));
    GameObject* raw = o.get();
    if (!parent) {
        roots_.push_back(std::move(o));
        return raw;
    }
    // What SetParent(parent, false) does to a new root, without what a new object cannot need:
    // it has no components or children, so its activity changes nothing yet, neither who gets
    // updates nor any other object's activity (its own is worked out when first asked).
    raw->parent_ = parent;
    parent->ChildrenChanged();
    parent->children_.push_back(std::move(o));
    // A child made under a destroyed parent is destroyed from the start. It stays in the parent's
    // list and is released with it.
    if (parent->destroyed_) raw->MarkDestroyed();
    return raw;
}

void World::RegisterPrefab(std::string path, PrefabFactory factory) {
    // Registering a path again replaces its factory.
    prefabs_[std::move(path)] = std::move(factory);
}

bool World::HasPrefab(std::string_view path) const {
    return prefabs_.find(path) != prefabs_.end();
}

GameObject* World::Instantiate(std::string_view path, GameObject* parent) {
    auto it = prefabs_.find(path);
    if (it == prefabs_.end()) {
        log::Warning("no template registered for \"" + std::string(path) + "\"");
        return nullptr;
    }
    return it->second(*this, parent);
}

// Marking comes first, so a repeated or nested call for the same object returns at the top and it
// enters the graveyard once. The whole subtree goes along, since the object still owns its
// children.
void World::Destroy(GameObject* o) {
    if (!o || o->destroyed()) return;
    o->MarkDestroyed();
    auto& from = o->parent_ ? o->parent_->children_ : roots_;
    // The list holds the object once: it moves from there to the graveyard.
    auto at = std::find_if(from.begin(), from.end(), [o](const auto& p) { return p.get() == o; });
    if (at == from.end()) {
        graveyard_.push_back(o->shared_from_this());
    } else {
        graveyard_.push_back(std::move(*at));
        from.erase(at);
    }
    if (o->parent_) o->parent_->ChildrenChanged();
}

void World::Destroy(GameObject* o, double delaySeconds) {
    if (!o || o->destroyed()) return;
    if (delaySeconds <= 0) return Destroy(o);
    // The weak pointer lets the object go earlier by other means. The due time is on the scaled
    // clock: asked at time 10 with a delay of 2, the object goes at the end of the first frame
    // whose time is at least 12, and a time scale of 0 holds that off.
    delayedDestroys_.emplace_back(time_.time + delaySeconds, o->weak_from_this());
}

namespace {
// Depth first, parents before children. An inactive object hides its whole subtree, so testing
// activeSelf on the way down is enough.
GameObject* FindActive(const ObjectList& list, std::string_view name) {
    for (auto& o : list) {
        if (!o->activeSelf()) continue;
        if (o->name() == name) return o.get();
        if (auto f = FindActive(o->children(), name)) return f;
    }
    return nullptr;
}
}  // namespace

GameObject* World::Find(std::string_view name) const {
    // A path finds a root by its first name and then children below it.
    if (const size_t slash = name.find('/'); slash != std::string_view::npos) {
        // For "a/b/c" this looks for "a", at any depth because FindActive descends, and leaves
        // "b/c" to that object's own Find.
        GameObject* root = FindActive(roots_, name.substr(0, slash));
        return root ? root->Find(name.substr(slash + 1)) : nullptr;
    }
    return FindActive(roots_, name);
}

// Moves an object from the list of its old tag to that of its present one. An empty old tag means
// there is nothing to remove; a destroyed object is removed and not added again.
void World::Index(GameObject* o, std::string_view oldTag) {
    if (!oldTag.empty()) {
        auto it = tagged_.find(oldTag);
        // An object is listed once under its tag; every destroyed piece leaves the list.
        if (it != tagged_.end()) {
            auto& list = it->second;
            if (auto at = std::find(list.begin(), list.end(), o); at != list.end()) list.erase(at);
        }
    }
    if (!o->destroyed() && !o->tag().empty()) tagged_[o->tag()].push_back(o);
}

// Inactive objects stay listed, so activity is tested here. Of several matches, the one that got
// the tag first wins.
GameObject* World::FindWithTag(std::string_view tag) const {
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = tagged_.find(tag);
    if (it == tagged_.end()) return out;
    for (auto* o : it->second)
        if (o->activeInHierarchy()) out.push_back(o);
    return out;
}

// ---- Per-frame bookkeeping ----

void World::Track(Component* c) {
    // A slot is the component's index in the list, or -1 when it is not tracked. Leaving sets a
    // null instead of erasing, because a loop may be running over the list and the other slots
    // must stay true: when B leaves [A, B, C], C keeps slot 2 until compaction makes it 1.
    auto place = [&](std::vector<Component*>& list, int& slot, bool wants) {
        if (wants && slot < 0 && !c->object_->destroyed()) {
            slot = static_cast<int>(list.size());
            list.push_back(c);
            ++liveChanges_;
        } else if (!wants && slot >= 0) {
            list[slot] = nullptr;
            slot = -1;
            updatesDirty_ = true;
            ++liveChanges_;
        }
    };
    place(updates_, c->updateSlot_, c->wantsUpdate_);
    place(fixedUpdates_, c->fixedSlot_, c->wantsFixed_);
}

void World::Untrack(Component* c) {
    // Every component of a destroyed object comes here; most were never tracked or queued.
    if (c->updateSlot_ >= 0 || c->fixedSlot_ >= 0) {
        if (c->updateSlot_ >= 0) updates_[c->updateSlot_] = nullptr;
        if (c->fixedSlot_ >= 0) fixedUpdates_[c->fixedSlot_] = nullptr;
        c->updateSlot_ = c->fixedSlot_ = -1;
        updatesDirty_ = true;
        ++liveChanges_;
    }
    // Only a component whose start is queued can be in the queue.
    if (c->startQueued_)
        std::replace(pendingStarts_.begin(), pendingStarts_.end(), c,
                     static_cast<Component*>(nullptr));
}

void World::QueueStart(Component* c) {
    // A component waits in the queue at most once and starts at most once.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void World::RunQueuedStarts() {
    // Starts may queue more; they run in later batches. The buffers are kept between calls.
    std::vector<Component*> batch;
    // The two buffers trade places, so starts queued while the batch runs go into the other vector
    // and don't disturb this loop.
    batch.swap(startBatch_);
    while (!pendingStarts_.empty()) {
        batch.swap(pendingStarts_);
        for (Component* c : batch) {
            if (!c) continue;
            // Cleared before the activity test; otherwise QueueStart would refuse an inactive
            // component when it is enabled later.
            c->startQueued_ = false;
            if (c->started_ || !c->IsActiveAndEnabled()) continue;  // queued again when enabled
            // Set before Start runs, so that a component re-enabled inside its own Start is not
            // queued a second time.
            c->started_ = true;
            if (c->updateSlot_ >= 0) ++liveChanges_;  // it gets updates from now on
            c->Start();
        }
        batch.clear();
    }
    startBatch_.swap(batch);
}

// Runs as many whole steps as the accumulated time holds and keeps the remainder: with a step of
// 0.02, a delta of 0.05 gives two steps and leaves 0.01. The small tolerance keeps rounding from
// losing a step that is due. The time scale is read before each step, so a step that sets it to 0
// stops the rest.
void World::RunFixedSteps() {
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator + 1e-9 >= time_.fixedDeltaTime && time_.timeScale > 0) {
        time_.fixedAccumulator -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        ++time_.fixedStep;
        // Components tracked during this step wait for the next one.
        const size_t n = fixedUpdates_.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = fixedUpdates_[i]; c && c->started_ && c->IsActiveAndEnabled())
                c->FixedUpdate();
        scheduler_.ResumeFixedStep();
        RunPendingStarts();
    }
}

void World::RunUpdates() {
    const size_t n = updates_.size();
    if (!LiveUpdatesCurrent()) {
        // Only this rebuild tests each component; later frames reuse the result until liveChanges_
        // moves.
        liveUpdates_.clear();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = updates_[i]; c && c->started_ && c->IsActiveAndEnabled())
                liveUpdates_.push_back({c, i});
        liveStamp_ = liveChanges_;
    }
    // While no update changes who gets one, the list holds; after a change the rest are checked
    // one by one as they come.
    size_t rest = n;
    // Only this function changes the list, so its ends hold across the calls.
    const LiveUpdate* const end = liveUpdates_.data() + liveUpdates_.size();
    for (const LiveUpdate* it = liveUpdates_.data(); it != end; ++it) {
        it->component->Update();
        if (!LiveUpdatesCurrent()) {
            // With live slots 0, 2 and 5 of 7, a change made by slot 2 sends slots 3 to 6 through
            // the checked loop below. Slot 5 is skipped if it was disabled, and slot 4 runs if it
            // was enabled.
            rest = it->slot + 1;
            break;
        }
    }
    for (size_t i = rest; i < n; ++i)
        if (Component* c = updates_[i]; c && c->started_ && c->IsActiveAndEnabled()) c->Update();
    if (updatesDirty_) {
        updatesDirty_ = false;
        // Compaction moves components to new slots, so the slots stored in liveUpdates_ no longer
        // hold and the list must be rebuilt.
        ++liveChanges_;
        auto compact = [](std::vector<Component*>& list, int Component::*slot) {
            std::erase(list, nullptr);
            for (size_t i = 0; i < list.size(); ++i) list[i]->*slot = static_cast<int>(i);
        };
        compact(updates_, &Component::updateSlot_);
        compact(fixedUpdates_, &Component::fixedSlot_);
    }
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<std::weak_ptr<GameObject>> due;
    // Entries whose object is already gone are dropped before their time. Due ones are collected
    // first, so Destroy runs when delayedDestroys_ is no longer being edited.
    std::erase_if(delayedDestroys_, [&](auto& d) {
        if (d.first > time_.time) return d.second.expired();
        due.push_back(d.second);
        return true;
    });
    for (auto& w : due)
        if (auto o = w.lock()) Destroy(o.get());
}

// Parents hear before their children. A component that never woke gets no OnDestroy.
void World::NotifyDestroyed(GameObject& o) {
    for (auto& c : o.components_)
        if (c->awoken_) c->OnDestroy();
    for (auto& ch : o.children_) NotifyDestroyed(*ch);
}

void World::FreeDestroyed() {
    // An OnDestroy handler may destroy further objects. They land in the emptied graveyard and are
    // taken in the next round, and nothing in a batch is released until the whole batch has been
    // told.
    while (!graveyard_.empty()) {
        ObjectList dead;
        dead.swap(graveyard_);
        for (auto& o : dead) NotifyDestroyed(*o);
        dead.clear();
    }
}

void World::Step(double realDelta) {
    WorldScope scope(*this);
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    time_.deltaTime = realDelta * time_.timeScale;

    RunPendingStarts();
    RunFixedSteps();

    // The game clock moves after the fixed steps, which therefore still see the last frame's time.
    time_.time += time_.deltaTime;
    ++time_.frame;
    RunPendingStarts();
    RunUpdates();
    scheduler_.ResumeFrame();
    RunPendingStarts();

    if (!delayedDestroys_.empty()) RunDelayedDestroys();
    if (!graveyard_.empty()) FreeDestroyed();
    if (pendingScene_) SwitchScene();
    input_.EndFrame();
}

// ---- Scenes ----

void World::RegisterScene(std::string name, int buildIndex, SceneBuilder build) {
    scenes_.push_back({std::move(name), buildIndex, std::move(build)});
}

// Only notes the scene; the switch comes at the end of the frame. A later request replaces an
// earlier one, and an unknown name leaves the earlier one standing.
bool World::LoadScene(std::string_view name) {
    for (auto& s : scenes_)
        if (s.name == name) return pendingScene_ = &s, true;
    log::Error("no scene named \"" + std::string(name) + "\"");
    return false;
}

bool World::LoadScene(int buildIndex) {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) return pendingScene_ = &s, true;
    log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
}

// Frees the old scene's objects before it returns, unlike LoadScene, so it is meant for callers
// outside a running frame.
bool World::LoadSceneNow(std::string_view name) {
    if (!LoadScene(name)) return false;
    WorldScope scope(*this);
    SwitchScene();
    return true;
}

void World::SwitchScene() {
    const SceneEntry* next = pendingScene_;
    // Cleared before the build, so a builder or listener can request another scene for later.
    pendingScene_ = nullptr;
    // A copy, because Destroy erases from roots_. Only a root's own dontDestroyOnLoad counts; its
    // children stay or go with it.
    auto old = roots_;
    for (auto& o : old)
        if (!o->dontDestroyOnLoad) Destroy(o.get());
    // The old scene's OnDestroy handlers run before the new one is built, and still see the old
    // scene name.
    FreeDestroyed();
    sceneName_ = next->name;
    sceneIndex_ = next->buildIndex;
    next->build(*this);
    // A copy, so listeners may add or remove listeners. One removed during the round is still
    // called this time.
    auto listeners = sceneListeners_;
    for (auto& [id, f] : listeners) f(sceneName_);
}

int World::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
    sceneListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneListeners_, [id](auto& l) { return l.first == id; });
}

// ---- Application lifecycle ----

void World::ForEachComponent(const std::function<void(Component&)>& f) {
    // Visits enabled components of active objects. The callback may change the hierarchy:
    // components are walked by index, and the copied lists keep the objects alive while they are
    // visited.
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        if (!o.activeSelf() || o.destroyed()) return;
        for (size_t i = 0; i < o.components_.size(); ++i)
            if (o.components_[i]->enabled_) f(*o.components_[i]);
        auto kids = o.children_;
        for (auto& ch : kids) walk(*ch);
    };
    auto roots = roots_;
    for (auto& r : roots) walk(*r);
}

void World::ApplicationPause(bool paused) {
    WorldScope scope(*this);
    ForEachComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::ApplicationQuit() {
    WorldScope scope(*this);
    ForEachComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
