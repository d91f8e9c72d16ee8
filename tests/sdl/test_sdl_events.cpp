// What the window feeds the world: pointer, touch and keys in drawable pixels,
// one pause per reason to pause, the screen size, quitting, and the frame
// clock.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_events.h"
#include "engine/world.h"
#include "sdl_test_support.h"

using namespace engine;

namespace {

// Puts hand-made SDL events into SDL's own queue, lets the backend pump them and checks what
// reached the world: input state, screen size and pause calls. Events wait in the queue until
// Pump(), so several pushed together are handled in one go, in order. Input's EndFrame() between
// pumps ends the one-frame "down" and "up" states while held ones stay. PauseLog keeps the pause
// calls in the order they came, so a repeated or missing call shows up. The last tests cover the
// frame clock, both fixed and real.
struct PauseLog : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// The push helpers are static because SDL's event queue belongs to the whole process, not to a
// backend.
class SdlEvents : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::UseHeadlessSdl();
        // Width and height differ so that a mix-up of the two would show in sizes and scaled
        // positions.
        backend = std::make_unique<SdlBackend>(SdlBackend::Options{200, 100, true, "test"});
        ASSERT_TRUE(backend->PumpEvents(world));  // settles the window's own start-up events
        // Added after the first pump, so pauses caused by start-up events are not in the log.
        pauses = world.Create("Pauses")->AddComponent<PauseLog>();
    }

    // SDL copies the event into its queue, so the local may go away. It returns 1 when the event
    // was added, 0 when it was filtered out and a negative number on failure.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // SDL marks mouse events that it makes from touches with SDL_TOUCH_MOUSEID in the which field;
    // 0 stands for an ordinary mouse.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, unlike mouse positions.
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void PushWindow(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    // A nonzero repeat marks a key-down that comes from holding the key, not from a new press.
    static void PushKey(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        Push(e);
    }
    bool Pump() { return backend->PumpEvents(world); }

    World world;
    std::unique_ptr<SdlBackend> backend;
    PauseLog* pauses = nullptr;
};

TEST_F(SdlEvents, ScreenSizeIsTheDrawableSize) {
    EXPECT_EQ(world.screenWidth, 200);
    EXPECT_EQ(world.screenHeight, 100);
    EXPECT_EQ(backend->outputWidth(), 200);
}

TEST_F(SdlEvents, MouseButtonPressesAndReleasesThePointer) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().PointerDown());
    EXPECT_TRUE(world.input().PointerHeld());
    EXPECT_EQ(world.input().pointer(), (Vec2{30, 40}));
    world.input().EndFrame();
    // Released at a different place, to show that the release also moves the pointer.
    PushMouse(SDL_MOUSEBUTTONUP, 35, 45);
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().PointerUp());
    EXPECT_FALSE(world.input().PointerHeld());
    EXPECT_EQ(world.input().pointer(), (Vec2{35, 45}));
}

// SDL can send a touch both as a finger event and as a mouse event. Taking the copy as well would
// count one touch twice.
TEST_F(SdlEvents, OtherMouseButtonsAndMouseCopiesOfTouchesAreIgnored) {
    SDL_Event right{};
    right.type = SDL_MOUSEBUTTONDOWN;
    right.button.button = SDL_BUTTON_RIGHT;
    Push(right);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(world.input().PointerDown());
}

// On the 200 x 100 window (0.5, 0.25) becomes (100, 25), and the later move to (0.25, 0.5) becomes
// (50, 50). Had the second finger counted, the pointer would have gone to (180, 90), and lifting
// it would have released the first.
TEST_F(SdlEvents, FingerIsScaledToPixelsAndOnlyTheFirstCounts) {
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f,
               0.9f);  // a second finger while the first is down
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().PointerDown());
    EXPECT_EQ(world.input().pointer(), (Vec2{100, 25}));
    world.input().EndFrame();
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    PushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.5f);
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(world.input().PointerUp());
    EXPECT_EQ(world.input().pointer(), (Vec2{50, 50}));
    PushFinger(SDL_FINGERUP, 7, 0.25f, 0.5f);
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().PointerUp());
}

