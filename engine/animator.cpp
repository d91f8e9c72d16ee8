#include "engine/animator.h"

#include <cstring>

#include "engine/sprite.h"
#include "engine/ui.h"
#include "engine/world.h"

namespace engine {

float Curve::Sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().t) return keys.front().v;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].t) {
            const Keyframe& a = keys[i - 1];
            const Keyframe& b = keys[i];
            const float span = b.t - a.t;
            return span <= 0 ? b.v : Lerp(a.v, b.v, (t - a.t) / span);
        }
    }
    return keys.back().v;
}

ClipTraits ClipTraits::Of(const Clip& clip) {
    ClipTraits t;
    for (auto& c : clip.curves)
        t.moves |=
            c.channel == Channel::PosX || c.channel == Channel::PosY || c.channel == Channel::PosZ;
    // Skipping the frames of such a clip changes no play.
    t.onlyALook = clip.events.empty() && !clip.loop && !t.moves;
    for (auto& e : clip.events) t.startEvents |= e.t <= 0;
    for (auto& c : clip.curves) t.relative |= c.relative;
    // As NoteQuietSpan finds it at time zero.
    float until = clip.length;
    for (auto& e : clip.events)
        if (e.t > 0 && e.t < until) until = e.t;
    t.quietAtStart = !clip.loop && !t.moves && 0 < until;
    t.quietUntil = until;
    return t;
}

namespace {
// The masks of an edge whose conditions allow them (see Edge::byMasks).
void MaskConditions(AnimatorController::Edge& e) {
    uint64_t set = 0, clear = 0;
    for (const AnimatorController::Test& t : e.tests) {
        const bool zeroTest = t.kind != Condition::Trigger && t.value == 0;
        if (t.param >= 64 || (t.kind == Condition::IntEquals && !zeroTest)) return;
        (zeroTest ? clear : set) |= uint64_t{1} << t.param;
    }
    // A parameter that must be both 0 and not 0 is left to the tests, which never hold.
    if (set & clear) return;
    e.byMasks = true;
    e.bitsTested = set | clear;
    e.bitsWanted = set;
}
}  // namespace

void AnimatorController::Build() const {
    std::call_once(built_, [this] {
        auto paramOf = [this](const std::string& name) {
            for (size_t i = 0; i < params_.size(); ++i)
                if (params_[i] == name) return static_cast<int>(i);
            params_.push_back(name);
            return static_cast<int>(params_.size() - 1);
        };
        auto exitsOf = [&](const std::string* from) {
            Exits out;
            for (const Transition& tr : transitions) {
                if (!tr.from.empty() && (!from || tr.from != *from)) continue;
                auto it = states.find(tr.to);
                if (it == states.end()) continue;  // a target that does not exist never fires
                Edge e{&tr, &it->first, it->second.get(), nullptr, {}, false, tr.afterEnd};
                for (const Condition& c : tr.conditions) {
                    e.tests.push_back({c.kind, paramOf(c.param), c.value});
                    e.usesTrigger |= c.kind == Condition::Trigger;
                }
                out.leavesAtEnd |= !tr.from.empty() && tr.afterEnd && tr.conditions.empty();
                MaskConditions(e);
                out.edges.push_back(std::move(e));
            }
            out.needsBits = true;
            for (const Edge& e : out.edges) {
                out.needsBits &= e.byMasks && e.bitsWanted != 0;
                out.wakeBits |= e.bitsWanted;
            }
            return out;
        };
        // Set once the edges have their final places.
        auto findRestEdge = [](Exits& out) {
            uint64_t blockers = 0;
            for (const Edge& e : out.edges) {
                if (e.afterEnd && e.tests.empty()) {
                    out.restEdge = &e;
                    out.restBlockers = blockers;
                    return;
                }
                if (!e.byMasks || e.bitsWanted == 0) return;
                blockers |= e.bitsWanted;
            }
        };
        for (auto& [name, clip] : states) {
            Exits& exits = exits_[name] = exitsOf(&name);
            exits.state = &name;
            exits.clip = clip.get();
            if (clip) {
                exits.traits = ClipTraits::Of(*clip);
                for (const Curve& c : clip->curves) exits.ends.push_back(c.Sample(clip->length));
            }
        }
        anyState_ = exitsOf(nullptr);
        if (!defaultState.empty())
            if (auto it = exits_.find(defaultState); it != exits_.end())
                defaultExits_ = &it->second;
        for (auto& [name, exits] : exits_) {
            for (Edge& e : exits.edges) e.targetExits = &exits_[*e.target];
            findRestEdge(exits);
        }
        for (Edge& e : anyState_.edges) e.targetExits = &exits_[*e.target];
        ready_.store(true, std::memory_order_release);
    });
}

