#pragma once
// Animation: clips that move, scale, rotate or fade an object and call named operations of its
// components at given times (animation events), and a small state machine that chooses the clip
// from named triggers, booleans and integers.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine {

enum class Channel { PosX, PosY, PosZ, ScaleX, ScaleY, Rotation, Alpha };

struct Keyframe {
    float t;
    float v;
};

struct Curve {
    Channel channel;
    std::vector<Keyframe> keys;  // linear between keys, held before the first and after the last
    bool relative = false;       // added to the value the object had when the clip started
    float Sample(float t) const;
};

struct ClipEvent {
    float t;
    std::string function;  // a named operation (Component::OnMessage) of the object's components
};

struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;
    std::vector<ClipEvent> events;
};

// What entering a clip needs to know about it, worked out once per state.
struct ClipTraits {
    bool moves = false;        // it has position curves
    bool onlyALook = false;    // it only scales, turns or fades and calls nothing
    bool startEvents = false;  // some event sits at time zero
    bool relative = false;     // some curve starts from the object's own value
    // Headless, from its start to quietUntil the clip shows nothing and calls nothing (see
    // Animator::NoteQuietSpan).
    bool quietAtStart = false;
    float quietUntil = 0;
    static ClipTraits Of(const Clip& clip);
};

struct Condition {
    enum Kind { Trigger, BoolIs, IntEquals } kind = Trigger;
    std::string param;
    int value = 1;
};

struct Transition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<Condition> conditions;  // all must hold
    bool afterEnd = false;              // also needs the current clip to have ended
};

struct AnimatorController {
    AnimatorController() = default;
    // A copy starts with its own lookup tables.
    AnimatorController(const AnimatorController& o)
        : states(o.states), defaultState(o.defaultState), transitions(o.transitions) {}
    AnimatorController& operator=(const AnimatorController&) = delete;

    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> states;
    std::string defaultState;
    std::vector<Transition> transitions;
    void AddState(std::shared_ptr<const Clip> clip) { states[clip->name] = std::move(clip); }

    // A condition with its parameter numbered (see ParamId).
    struct Test {
        Condition::Kind kind;
        int param;
        int value;
    };
    struct Exits;
    // A transition that can leave a state, with its target looked up once.
    struct Edge {
        const Transition* transition;
        const std::string* target;  // the target state's name
        const Clip* clip;           // owned by the controller
        const Exits* targetExits;   // the edges leaving the target
        std::vector<Test> tests;    // the transition's conditions, in their order
        bool usesTrigger;           // some condition is a trigger
        bool afterEnd;
        // When every condition is a trigger, a boolean or an integer tested against 0 on one of
        // the first 64 parameters, the conditions hold when the bits of the non-zero parameters,
        // masked, equal `bitsWanted`.
        bool byMasks = false;
        uint64_t bitsTested = 0;
        uint64_t bitsWanted = 0;
    };
    // Everything that can leave one state.
    struct Exits {
        std::vector<Edge> edges;
        // Some transition from this very state waits only for the clip's end: a clip resting on
        // its last frame still has to be looked at every frame.
        bool leavesAtEnd = false;
        // Every edge needs some of these parameters not 0: with all of them 0 none can fire.
        bool needsBits = false;
        uint64_t wakeBits = 0;
        // The first edge that waits only for the clip's end, when every edge before it needs
        // some of `restBlockers` not 0: with those 0 and the clip ended, it is the one taken.
        const Edge* restEdge = nullptr;
        uint64_t restBlockers = 0;
        // The state left and its clip (none for the exits from any state).
        const std::string* state = nullptr;  // the key in `states`
        const Clip* clip = nullptr;
        ClipTraits traits;
        std::vector<float> ends;  // each curve of the clip sampled at the clip's end
    };
    // The transitions that can leave `state`, in their order; built on first use, after which
    // the controller must not change.
    const Exits& ExitsFrom(std::string_view state) const;
    // The parameters that the conditions name, numbered from 0 (built with the exits); -1 for a
    // name no condition uses.
    int ParamId(std::string_view name) const;
    size_t ParamCount() const;
    const std::string& ParamName(int id) const;
    // The exits of the default state; none when it is not set or not a state.
    const Exits* DefaultExits() const;

private:
    // Asked on every parameter change of every animator: a plain flag before the once-only build.
    void Ready() const {
        if (!ready_.load(std::memory_order_acquire)) Build();
    }
    void Build() const;
    mutable std::atomic<bool> ready_{false};
    mutable std::once_flag built_;
    mutable std::map<std::string, Exits, std::less<>> exits_;
    mutable Exits anyState_;
    mutable const Exits* defaultExits_ = nullptr;
    mutable std::vector<std::string> params_;
};

