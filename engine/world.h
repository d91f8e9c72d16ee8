#pragma once
// One running game: its objects, clocks, routines, scenes and services. Every thread that runs a
// game (the simulator runs several) has its own world; nothing in the engine is shared.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/input.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "engine/trace.h"

namespace engine {

class Prefs;
class Resources;
class Audio;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Objects ----
    GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Makes an object from the template registered under this path; nullptr when none is.
    GameObject* Instantiate(std::string_view prefabPath, GameObject* parent = nullptr);
    using PrefabFactory = std::function<GameObject*(World&, GameObject* parent)>;
    void RegisterPrefab(std::string path, PrefabFactory factory);
    bool HasPrefab(std::string_view path) const;
    // Destroying takes effect at once for lookups, activity and routines; memory is freed after
    // the frame's updates, so callers further up the stack stay safe.
    void Destroy(GameObject* object);
    void Destroy(GameObject* object, double delaySeconds);
    // Active object by name anywhere in the scene.
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindAllWithTag(std::string_view tag) const;
    const ObjectList& roots() const { return roots_; }

    // ---- Time ----
    const Time& time() const { return time_; }
    void SetTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    // Runs one frame that lasted `realDelta` seconds (scaled by the time scale for the game clock).
    void Step(double realDelta);
    Scheduler& scheduler() { return scheduler_; }

    // ---- Scenes ----
    using SceneBuilder = std::function<void(World&)>;
    void RegisterScene(std::string name, int buildIndex, SceneBuilder build);
    // Loading replaces the current scene at the end of the frame (objects marked
    // dontDestroyOnLoad stay), then raises the scene-loaded notification.
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Builds a scene at once (start-up, tests).
    bool LoadSceneNow(std::string_view name);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return sceneIndex_; }
    int AddSceneLoadedListener(std::function<void(const std::string& scene)> listener);
    void RemoveSceneLoadedListener(int id);

    // ---- Services ----
    Input& input() { return input_; }
    Random& random() { return random_; }      // everything that can change an outcome
    Random& cosmetic() { return cosmetic_; }  // looks only: blink timing, flight curves
    Prefs& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);
    Resources& resources() { return *resources_; }
    void SetResources(std::unique_ptr<Resources> resources);
    Audio& audio() { return *audio_; }
    void SetAudio(std::unique_ptr<Audio> audio);
    Trace& trace() { return trace_; }
    // Every canvas that exists, in the order they were made (the UI walks these).
    std::vector<class Canvas*>& canvases() { return canvases_; }

    // Screen size in pixels (the window, or the chosen size headless).
    int screenWidth = 540;
    int screenHeight = 960;
    // False in headless runs: cosmetic work may be skipped when nothing is drawn.
    bool drawing = false;

    // ---- Application lifecycle ----
    void ApplicationPause(bool paused);
    void ApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // The world whose frame is running on this thread.
    static World* Current();

private:
    friend class GameObject;
    friend class Component;
    void Track(Component* c);
    void Untrack(Component* c);
    void QueueStart(Component* c);
    void RunPendingStarts() {
        if (!pendingStarts_.empty()) RunQueuedStarts();
    }
    void RunQueuedStarts();
    void RunFixedSteps();
    void RunUpdates();
    void FreeDestroyed();
    static void NotifyDestroyed(GameObject& o);  // OnDestroy of every woken component below
    void RunDelayedDestroys();
    void SwitchScene();
    void Index(GameObject* o, std::string_view oldTag);
    void ForEachComponent(const std::function<void(Component&)>& f);

    Time time_;
    Scheduler scheduler_;
    Input input_;
    Random random_{1};
    Random cosmetic_{2};
    Trace trace_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Audio> audio_;

    std::vector<class Canvas*> canvases_;
    ObjectList roots_;
    ObjectList graveyard_;
    std::vector<std::pair<double, std::weak_ptr<GameObject>>> delayedDestroys_;
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> startBatch_;  // a spare buffer for RunQueuedStarts
    uint64_t hierarchyChanges_ = 1;       // SetActive and SetParent calls (activeInHierarchy)
    std::vector<Component*> updates_;
    std::vector<Component*> fixedUpdates_;
    bool updatesDirty_ = false;
    // The places in updates_ that get Update, as of liveChanges_: a count of what decides who
    // does (tracking, enabling, starting, SetActive, SetParent). Most frames change none of it.
    uint64_t liveChanges_ = 1;
    uint64_t liveStamp_ = 0;
    // Each with its place in updates_, so that a frame whose updates change the list can go on
    // from there.
    struct LiveUpdate {
        Component* component;
        size_t slot;
    };
    std::vector<LiveUpdate> liveUpdates_;
    bool LiveUpdatesCurrent() const { return liveStamp_ == liveChanges_; }
    // Looked up by a tag's text without making a string of it.
    struct TagHash {
        using is_transparent = void;
        size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> tagged_;
    std::map<std::string, PrefabFactory, std::less<>> prefabs_;

    struct SceneEntry {
        std::string name;
        int buildIndex;
        SceneBuilder build;
    };
    std::vector<SceneEntry> scenes_;
    const SceneEntry* pendingScene_ = nullptr;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sceneListeners_;
    int nextListenerId_ = 1;
    bool quitRequested_ = false;
};

// Runs `f` with `world` as this thread's current world.
class WorldScope {
public:
    explicit WorldScope(World& w);
    ~WorldScope();

private:
    World* previous_;
};

}  // namespace engine
