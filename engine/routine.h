#pragma once
// Timed routines: C++20 coroutines that wait where the game waits.
//
//   Routine Blink() {
//       co_await WaitSeconds(0.5f);   // scaled game seconds
//       co_await NextFrame();
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherRoutine();      // runs it to its end
//   }
//
// A routine is started by a component (Component::StartRoutine), runs at once up to its first
// wait, and is owned by that component: it ends when the component's object is deactivated or
// destroyed, and never resumes on a dead object.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Scheduler;
struct RoutineState;

// Thread-local recycling of small blocks (routine frames, objects, components, their lists): a
// scene makes and frees thousands of them. Free lists by size class (64-byte steps up to 2 KiB);
// the common case, a block taken from or given back to its list, needs no call.
namespace detail {
struct PoolBlock {
    PoolBlock* next;
};
inline constexpr size_t kPoolStep = 64;
inline constexpr size_t kPoolClasses = 32;
extern thread_local constinit PoolBlock* t_poolBlocks[kPoolClasses];
extern thread_local constinit size_t t_poolLiveBlocks;
extern thread_local constinit bool t_poolClosed;  // the thread is ending: nothing is kept
constexpr size_t PoolClass(size_t size) {
    return size == 0 ? 1 : (size + kPoolStep - 1) / kPoolStep;
}
void* PoolCarve(size_t bytes);  // a new block from the current slab
void PoolFreeClosed();          // a block given back while the thread ends
extern thread_local constinit Scheduler* t_currentScheduler;
}  // namespace detail

inline void* PoolAllocate(size_t size) {
    const size_t c = detail::PoolClass(size);
    if (c >= detail::kPoolClasses) return ::operator new(size);
    ++detail::t_poolLiveBlocks;
    if (detail::PoolBlock* b = detail::t_poolBlocks[c]) {
        detail::t_poolBlocks[c] = b->next;
        return b;
    }
    return detail::PoolCarve(c * detail::kPoolStep);
}

inline void PoolFree(void* p, size_t size) {
    const size_t c = detail::PoolClass(size);
    if (c >= detail::kPoolClasses) return ::operator delete(p);
    --detail::t_poolLiveBlocks;
    if (detail::t_poolClosed) return detail::PoolFreeClosed();
    auto* b = static_cast<detail::PoolBlock*>(p);
    b->next = detail::t_poolBlocks[c];
    detail::t_poolBlocks[c] = b;
}
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { PoolFree(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const {
        return true;
    }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from a per-thread pool: a turn starts hundreds of short routines.
        static void* operator new(size_t size);
        static void operator delete(void* p, size_t size);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as part of the awaiting one, to its end.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

enum class WaitKind : uint8_t { None, Frame, FixedStep, Seconds, Until };

// One started routine and what it waits for; shared by the chain of routines it awaits.
// States are recycled per thread; `generation` tells a handle whether its routine is still the
// one in the state.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    uint64_t suspendStep = 0;
    std::function<bool()> until;
    Component* owner = nullptr;
    RoutineState* nextFree = nullptr;
    uint64_t startOrder = 0;  // resumes within a pass come in this order
    uint32_t generation = 0;
    int running = 0;
    bool cancelled = false;
    bool finished = false;
    bool listedForSteps = false;  // in its scheduler's list of fixed-step waiters
    bool Dead() const { return finished || cancelled; }
};

// Refers to a started routine without owning it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineState* s, uint32_t generation) : state_(s), generation_(generation) {}
    bool Running() const {
        const RoutineState* s = Get();
        return s && !s->Dead();
    }
    // The state while it still holds this routine (ended or not), else nullptr.
    RoutineState* Get() const {
        return state_ && state_->generation == generation_ ? state_ : nullptr;
    }

private:
    RoutineState* state_ = nullptr;
    uint32_t generation_ = 0;
};

// What the routines of one world wait on: the clock readings the scheduler compares against.
struct Clock {
    double time = 0;         // scaled game seconds
    uint64_t frame = 0;      // frames run so far
    uint64_t fixedStep = 0;  // fixed steps run so far
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(Routine routine, Component* owner);
    void Stop(const RoutineHandle& handle);
    void StopOwnedBy(Component* owner);

    // Asked every fixed step; while no routine waits for one, only a tidy-up may be due.
    void ResumeFixedStep() {
        if (fixedWaiters_ > 0) return ResumeFixedStepPass();
        if (needCompact_ && depth_ == 0) Compact();
    }
    // Asked every frame; most frames have nothing due and nothing to tidy up.
    void ResumeFrame() {
        if (frameWaiters_ > 0 || clock_.time + 1e-6 >= nextWake_ || (needCompact_ && depth_ == 0))
            ResumeFramePass();
    }

    size_t Count() const;

    // The scheduler whose routine is running on this thread (set while resuming or starting).
    static Scheduler* Current() { return detail::t_currentScheduler; }
    const Clock& clock() const { return clock_; }

    // Parks the running routine `h` until `kind` (the awaitables call this).
    void Suspend(Routine::Handle h, WaitKind kind);
    // The same for the next fixed step: falling pieces and flights wait for one every step.
    void SuspendForStep(Routine::Handle h) {
        RoutineState* s = h.promise().state;
        s->leaf = h;
        s->wait = WaitKind::FixedStep;
        s->suspendFrame = clock_.frame;
        s->suspendStep = clock_.fixedStep;
        ++fixedWaiters_;
        if (!s->listedForSteps) ListForSteps(*s);
    }

private:
    void ResumeFixedStepPass();
    void ResumeFramePass();
    void ListForSteps(RoutineState& s);
    void StopOwned(Component* owner);
    void StopUnowned();  // the routines started without an owner
    void Resume(RoutineState& s);
    // Runs a routine whose wait is over up to its next wait (the current scheduler is set).
    inline void Run(RoutineState& s);
    void Finish(RoutineState& s);
    void Unwait(RoutineState& s);
    void Compact();

    const Clock& clock_;
    std::vector<RoutineState*> states_;  // in the order they started: the order of resumes
    int depth_ = 0;
    bool needCompact_ = false;
    // What the live routines wait for, so that a pass with nothing to resume is skipped: most
    // frames only have routines waiting for seconds that have not passed.
    int fixedWaiters_ = 0;
    int frameWaiters_ = 0;     // waiting for the next frame or a condition
    double nextWake_ = 1e300;  // no later than the earliest end of a seconds wait
    // Every routine waiting for a fixed step (and some that waited and have ended since), by
    // start order, so that a step's pass visits only them. Most join at the end: they keep
    // waiting step after step, or have just started.
    std::vector<RoutineState*> stepWaiters_;
    bool stepWaitersUnsorted_ = false;  // one joined behind a routine that started after it
    bool stepWaitersEnded_ = false;     // one ended while listed: let it go before it is reused
    uint64_t started_ = 0;
};

// ---- Awaitables ----
namespace detail {
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
}  // namespace detail

struct WaitSeconds : detail::WaitBase {
    explicit WaitSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const;
    double seconds;
};
struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const;
};
struct NextFixedStep : detail::WaitBase {
    void await_suspend(Routine::Handle h) const { Scheduler::Current()->SuspendForStep(h); }
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};
// Waits until a separately started routine has ended.
inline WaitUntil WaitFor(RoutineHandle h) {
    return WaitUntil([h] { return !h.Running(); });
}

}  // namespace engine
