#include "engine/animator.h"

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
                out.edges.push_back(std::move(e));
            }
            return out;
        };
        for (auto& [name, clip] : states) exits_[name] = exitsOf(&name);
        anyState_ = exitsOf(nullptr);
        for (auto& [name, exits] : exits_)
            for (Edge& e : exits.edges) e.targetExits = &exits_[*e.target];
        for (Edge& e : anyState_.edges) e.targetExits = &exits_[*e.target];
    });
}

const AnimatorController::Exits& AnimatorController::ExitsFrom(std::string_view state) const {
    Build();
    auto it = exits_.find(state);
    return it == exits_.end() ? anyState_ : it->second;
}

int AnimatorController::ParamId(std::string_view name) const {
    Build();
    for (size_t i = 0; i < params_.size(); ++i)
        if (params_[i] == name) return static_cast<int>(i);
    return -1;
}

size_t AnimatorController::ParamCount() const {
    Build();
    return params_.size();
}

const std::string& AnimatorController::ParamName(int id) const {
    return params_[static_cast<size_t>(id)];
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

bool Animator::Moves(const Clip& clip) {
    for (auto& c : clip.curves)
        if (c.channel == Channel::PosX || c.channel == Channel::PosY || c.channel == Channel::PosZ)
            return true;
    return false;
}

// A clip that only scales, turns or fades and calls nothing: skipping its frames changes no play.
bool Animator::IsOnlyALook(const Clip& clip) {
    return clip.events.empty() && !clip.loop && !Moves(clip);
}

void Animator::Start() {
    if (!clip_ && controller && !controller->defaultState.empty()) Play(controller->defaultState);
    Wake();
}

void Animator::OnEnable() {
    Wake();
}

void Animator::Wake() {
    paramsChanged_ = true;
    SetWantsUpdate(true);
}

void Animator::ResolveTargets() {
    if (targetsResolved_) return;
    targetsResolved_ = true;
    sprite_ = gameObject().GetComponent<SpriteRenderer>();
    fade_ = gameObject().GetComponent<UIFade>();
}

void Animator::SetTrigger(const std::string& name) {
    SetParam(name, 1);
    Wake();
}
void Animator::ResetTrigger(const std::string& name) {
    EraseParam(name);
}

int Animator::ParamValue(const std::string& name) const {
    for (const auto& p : params_)
        if (p.name == name) return p.value;
    return 0;
}

void Animator::SyncValues() {
    valuesOf_ = controller;
    values_.assign(controller->ParamCount(), 0);
    for (const auto& p : params_)
        if (const int id = controller->ParamId(p.name); id >= 0)
            values_[static_cast<size_t>(id)] = p.value;
}

void Animator::MirrorValue(const std::string& name, int value) {
    if (!valuesOf_) return;
    if (const int id = valuesOf_->ParamId(name); id >= 0) values_[static_cast<size_t>(id)] = value;
}

void Animator::SetParam(const std::string& name, int value) {
    MirrorValue(name, value);
    for (auto& p : params_)
        if (p.name == name) {
            p.value = value;
            return;
        }
    params_.push_back({name, value});
}

void Animator::EraseParam(const std::string& name) {
    MirrorValue(name, 0);
    std::erase_if(params_, [&](const auto& p) { return p.name == name; });
}
void Animator::SetBool(const std::string& name, bool value) {
    SetParam(name, value ? 1 : 0);
    Wake();
}
bool Animator::GetBool(const std::string& name) const {
    return ParamValue(name) != 0;
}
void Animator::SetInteger(const std::string& name, int value) {
    SetParam(name, value);
    Wake();
}
int Animator::GetInteger(const std::string& name) const {
    return ParamValue(name);
}

void Animator::Play(const std::string& state) {
    if (!controller) return;
    auto it = controller->states.find(state);
    if (it == controller->states.end()) return;
    Enter(it->first, it->second.get(), &controller->ExitsFrom(it->first));
}

void Animator::PlayClip(std::shared_ptr<const Clip> clip) {
    const std::string name = clip ? clip->name : std::string();
    ownClip_ = std::move(clip);
    Enter(name, ownClip_.get(), controller ? &controller->ExitsFrom(name) : nullptr);
}

void Animator::Stop() {
    clip_ = nullptr;
    ownClip_.reset();
}

void Animator::Enter(const std::string& state, const Clip* clip,
                     const AnimatorController::Exits* exits) {
    if (state_ != state) state_ = state;
    exits_ = exits;
    if (ownClip_ && clip != ownClip_.get()) ownClip_.reset();
    clip_ = clip;
    clipMoves_ = clip_ && Moves(*clip_);
    time_ = 0;
    base_.clear();
    if (clip_) {
        ResolveTargets();
        for (auto& c : clip_->curves)
            base_.push_back(c.relative ? Read(gameObject(), c.channel, sprite_, fade_) : 0.f);
        if (!world().drawing && IsOnlyALook(*clip_)) {
            // Nobody sees it and nothing waits for it: land on its last frame at once.
            time_ = clip_->length;
            Apply(clip_->length);
            Wake();
            return;
        }
        Apply(0);
        // Events placed at time zero fire on entry.
        for (auto& e : clip_->events)
            if (e.t <= 0) gameObject().SendMessage(e.function);
    }
    Wake();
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

bool Animator::TryTransitions() {
    if (!controller) return false;
    if (valuesOf_ != controller) {
        // A controller not seen before: its parameter numbers and its own exits.
        SyncValues();
        exits_ = nullptr;
    }
    if (!exits_) exits_ = &controller->ExitsFrom(state_);
    const bool ended = !clip_ || (!clip_->loop && time_ >= clip_->length);
    for (const AnimatorController::Edge& edge : exits_->edges) {
        if (edge.afterEnd && !ended) continue;
        bool ok = true;
        for (const auto& t : edge.tests)
            if (!Holds(t)) {
                ok = false;
                break;
            }
        if (!ok) continue;
        // Only a trigger restarts the state that is already playing.
        if (*edge.target == state_ && !edge.usesTrigger && !edge.afterEnd) continue;
        for (const auto& t : edge.tests)
            if (t.kind == Condition::Trigger) EraseParam(controller->ParamName(t.param));
        Enter(*edge.target, edge.clip, edge.targetExits);
        return true;
    }
    return false;
}

void Animator::Apply(float t) {
    // When nothing is drawn, the in-between frames of scale, turn and fade are only a look: they
    // are skipped and the clip lands on its last frame. Positions always follow, as play reads
    // them.
    const bool looksOnly = !world().drawing && t < clip_->length;
    if (looksOnly && !clipMoves_) return;
    for (size_t i = 0; i < clip_->curves.size(); ++i) {
        const Curve& c = clip_->curves[i];
        if (looksOnly && c.channel != Channel::PosX && c.channel != Channel::PosY &&
            c.channel != Channel::PosZ)
            continue;
        Write(gameObject(), c.channel, c.Sample(t) + (c.relative ? base_[i] : 0.f), sprite_, fade_);
    }
}

void Animator::Update() {
    if (paramsChanged_) {
        paramsChanged_ = false;
        for (int guard = 0; guard < 8 && TryTransitions(); ++guard) {
        }
    }
    if (!clip_) {
        SetWantsUpdate(false);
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
    // An event may start another clip; a clip of our own stays alive until this frame is done.
    const Clip* clip = clip_;
    const std::shared_ptr<const Clip> keep = ownClip_;
    Apply(std::min(time_, clip->length));
    for (auto& e : clip->events) {
        if (e.t > before && e.t <= after && clip_ == clip) gameObject().SendMessage(e.function);
        if (gameObject().destroyed()) return;
    }
    if (clip_ == clip && time_ >= clip->length && !TryTransitions()) {
        // Resting on the last frame: nothing to do until a parameter changes.
        const bool waiting = controller && exits_->leavesAtEnd;
        if (!waiting) SetWantsUpdate(false);
    }
}

}  // namespace engine