// A short array of numbers kept inside its owner, on the heap only past N: every piece has an
// animator, and a turn makes and frees dozens of pieces.
template <class T, size_t N>
class InlineArray {
public:
    InlineArray() = default;
    InlineArray(const InlineArray&) = delete;
    InlineArray& operator=(const InlineArray&) = delete;
    // `n` zeros in place of the old values.
    void Assign(size_t n) {
        Resize(n);
        for (size_t i = 0; i < n; ++i) data_[i] = T{};
    }
    // Room for `n` values that the caller writes before reading.
    void Resize(size_t n) {
        if (n > N) {
            heap_ = std::make_unique_for_overwrite<T[]>(n);
            data_ = heap_.get();
        } else {
            heap_.reset();
            data_ = inline_;
        }
        size_ = n;
    }
    size_t size() const { return size_; }
    T* data() { return data_; }
    T& operator[](size_t i) { return data_[i]; }
    const T& operator[](size_t i) const { return data_[i]; }

private:
    T inline_[N] = {};
    std::unique_ptr<T[]> heap_;
    T* data_ = inline_;
    size_t size_ = 0;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Plays a state of the controller from its start, or a clip of its own (no controller needed).
    void Play(const std::string& state);
    void PlayClip(std::shared_ptr<const Clip> clip);
    void Stop();

    const std::string& currentState() const { return *state_; }
    float stateTime() const { return time_; }
    bool playing() const { return clip_ && (clip_->loop || time_ < clip_->length); }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string* state, const Clip* clip, const AnimatorController::Exits* exits);
    // Inline in animator.cpp, the only place that calls it: it runs at every change of state.
    inline bool TryTransitions();
    bool TryTransitionsAtRest();
    // The last look found nothing at the clip's end and nothing it tests has changed since.
    bool RestsQuiet() const {
        const AnimatorController* c = controller.get();
        return restsQuiet_ && c && valuesOf_.get() == c && stateOf_.get() == c;
    }
    bool Ended() const { return !clip_ || (!clip_->loop && time_ >= clip_->length); }
    // The values as they are let no transition leave the current state (every one needs some
    // of them not 0): what TryTransitions would find, without the call. Asked after every
    // entry into a state.
    bool ExitsBlocked() const {
        const AnimatorController::Exits* e = CurrentExits();
        return e && e->needsBits && (setBits_ & e->wakeBits) == 0;
    }
    // The exits of the current state, when the controller is the one the state and the
    // values come from (else TryTransitions has to catch up first).
    const AnimatorController::Exits* CurrentExits() const {
        const AnimatorController* c = controller.get();
        return c && valuesOf_.get() == c && stateOf_.get() == c ? exits_ : nullptr;
    }
    void AdoptController();
    bool Holds(const AnimatorController::Test& t) const;
    bool Holds(const AnimatorController::Edge& edge) const;
    void Apply(float t);
    void ApplyCurves(float t, bool positionsOnly);
    void Land();
    void Wake();
    void WantUpdates(bool wants);
    void UpdateFrame();

    void ResolveTargets();

    const Clip* clip_ = nullptr;           // the controller's, or ownClip_
    std::shared_ptr<const Clip> ownClip_;  // a clip played without the controller
    // A controller replaced while its clip plays stays alive until the clip changes.
    std::shared_ptr<const AnimatorController> clipOwner_;
    bool clipMoves_ = false;  // the clip has position curves
    // The current state's name: a key of the controller in stateOf_, or ownState_.
    const std::string* state_ = &ownState_;
    std::string ownState_;  // the name of a clip played without the controller
    // The controller that state_ and exits_ come from, kept alive while they point into it.
    std::shared_ptr<const AnimatorController> stateOf_;
    const AnimatorController::Exits* exits_ = nullptr;  // of the current state
    // The curves of the clip sampled at its end, when the state's exits know them; every clip
    // that is played through lands there.
    const float* ends_ = nullptr;
    bool paramsChanged_ = true;  // transitions are only looked at after a change or a clip's end
    // The last look at the transitions found none with the clip ended, and neither the values,
    // the state nor the clip have changed since: a clip resting on its last frame is not
    // looked at twice in one frame.
    bool restsQuiet_ = false;
    bool updating_ = false;  // what SetWantsUpdate was last told
    // Headless, a clip that neither moves nor loops shows nothing between its events: until
    // its time reaches quietUntil_ (its next event or its end) a frame only advances the time.
    bool quiet_ = false;
    float quietUntil_ = 0;
    void NoteQuietSpan();
    bool targetsResolved_ = false;
    class SpriteRenderer* sprite_ = nullptr;  // what the Alpha channel fades
    class UIFade* fade_ = nullptr;
    float time_ = 0;
    // The parameters of the controller named in valuesOf_ by its numbers, which the conditions
    // test, with a bit per non-zero value of the first 64; any other parameter by name in
    // params_ (an animator has a handful, so a list beats a tree). An absent one reads as 0.
    InlineArray<int, 8> values_;
    uint64_t setBits_ = 0;
    std::shared_ptr<const AnimatorController> valuesOf_;
    struct Param {
        std::string name;
        int value;
    };
    std::vector<Param> params_;
    void SyncValues();
    void Store(int id, int value);
    int ParamValue(std::string_view name) const;
    void SetParam(std::string_view name, int value);
    void SetOtherParam(std::string_view name, int value);
    InlineArray<float, 6> base_;  // the object's values when the clip started, one per curve
};

// Little helpers for building clips in code.
Curve MakeCurve(Channel ch, std::initializer_list<Keyframe> keys, bool relative = false);

}  // namespace engine