const AnimatorController::Exits& AnimatorController::ExitsFrom(std::string_view state) const {
    Ready();
    auto it = exits_.find(state);
    return it == exits_.end() ? anyState_ : it->second;
}

namespace {
// Whether n bytes (one to two words' worth) agree, read as the first and the last word.
template <typename Word>
bool SameEnds(const char* p, const char* q, size_t n) {
    Word x, y, u, v;
    std::memcpy(&x, p, sizeof x);
    std::memcpy(&y, q, sizeof y);
    std::memcpy(&u, p + n - sizeof u, sizeof u);
    std::memcpy(&v, q + n - sizeof v, sizeof v);
    return x == y && u == v;
}

// Parameter names are a few letters: two overlapping words compare them without a call.
bool SameName(const std::string& a, std::string_view b) {
    const size_t n = b.size();
    if (a.size() != n) return false;
    if (n >= 8 && n <= 16) return SameEnds<uint64_t>(a.data(), b.data(), n);
    if (n >= 4 && n < 8) return SameEnds<uint32_t>(a.data(), b.data(), n);
    return std::memcmp(a.data(), b.data(), n) == 0;
}
}  // namespace

// Asked by name at every trigger a piece is given.
int AnimatorController::ParamId(std::string_view name) const {
    Ready();
    for (size_t i = 0; i < params_.size(); ++i)
        if (SameName(params_[i], name)) return static_cast<int>(i);
    return -1;
}

size_t AnimatorController::ParamCount() const {
    Ready();
    return params_.size();
}

const std::string& AnimatorController::ParamName(int id) const {
    return params_[static_cast<size_t>(id)];
}

const AnimatorController::Exits* AnimatorController::DefaultExits() const {
    Ready();
    return defaultExits_;
}

Curve MakeCurve(Channel ch, std::initializer_list<Keyframe> keys, bool relative) {
    return Curve{ch, std::vector<Keyframe>(keys), relative};
}

namespace {
float Read(GameObject& o, Channel ch, SpriteRenderer* sprite, UIFade* fade) {
    switch (ch) {
        case Channel::PosX:
            return o.localPosition.x;
        case Channel::PosY:
            return o.localPosition.y;
        case Channel::PosZ:
            return o.localPosition.z;
        case Channel::ScaleX:
            return o.localScale.x;
        case Channel::ScaleY:
            return o.localScale.y;
        case Channel::Rotation:
            return o.localRotation;
        case Channel::Alpha:
            return sprite ? sprite->color.a : fade ? fade->alpha : 1.f;
    }
    return 0;
}

void Write(GameObject& o, Channel ch, float v, SpriteRenderer* sprite, UIFade* fade) {
    switch (ch) {
        case Channel::PosX:
            o.localPosition.x = v;
            break;
        case Channel::PosY:
            o.localPosition.y = v;
            break;
        case Channel::PosZ:
            o.localPosition.z = v;
            break;
        case Channel::ScaleX:
            o.localScale.x = v;
            break;
        case Channel::ScaleY:
            o.localScale.y = v;
            break;
        case Channel::Rotation:
            o.localRotation = v;
            break;
        case Channel::Alpha:
            if (sprite)
                sprite->color.a = v;
            else if (fade)
                fade->alpha = v;
            break;
    }
}
}  // namespace

void Animator::Start() {
    if (controller) {
        // The parameters by number from the start, as the first look at the transitions would
        // take them.
        if (valuesOf_ != controller) SyncValues();
        // The default state, as Play would find it, without looking it up by name.
        if (!clip_)
            if (const AnimatorController::Exits* d = controller->DefaultExits())
                Enter(d->state, d->clip, d);
    }
    Wake();
}