TEST_F(SdlEvents, KeysPressOnceAndRelease) {
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(world.input().GetKeyDown(kBackKey));
    world.input().EndFrame();
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, 1);  // held down: the system repeats it
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(world.input().GetKeyDown(kBackKey));
    // The repeat is no new press, but the key still counts as held until its key-up.
    EXPECT_TRUE(world.input().GetKey(kBackKey));
    PushKey(SDL_KEYUP, SDLK_ESCAPE);
    ASSERT_TRUE(Pump());
    EXPECT_FALSE(world.input().GetKey(kBackKey));
}

// Samples the ends of the letter, digit and function key ranges, keys that share a meaning
// (Android's back button with Escape, keypad Enter with Return) and keys the game does not know,
// which become Unknown.
TEST(SdlKeys, MapToTheGamesKeys) {
    const std::pair<SDL_Keycode, Key> cases[] = {
        {SDLK_a, Key::A},         {SDLK_m, Key::M},           {SDLK_z, Key::Z},
        {SDLK_0, Key::Num0},      {SDLK_9, Key::Num9},        {SDLK_F1, Key::F1},
        {SDLK_F12, Key::F12},     {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
        {SDLK_SPACE, Key::Space}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
        {SDLK_LEFT, Key::Left},   {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},   {SDLK_TAB, Key::Unknown},   {SDLK_F13, Key::Unknown},
    };
    for (auto [code, key] : cases)
        EXPECT_EQ(sdl::KeyFromKeycode(code), key) << SDL_GetKeyName(code);
}

// Losing focus and being minimized are separate reasons. The world hears true when the first one
// starts and false when the last one ends, so repeated events add no calls.
TEST_F(SdlEvents, PausesOnceWhileAnyReasonHolds) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, (std::vector<bool>{true}));
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimized
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, (std::vector<bool>{true}));
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    // Already focused, so this second gain must not cause another resume.
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, (std::vector<bool>{true, false}));
}

// Under a display without a window manager the window may report losing a focus it never had,
// before the game has even read the stored exit time: that is no pause.
TEST_F(SdlEvents, LosingAFocusNeverHeldIsNoPause) {
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(Pump());
    EXPECT_TRUE(pauses->calls.empty());
    // Gaining focus with no pause in force logs nothing; the loss after it counts because focus
    // was now held.
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(pauses->calls, (std::vector<bool>{true}));
}

TEST_F(SdlEvents, QuitEndsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(Pump());
}

TEST_F(SdlEvents, ResizedWindowResizesTheScreen) {
    SDL_Window* window = nullptr;
    // The tests have no handle to the backend's window, so they try SDL's window ids, which are
    // small numbers from 1 up. The bound turns a missing window into a failed test instead of an
    // endless loop.
    for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 300, 250);
    ASSERT_TRUE(Pump());
    EXPECT_EQ(world.screenWidth, 300);
    EXPECT_EQ(world.screenHeight, 250);
    // Draws again at the new size before saving, so the picture shows that the output followed the
    // window, not just the world's numbers.
    backend->Present(world);
    const sdltest::TempDir dir;
    const std::string png = (dir.path() / "resized.png").string();
    ASSERT_TRUE(backend->SaveScreenshot(png));
    const sdltest::Image shot(png);
    EXPECT_EQ(shot.width(), 300);
    EXPECT_EQ(shot.height(), 250);
}

TEST_F(SdlEvents, VirtualTimeStepsExactlyOneSixtieth) {
    // Exact comparison is fine here: the value is a constant, not a measured time.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(backend->FrameDelta(), 1.0 / 60.0);
}

TEST(SdlClock, RealTimeIsClampedToATenthOfASecond) {
    sdltest::UseHeadlessSdl();
    SdlBackend backend(SdlBackend::Options{64, 64, false, "test"});
    // Sets the starting point, so that the next call measures the delay.
    backend.FrameDelta();
    SDL_Delay(150);  // a stalled frame
    EXPECT_EQ(backend.FrameDelta(), 0.1);
    // Measured from the call before, so the stall is not counted a second time.
    const double next = backend.FrameDelta();
    EXPECT_GE(next, 0.0);
    EXPECT_LT(next, 0.1);
}

}  // namespace
