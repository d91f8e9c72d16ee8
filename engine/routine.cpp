#include "engine/routine.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

#include "engine/log.h"
#include "engine/object.h"

namespace engine {
namespace detail {
thread_local constinit Scheduler* t_currentScheduler = nullptr;
}
namespace {
using detail::t_currentScheduler;

struct CurrentScope {
    Scheduler* previous;
    explicit CurrentScope(Scheduler* s) : previous(t_currentScheduler) { t_currentScheduler = s; }
    ~CurrentScope() { t_currentScheduler = previous; }
};

// The free lists are carved from 64 KiB slabs; larger blocks use the heap directly. The lists are
// plain per-thread pointers (no guard on each use); the first slab a thread takes arms a cleaner
// for when the thread ends. Slabs go back to the heap once the thread has ended and every block
// in them is free again.
using detail::kPoolClasses;
using detail::kPoolStep;
using detail::t_poolBlocks;
using detail::t_poolClosed;
using detail::t_poolLiveBlocks;
constexpr size_t kSlab = 64 * 1024;
struct Slab {
    Slab* next;
};
thread_local Slab* t_slabs;
thread_local char* t_slabNext;
thread_local char* t_slabEnd;
thread_local RoutineState* t_states;  // ended states, kept constructed for their generation
thread_local bool t_poolArmed;

void FreeSlabs() {
    while (t_slabs) ::operator delete(std::exchange(t_slabs, t_slabs->next));
    t_slabNext = t_slabEnd = nullptr;
    for (detail::PoolBlock*& list : t_poolBlocks) list = nullptr;
}

struct PoolCleaner {
    ~PoolCleaner() {
        t_poolClosed = true;
        if (t_poolLiveBlocks == 0) FreeSlabs();
        while (t_states) delete std::exchange(t_states, t_states->nextFree);
    }
};

void ArmPool() {
    t_poolArmed = true;
    thread_local PoolCleaner cleaner;
    (void)cleaner;
}

void* Carve(size_t bytes) {
    if (t_slabNext + bytes > t_slabEnd) {
        if (!t_poolArmed) ArmPool();
        char* slab = static_cast<char*>(::operator new(kSlab));
        reinterpret_cast<Slab*>(slab)->next = t_slabs;
        t_slabs = reinterpret_cast<Slab*>(slab);
        t_slabNext = slab + kPoolStep;  // the slab's link, keeping blocks 64-byte aligned
        t_slabEnd = slab + kSlab;
    }
    return std::exchange(t_slabNext, t_slabNext + bytes);
}

RoutineState* TakeState() {
    if (RoutineState* s = t_states) {
        t_states = s->nextFree;
        s->nextFree = nullptr;
        return s;
    }
    if (!t_poolArmed) ArmPool();
    return new RoutineState;
}

// The state keeps its memory and a new generation, so that old handles read it as ended.
void ReturnState(RoutineState* s) {
    ++s->generation;
    s->root = {};
    s->leaf = {};
    s->wait = WaitKind::None;
    if (s->until) s->until = nullptr;  // mostly let go when the routine ended
    s->owner = nullptr;
    s->running = 0;
    s->cancelled = false;
    s->finished = false;
    s->listedForSteps = false;
    if (t_poolClosed) {
        delete s;
        return;
    }
    s->nextFree = t_states;
    t_states = s;
}
}  // namespace

namespace detail {
thread_local constinit PoolBlock* t_poolBlocks[kPoolClasses] = {};
thread_local constinit size_t t_poolLiveBlocks = 0;
thread_local constinit bool t_poolClosed = false;

void* PoolCarve(size_t bytes) {
    return Carve(bytes);
}

void PoolFreeClosed() {
    if (t_poolLiveBlocks == 0) FreeSlabs();
}
}  // namespace detail

void* Routine::promise_type::operator new(size_t size) {
    return PoolAllocate(size);
}

void Routine::promise_type::operator delete(void* p, size_t size) {
    PoolFree(p, size);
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
    Scheduler* sch = Scheduler::Current();
    h.promise().state->wakeTime = sch->clock().time + seconds;
    sch->Suspend(h, WaitKind::Seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const {
    Scheduler::Current()->Suspend(h, WaitKind::Frame);
}
void WaitUntil::await_suspend(Routine::Handle h) {
    h.promise().state->until = std::move(predicate);
    Scheduler::Current()->Suspend(h, WaitKind::Until);
}

Scheduler::~Scheduler() {
    for (RoutineState* s : states_) {
        if (s->root) s->root.destroy();
        ReturnState(s);
    }
}

void Scheduler::Suspend(Routine::Handle h, WaitKind kind) {
    RoutineState* s = h.promise().state;
    s->leaf = h;
    s->wait = kind;
    s->suspendFrame = clock_.frame;
    s->suspendStep = clock_.fixedStep;
    switch (kind) {
        case WaitKind::FixedStep:
            ++fixedWaiters_;
            if (!s->listedForSteps) ListForSteps(*s);
            break;
        case WaitKind::Frame:
        case WaitKind::Until:
            ++frameWaiters_;
            break;
        case WaitKind::Seconds:
            if (s->wakeTime < nextWake_) nextWake_ = s->wakeTime;
            break;
        default:
            break;
    }
}

void Scheduler::ListForSteps(RoutineState& s) {
    if (!stepWaiters_.empty() && stepWaiters_.back()->startOrder > s.startOrder)
        stepWaitersUnsorted_ = true;
    stepWaiters_.push_back(&s);
    s.listedForSteps = true;
}

void Scheduler::Unwait(RoutineState& s) {
    switch (s.wait) {
        case WaitKind::FixedStep:
            --fixedWaiters_;
            break;
        case WaitKind::Frame:
        case WaitKind::Until:
            --frameWaiters_;
            break;
        default:
            break;
    }
    s.wait = WaitKind::None;
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.Valid()) return {};
    RoutineState* state = TakeState();
    state->root = routine.Release();
    state->root.promise().state = state;
    state->leaf = state->root;
    state->owner = owner;
    state->startOrder = ++started_;
    if (owner) ++owner->liveRoutines_;
    states_.push_back(state);
    const RoutineHandle handle(state, state->generation);
    // A new routine waits for nothing yet: it runs at once up to its first wait.
    CurrentScope scope(this);
    Run(*state);
    return handle;
}

inline void Scheduler::Run(RoutineState& s) {
    ++s.running;
    ++depth_;
    s.leaf.resume();
    --depth_;
    --s.running;
    if (s.Dead()) Finish(s);
}

void Scheduler::Resume(RoutineState& s) {
    CurrentScope scope(this);
    Unwait(s);
    Run(s);
}

void Scheduler::Finish(RoutineState& s) {
    Unwait(s);
    if (s.listedForSteps) stepWaitersEnded_ = true;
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
    if (RoutineState* s = handle.Get(); s && !s->Dead()) {
        s->cancelled = true;
        Finish(*s);
    }
}

void Scheduler::StopOwnedBy(Component* owner) {
    // A routine that has not ended still has its frame, and its owner counts it. Most of the
    // components that end (pieces, effects) have none left.
    if (!owner) return StopUnowned();
    if (owner->liveRoutines_ > 0) StopOwned(owner);
}

void Scheduler::StopOwned(Component* owner) {
    // The owner's routines are stopped in start order. They are mostly the last ones started:
    // the earliest is found from the end, by counting the ones with a frame (the owner counts
    // exactly those, so the search ends within the list; the bound only guards that promise).
    size_t first = states_.size();
    for (int left = owner->liveRoutines_; left > 0 && first > 0;) {
        const RoutineState& s = *states_[--first];
        if (s.owner == owner && s.root) --left;
    }
    for (size_t i = first; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.owner == owner && !s.Dead()) {
            s.cancelled = true;
            Finish(s);
            // None left that has not ended: the rest of the list holds none of the owner's.
            if (owner->liveRoutines_ == 0) return;
        }
    }
}

void Scheduler::StopUnowned() {
    for (size_t i = 0; i < states_.size(); ++i) {
        RoutineState& s = *states_[i];
        if (s.owner == nullptr && !s.Dead()) {
            s.cancelled = true;
            Finish(s);
        }
    }
}

void Scheduler::ResumeFixedStepPass() {
    // Falling pieces wait here every step: the resume is spelt out, with the current scheduler
    // set once for the pass.
    CurrentScope scope(this);
    if (stepWaitersUnsorted_) {
        stepWaitersUnsorted_ = false;
        std::sort(stepWaiters_.begin(), stepWaiters_.end(),
                  [](const RoutineState* a, const RoutineState* b) {
                      return a->startOrder < b->startOrder;
                  });
    }
    // The list holds every routine that waited for a step when the pass began; one that begins
    // a step wait during the pass began it in this step and is not due. Those that join (just
    // started) are added behind the ones the pass visits. An ended routine waits for nothing.
    const uint64_t step = clock_.fixedStep;
    const size_t n = stepWaiters_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = stepWaiters_[i];
        if (s->wait == WaitKind::FixedStep) {
            if (step > s->suspendStep) {
                --fixedWaiters_;
                s->wait = WaitKind::None;
                Run(*s);
            }
            if (s->wait == WaitKind::FixedStep) {
                stepWaiters_[kept++] = s;
                continue;
            }
        }
        s->listedForSteps = false;
    }
    stepWaiters_.erase(stepWaiters_.begin() + static_cast<std::ptrdiff_t>(kept),
                       stepWaiters_.begin() + static_cast<std::ptrdiff_t>(n));
    Compact();
}