void Animator::OnEnable() {
    Wake();
}

void Animator::Wake() {
    paramsChanged_ = true;
    WantUpdates(true);
}

// Asked at every clip entry and every trigger: the world is only told about a change.
void Animator::WantUpdates(bool wants) {
    if (updating_ == wants) return;
    updating_ = wants;
    SetWantsUpdate(wants);
}

void Animator::ResolveTargets() {
    targetsResolved_ = true;
    sprite_ = gameObject().GetComponent<SpriteRenderer>();
    // A sprite takes the fade first: a fade beside it is never looked at.
    if (!sprite_) fade_ = gameObject().GetComponent<UIFade>();
}

void Animator::SetTrigger(std::string_view name) {
    SetParam(name, 1);
    Wake();
}
void Animator::ResetTrigger(std::string_view name) {
    SetParam(name, 0);
}

void Animator::Store(int id, int value) {
    values_[static_cast<size_t>(id)] = value;
    if (id < 64) {
        const uint64_t bit = uint64_t{1} << id;
        setBits_ = value != 0 ? setBits_ | bit : setBits_ & ~bit;
    }
    restsQuiet_ = false;
}

int Animator::ParamValue(std::string_view name) const {
    if (valuesOf_)
        if (const int id = valuesOf_->ParamId(name); id >= 0)
            return values_[static_cast<size_t>(id)];
    for (const auto& p : params_)
        if (p.name == name) return p.value;
    return 0;
}

void Animator::SyncValues() {
    // The old controller's values go back to their names, then the new one takes its own.
    if (valuesOf_)
        for (size_t i = 0; i < values_.size(); ++i)
            if (values_[i] != 0)
                params_.push_back({valuesOf_->ParamName(static_cast<int>(i)), values_[i]});
    valuesOf_ = controller;
    values_.Assign(controller->ParamCount());
    setBits_ = 0;
    restsQuiet_ = false;
    if (params_.empty()) return;
    std::erase_if(params_, [this](const Param& p) {
        const int id = controller->ParamId(p.name);
        if (id < 0) return false;
        Store(id, p.value);
        return true;
    });
}

void Animator::SetParam(std::string_view name, int value) {
    if (valuesOf_)
        if (const int id = valuesOf_->ParamId(name); id >= 0) {
            Store(id, value);
            return;
        }
    SetOtherParam(name, value);
}

