#include "engine/routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {
namespace {
thread_local Scheduler* t_current = nullptr;

struct CurrentScope {
    Scheduler* previous;
    explicit CurrentScope(Scheduler* s) : previous(t_current) { t_current = s; }
    ~CurrentScope() { t_current = previous; }
};

void Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    const Clock& c = Scheduler::Current()->clock();
    s->suspendFrame = c.frame;
    s->suspendStep = c.fixedStep;
}
}  // namespace

namespace {
// Free lists of routine frames by size class (64-byte steps up to 2 KiB); larger frames use the
// heap directly. Frames never move between threads: a routine lives and dies with its world.
constexpr size_t kStep = 64;
constexpr size_t kClasses = 32;
struct FramePool {
    std::vector<void*> free[kClasses];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};
thread_local FramePool t_frames;
size_t SizeClass(size_t size) {
    return (size + kStep - 1) / kStep;
}
}  // namespace

// Routine states come from the same pool, through an allocator for std::allocate_shared.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) {
        return static_cast<T*>(Routine::promise_type::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { Routine::promise_type::operator delete(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

void* Routine::promise_type::operator new(size_t size) {
    const size_t c = SizeClass(size);
    if (c < kClasses && !t_frames.free[c].empty()) {
        void* p = t_frames.free[c].back();
        t_frames.free[c].pop_back();
        return p;
    }
    return ::operator new(c < kClasses ? c * kStep : size);
}

void Routine::promise_type::operator delete(void* p, size_t size) {
    const size_t c = SizeClass(size);
    if (c < kClasses)
        t_frames.free[c].push_back(p);
    else
        ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        log::Error("routine failed with an unknown error");
    }
    std::terminate();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    if (p.state) p.state->finished = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    handle_.promise().state = parent.promise().state;
    handle_.promise().continuation = parent;
    return handle_;
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Seconds);
    h.promise().state->wakeTime = Scheduler::Current()->clock().time + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::Frame);
}
void NextFixedStep::await_suspend(Routine::Handle h) const {
    Suspend(h, WaitKind::FixedStep);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::Until);
    h.promise().state->until = std::move(predicate);
}

Scheduler* Scheduler::Current() {
    return t_current;
}

Scheduler::~Scheduler() {
    for (auto& s : states_) {
        if (s->root) s->root.destroy();
        s->root = {};
    }
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    auto state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());
    state->root = routine.Release();
    state->root.promise().state = state.get();
    state->leaf = state->root;
    state->owner = owner;
    if (owner) ++owner->liveRoutines_;
    states_.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void Scheduler::Resume(RoutineState& s) {
    CurrentScope scope(this);
    ++s.running;
    ++depth_;
    s.wait = WaitKind::None;
    s.leaf.resume();
    --depth_;
    --s.running;
    if (s.Dead()) Finish(s);
}

void Scheduler::Finish(RoutineState& s) {
    if (s.running > 0) return;  // destroyed when the running chain reaches its next wait
    if (s.root) {
        auto root = std::exchange(s.root, {});
        s.leaf = {};
        s.until = nullptr;
        if (s.owner) --s.owner->liveRoutines_;
        root.destroy();
    }
    needCompact_ = true;
}

void Scheduler::Stop(const RoutineHandle& handle) {
    if (auto s = handle.Lock(); s && !s->Dead()) {
        s->cancelled = true;
        Finish(*s);
    }
}

void Scheduler::StopOwnedBy(Component* owner) {
    // A routine that has not ended still has its frame, and its owner counts it.
    if (owner && owner->liveRoutines_ == 0) return;
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.owner == owner && !s.Dead()) {
            s.cancelled = true;
            Finish(s);
        }
    }
}

void Scheduler::ResumeFixedStep() {
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (!s.Dead() && s.wait == WaitKind::FixedStep && clock_.fixedStep > s.suspendStep)
            Resume(s);
    }
    Compact();
}

void Scheduler::ResumeFrame() {
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.Dead() || clock_.frame <= s.suspendFrame) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::Frame:
                ready = true;
                break;
            // A small margin: the clock adds 1/60 s at a time and must not overrun a wait by a
            // frame.
            case WaitKind::Seconds:
                ready = clock_.time + 1e-6 >= s.wakeTime;
                break;
            case WaitKind::Until:
                ready = s.until();
                break;
            default:
                break;
        }
        if (ready && !s.Dead()) Resume(s);
    }
    Compact();
}

void Scheduler::Compact() {
    if (depth_ > 0 || !needCompact_) return;
    needCompact_ = false;
    std::erase_if(states_, [](const auto& s) { return s->Dead() && !s->root; });
}

size_t Scheduler::Count() const {
    return std::count_if(states_.begin(), states_.end(), [](const auto& s) { return !s->Dead(); });
}

}  // namespace engine
