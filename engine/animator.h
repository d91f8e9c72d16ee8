#pragma once
// Animation: clips that move, scale, rotate or fade an object and call named operations of its
// components at given times (animation events), and a small state machine that chooses the clip
// from named triggers, booleans and integers.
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
    };
    // Everything that can leave one state.
    struct Exits {
        std::vector<Edge> edges;
        // Some transition from this very state waits only for the clip's end: a clip resting on
        // its last frame still has to be looked at every frame.
        bool leavesAtEnd = false;
    };
    // The transitions that can leave `state`, in their order; built on first use, after which
    // the controller must not change.
    const Exits& ExitsFrom(std::string_view state) const;
    // The parameters that the conditions name, numbered from 0 (built with the exits); -1 for a
    // name no condition uses.
    int ParamId(std::string_view name) const;
    size_t ParamCount() const;
    const std::string& ParamName(int id) const;

private:
    void Build() const;
    mutable std::once_flag built_;
    mutable std::map<std::string, Exits, std::less<>> exits_;
    mutable Exits anyState_;
    mutable std::vector<std::string> params_;
};

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Plays a state of the controller from its start, or a clip of its own (no controller needed).
    void Play(const std::string& state);
    void PlayClip(std::shared_ptr<const Clip> clip);
    void Stop();

    const std::string& currentState() const { return state_; }
    float stateTime() const { return time_; }
    bool playing() const { return clip_ && (clip_->loop || time_ < clip_->length); }

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Enter(const std::string& state, const Clip* clip, const AnimatorController::Exits* exits);
    bool TryTransitions();
    bool Holds(const AnimatorController::Test& t) const;
    void Apply(float t);
    void Wake();

    void ResolveTargets();
    static bool IsOnlyALook(const Clip& clip);
    static bool Moves(const Clip& clip);

    const Clip* clip_ = nullptr;           // the controller's, or ownClip_
    std::shared_ptr<const Clip> ownClip_;  // a clip played without the controller
    bool clipMoves_ = false;               // the clip has position curves
    std::string state_;
    const AnimatorController::Exits* exits_ = nullptr;  // of the current state
    bool paramsChanged_ = true;  // transitions are only looked at after a change or a clip's end
    bool targetsResolved_ = false;
    class SpriteRenderer* sprite_ = nullptr;  // what the Alpha channel fades
    class UIFade* fade_ = nullptr;
    float time_ = 0;
    // Parameters by name; an animator has a handful, so a list beats a tree. An absent one reads
    // as 0.
    struct Param {
        std::string name;
        int value;
    };
    std::vector<Param> params_;
    // The same values by the controller's parameter numbers, which the conditions test; kept for
    // the controller named in valuesOf_.
    std::vector<int> values_;
    std::shared_ptr<const AnimatorController> valuesOf_;
    void SyncValues();
    void MirrorValue(const std::string& name, int value);
    int ParamValue(const std::string& name) const;
    void SetParam(const std::string& name, int value);
    void EraseParam(const std::string& name);
    std::vector<float> base_;  // the object's values when the clip started, one per curve
};

// Little helpers for building clips in code.
Curve MakeCurve(Channel ch, std::initializer_list<Keyframe> keys, bool relative = false);

}  // namespace engine