// A parameter that no condition of the controller names (or no controller yet).
void Animator::SetOtherParam(std::string_view name, int value) {
    restsQuiet_ = false;
    for (auto& p : params_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    if (value != 0) params_.push_back({std::string(name), value});
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParam(name, value ? 1 : 0);
    Wake();
}
bool Animator::GetBool(std::string_view name) const {
    return ParamValue(name) != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    SetParam(name, value);
    Wake();
}
int Animator::GetInteger(std::string_view name) const {
    return ParamValue(name);
}

void Animator::Play(const std::string& state) {
    if (!controller) return;
    auto it = controller->states.find(state);
    if (it == controller->states.end()) return;
    Enter(&it->first, it->second.get(), &controller->ExitsFrom(it->first));
}

void Animator::PlayClip(std::shared_ptr<const Clip> clip) {
    ownState_ = clip ? clip->name : std::string();
    ownClip_ = std::move(clip);
    Enter(&ownState_, ownClip_.get(), controller ? &controller->ExitsFrom(ownState_) : nullptr);
}

void Animator::Stop() {
    clip_ = nullptr;
    clipOwner_.reset();
    quiet_ = false;
    ownClip_.reset();
    restsQuiet_ = false;
}

void Animator::Enter(const std::string* state, const Clip* clip,
                     const AnimatorController::Exits* exits) {
    // Every caller names a state of the current controller (or a clip of our own).
    state_ = state;
    if (stateOf_ != controller) stateOf_ = controller;
    exits_ = exits;
    restsQuiet_ = false;
    quiet_ = false;
    if (ownClip_ && clip != ownClip_.get()) ownClip_.reset();
    clip_ = clip;
    clipOwner_.reset();  // the new clip is ours or the current controller's
    time_ = 0;
    if (!clip_) {
        clipMoves_ = false;
        Wake();
        return;
    }
    const bool known = exits && exits->clip == clip_;
    ClipTraits own;
    const ClipTraits& traits = known ? exits->traits : (own = ClipTraits::Of(*clip_));
    clipMoves_ = traits.moves;
    ends_ = known ? exits->ends.data() : nullptr;
    if (!targetsResolved_) ResolveTargets();
    // One value per curve (only the first count; the list keeps its length between clips),
    // read for the curves that start from the object's own value.
    if (base_.size() < clip_->curves.size()) base_.Resize(clip_->curves.size());
    if (traits.relative) {
        const Curve* curve = clip_->curves.data();
        const Curve* const last = curve + clip_->curves.size();
        for (float* base = base_.data(); curve != last; ++curve, ++base)
            *base = curve->relative ? Read(gameObject(), curve->channel, sprite_, fade_) : 0.f;
    }
    if (!world().drawing && traits.onlyALook) {
        // Nobody sees it and nothing waits for it: land on its last frame at once.
        time_ = clip_->length;
        Apply(clip_->length);
        Wake();
        return;
    }
    Apply(0);
    quiet_ = traits.quietAtStart;
    quietUntil_ = traits.quietUntil;
    // Events placed at time zero fire on entry.
    if (traits.startEvents)
        for (auto& e : clip_->events)
            if (e.t <= 0) gameObject().SendMessage(e.function);
    Wake();
}

void Animator::NoteQuietSpan() {
    quiet_ = false;
    if (!clip_ || clip_->loop || clipMoves_) return;
    float until = clip_->length;
    for (auto& e : clip_->events)
        if (e.t > time_ && e.t < until) until = e.t;
    quiet_ = time_ < until;
    quietUntil_ = until;
}

bool Animator::Holds(const AnimatorController::Test& t) const {
    const int v = values_[static_cast<size_t>(t.param)];
    switch (t.kind) {
        case Condition::Trigger:
            return v != 0;
        case Condition::BoolIs:
            return (v != 0) == (t.value != 0);
        case Condition::IntEquals:
            return v == t.value;
    }
    return false;
}

bool Animator::Holds(const AnimatorController::Edge& edge) const {
    for (const auto& t : edge.tests)
        if (!Holds(t)) return false;
    return true;
}

// A controller other than the one the state came from: the state keeps its name, its exits are
// the new controller's.
void Animator::AdoptController() {
    if (clip_ && clip_ != ownClip_.get() && stateOf_) clipOwner_ = stateOf_;
    if (state_ != &ownState_) ownState_ = *state_;
    state_ = &ownState_;
    stateOf_ = controller;
    exits_ = nullptr;
}

inline bool Animator::TryTransitions() {
    if (!controller) return false;
    // A controller not seen before: its parameter numbers and its own exits.
    if (valuesOf_ != controller) SyncValues();
    if (stateOf_ != controller) AdoptController();
    if (!exits_) exits_ = &controller->ExitsFrom(*state_);
    const bool ended = Ended();
    if (exits_->needsBits && (setBits_ & exits_->wakeBits) == 0) {
        restsQuiet_ = ended;
        return false;
    }
    for (const AnimatorController::Edge& edge : exits_->edges) {
        if (edge.afterEnd && !ended) continue;
        if (edge.byMasks ? (setBits_ & edge.bitsTested) != edge.bitsWanted : !Holds(edge)) continue;
        // Only a trigger restarts the state that is already playing.
        if (!edge.usesTrigger && !edge.afterEnd &&
            (edge.target == state_ || *edge.target == *state_))
            continue;
        for (const auto& t : edge.tests)
            if (t.kind == Condition::Trigger) Store(t.param, 0);
        Enter(edge.target, edge.clip, edge.targetExits);
        return true;
    }
    restsQuiet_ = ended;
    return false;
}

// The clip has ended (and does not loop); nothing that the transitions test may have changed
// since they were last found quiet.
bool Animator::TryTransitionsAtRest() {
    if (restsQuiet_ && controller && valuesOf_ == controller && stateOf_ == controller)
        return false;
    if (ExitsBlocked()) {
        restsQuiet_ = Ended();
        return false;
    }
    return TryTransitions();
}

void Animator::Apply(float t) {
    if (clip_->curves.empty()) return;
    if (t == clip_->length && ends_) {
        Land();
        return;
    }
    // When nothing is drawn, the in-between frames of scale, turn and fade are only a look: they
    // are skipped and the clip lands on its last frame. Positions always follow, as play reads
    // them.
    if (!world().drawing && t < clip_->length) {
        if (clipMoves_) ApplyCurves(t, true);
        return;
    }
    ApplyCurves(t, false);
}

void Animator::ApplyCurves(float t, bool positionsOnly) {
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        const Curve& c = clip_->curves[i];
        if (positionsOnly && c.channel != Channel::PosX && c.channel != Channel::PosY &&
            c.channel != Channel::PosZ)
            continue;
        Write(gameObject(), c.channel, c.Sample(t) + (c.relative ? base_[i] : 0.f), sprite_, fade_);
    }
}