void Scheduler::ResumeFramePass() {
    // A small margin: the clock adds 1/60 s at a time and must not overrun a wait by a frame.
    const double now = clock_.time + 1e-6;
    if (frameWaiters_ == 0 && !(now >= nextWake_)) return Compact();
    // The pass notes the earliest wake of the seconds waits it leaves; waits begun meanwhile
    // note their own.
    nextWake_ = 1e300;
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState& s = *states_[i];
        if (s.Dead()) continue;
        bool ready = false;
        switch (s.wait) {
            case WaitKind::Frame:
                ready = clock_.frame > s.suspendFrame;
                break;
            case WaitKind::Seconds:
                ready = clock_.frame > s.suspendFrame && now >= s.wakeTime;
                if (!ready && s.wakeTime < nextWake_) nextWake_ = s.wakeTime;
                break;
            case WaitKind::Until:
                ready = clock_.frame > s.suspendFrame && s.until();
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
    // A routine stopped while it waited for a step leaves that list before its state is reused.
    if (stepWaitersEnded_) {
        stepWaitersEnded_ = false;
        std::erase_if(stepWaiters_, [](RoutineState* s) {
            if (!s->Dead() || s->root) return false;
            s->listedForSteps = false;
            return true;
        });
    }
    std::erase_if(states_, [](RoutineState* s) {
        if (!s->Dead() || s->root) return false;
        ReturnState(s);
        return true;
    });
}

size_t Scheduler::Count() const {
    return std::count_if(states_.begin(), states_.end(),
                         [](const RoutineState* s) { return !s->Dead(); });
}

}  // namespace engine