// Apply at the clip's end, with the samples worked out once.
void Animator::Land() {
    const Curve* curve = clip_->curves.data();
    const Curve* const last = curve + clip_->curves.size();
    const float* end = ends_;
    const float* base = base_.data();
    for (; curve != last; ++curve, ++end, ++base)
        Write(gameObject(), curve->channel, *end + (curve->relative ? *base : 0.f), sprite_, fade_);
}

void Animator::Update() {
    // Most frames of a playing clip, headless: nothing to look at, nothing to write or call. The
    // frame after an entry has its transitions looked at again, mostly to find them blocked.
    if (quiet_ && speed >= 0 && !world().drawing && (!paramsChanged_ || ExitsBlocked())) {
        const float after = time_ + static_cast<float>(world().time().deltaTime) * speed;
        if (after < quietUntil_) {
            // A quiet clip has not ended: what the look would have noted.
            paramsChanged_ = false;
            restsQuiet_ = false;
            time_ = after;
            return;
        }
    }
    UpdateFrame();
}

void Animator::UpdateFrame() {
    if (paramsChanged_) {
        paramsChanged_ = false;
        // What TryTransitions would find, first without the call where the exits tell it.
        for (int guard = 0; guard < 8; ++guard) {
            if (const AnimatorController::Exits* x = CurrentExits()) {
                if (x->needsBits && (setBits_ & x->wakeBits) == 0) {
                    restsQuiet_ = Ended();
                    break;
                }
                if (const AnimatorController::Edge* e = x->restEdge;
                    e && (setBits_ & x->restBlockers) == 0 && Ended()) {
                    Enter(e->target, e->clip, e->targetExits);
                    continue;
                }
            }
            if (!TryTransitions()) break;
        }
    }
    if (!clip_) {
        WantUpdates(false);
        return;
    }
    const float before = time_;
    float after = before + static_cast<float>(world().time().deltaTime) * speed;
    if (clip_->loop && clip_->length > 0) {
        // Events of every pass the frame crossed.
        for (auto& e : clip_->events)
            if (e.t > 0 && ((e.t > before && e.t <= after) ||
                            (after >= clip_->length && e.t <= after - clip_->length)))
                gameObject().SendMessage(e.function);
        while (after >= clip_->length) after -= clip_->length;
        time_ = after;
        Apply(time_);
        return;
    }
    time_ = after;
    const Clip* clip = clip_;
    Apply(std::min(time_, clip->length));
    // An event may start another clip; a clip of our own stays alive until this frame is done.
    std::shared_ptr<const Clip> keep;
    for (auto& e : clip->events) {
        if (e.t > before && e.t <= after && clip_ == clip) {
            if (!keep) keep = ownClip_;
            gameObject().SendMessage(e.function);
        }
        if (gameObject().destroyed()) return;
    }
    if (clip_ != clip) return;
    if (time_ >= clip->length) {
        if (RestsQuiet() || !TryTransitionsAtRest()) {
            // Resting on the last frame: nothing to do until a parameter changes.
            const bool waiting = controller && exits_->leavesAtEnd;
            if (!waiting) WantUpdates(false);
        }
        return;
    }
    NoteQuietSpan();
}

}  // namespace engine
