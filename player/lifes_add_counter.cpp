/*
 * One enabled display at a time, the wallet's countdownDriver, counts the shared rest timer down
 * and grants lives; the others only print it. While startTimer is false, the driver first sends
 * the time since the stored exit time through CheckPassedTime, which either refills everything or
 * hands that time to TimeCount. Pausing and quitting store the exit time, and resuming clears
 * startTimer so that the next Update catches up.
 */
#include "player/lifes_add_counter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "localisation/localisation.h"
#include "player/init_script.h"

namespace gemfall {

std::string LIFESAddCounter::CountdownText(bool withHours, int hours, int minutes, int seconds) {
    // The fast path writes exactly two digits per number, so a value outside 0 to 99, such as 100
    // minutes, goes through snprintf, which widens the field as needed.
    const auto inTwoDigits = [](int v) { return v >= 0 && v <= 99; };
    if ((withHours && !inTwoDigits(hours)) || !inTwoDigits(minutes) || !inTwoDigits(seconds)) {
        char buf[48];
        if (withHours)
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hours, minutes, seconds);
        else
            std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
        return buf;
    }
    // Shown every frame while lives are missing: put together without formatting.
    char buf[8];
    // Eight characters are just enough for "HH:MM:SS". No terminating zero is stored, because the
    // string is built from the start and end pointers.
    char* at = buf;
    const auto put = [&at](int v) {
        *at++ = static_cast<char>('0' + v / 10);
        *at++ = static_cast<char>('0' + v % 10);
    };
    if (withHours) {
        put(hours);
        *at++ = ':';
    }
    put(minutes);
    *at++ = ':';
    put(seconds);
    return std::string(buf, at);
}

void LIFESAddCounter::Awake() {
    SetWantsUpdate(true);
}

void LIFESAddCounter::Start() {
    text.Reset(gameObject().GetComponent<engine::UIText>());
    // Without a wallet the default of 900 seconds stays. Settings of 0 hours, 15 minutes and 30
    // seconds give 930.
    if (const InitScript* wallet = InitScript::Instance())
        TotalTimeForRestLife = wallet->TotalTimeForRestLifeHours * 3600 +
                               wallet->TotalTimeForRestLifeMin * 60 +
                               wallet->TotalTimeForRestLifeSec;
}

void LIFESAddCounter::OnEnable() {
    startTimer = false;
}

void LIFESAddCounter::OnDisable() {
    // Only the current driver gives up the role; a display that merely follows must not stop the
    // one that counts. The next display to update then takes over.
    if (InitScript* wallet = InitScript::Instance(); wallet && wallet->countdownDriver == this)
        wallet->countdownDriver = nullptr;
}

void LIFESAddCounter::Update() {
    InitScript* wallet = InitScript::Instance();
    if (!wallet) return;
    if (wallet->countdownDriver && wallet->countdownDriver != this) {
        // Another display runs the countdown; this one is in step with it and, should it take
        // over, goes on without catching up the same time again.
        startTimer = true;
        ShowTime();
        return;
    }
    wallet->countdownDriver = this;
    // CheckPassedTime changes the lives and the timer, so it stands last: it runs only before the
    // countdown has started and while a life is missing.
    if (!startTimer && InitScript::Lifes() < wallet->CapOfLife && CheckPassedTime())
        startTimer = true;
    if (startTimer) TimeCount(static_cast<float>(world().time().deltaTime));
    ShowTime();
}

bool LIFESAddCounter::CheckPassedTime() {
    InitScript& wallet = *InitScript::Instance();
    std::string& exit = InitScript::DateOfExit();
    long long exitSeconds = 0;
    if (!InitScript::ParseTime(exit, exitSeconds)) {
        // Nothing known (or a text this device cannot read back, e.g. after a region change):
        // the countdown starts from now.
        if (!InitScript::IsUnknownTime(exit))
            engine::log::Warning("the stored exit time \"" + exit +
                                 "\" cannot be read; counting from now");
        // The text is replaced at once, so the elapsed time comes out as about zero and the
        // countdown begins with a full or resumed period.
        exit = InitScript::NowText();
        InitScript::ParseTime(exit, exitSeconds);
    }
    const double elapsed = static_cast<double>(InitScript::NowSeconds() - exitSeconds);
    // With 900 seconds per life and two lives missing the limit is 1800 seconds. Only a longer
    // absence refills everything; exactly 1800 still goes to TimeCount.
    const float wholeRefill =
        TotalTimeForRestLife * static_cast<float>(wallet.CapOfLife - InitScript::Lifes());
    if (elapsed > wholeRefill) {
        wallet.RestoreLifes();
        InitScript::RestLifeTimer() = 0;
        return false;
    }
    TimeCount(static_cast<float>(elapsed));
    return true;
}

void LIFESAddCounter::TimeCount(float seconds) {
    InitScript& wallet = *InitScript::Instance();
    float& rest = InitScript::RestLifeTimer();
    // Zero or less means that no period is under way, as after a full refill in CheckPassedTime,
    // so a whole period is set before the step is taken off.
    if (rest <= 0) rest = TotalTimeForRestLife;
    rest -= seconds;
    // The life comes when one second is left, so a period of 900 grants it after 899 counted
    // seconds. With full lives the timer may run on, but grants nothing.
    if (rest <= 1.0f && InitScript::Lifes() < wallet.CapOfLife) {
        wallet.AddLife(1);
        rest = TotalTimeForRestLife;
    }
}

void LIFESAddCounter::ShowTime() {
    engine::UIText* label = text.get();
    const InitScript* wallet = InitScript::Instance();
    if (!label || !wallet) return;
    if (InitScript::Lifes() >= wallet->CapOfLife) {
        label->text = Localisation::GetString("Full");
        return;
    }
    const float rest = InitScript::RestLifeTimer();
    std::string shown;
    // The setting picks the format, not the time left: with an hour or more configured, 3725.5
    // seconds show as 01:02:05 and 59 minutes as 00:59:00.
    if (wallet->TotalTimeForRestLifeHours > 0) {
        const int h = static_cast<int>(std::floor(rest / 3600));
        const int m = static_cast<int>(std::floor((rest - 3600.f * h) / 60));
        const int s = static_cast<int>(std::floor(rest - 3600.f * h - 60.f * m));
        shown = CountdownText(true, h, m, s);
    } else {
        const int m = static_cast<int>(std::floor(rest / 60));
        const int s = static_cast<int>(std::floor(rest - 60.f * m));
        shown = CountdownText(false, 0, m, s);
    }
    // The shown text changes about once a second while this runs every frame, so the label is
    // written only when the text differs.
    if (label->text != shown) label->text = std::move(shown);
    label->visible = true;
}

void LIFESAddCounter::OnApplicationPause(bool paused) {
    if (paused) {
        // A pause before the first frame's catch-up (the window losing focus as it opens) must
        // not drop the time spent away, nor an unreadable exit time without a word.
        InitScript* wallet = InitScript::Instance();
        if (!startTimer && wallet && InitScript::Lifes() < wallet->CapOfLife && CheckPassedTime())
            startTimer = true;
        // This must follow the catch-up above, which still needs the old exit time that is
        // replaced here.
        InitScript::DateOfExit() = InitScript::NowText();
    } else {
        startTimer = false;
    }
}

void LIFESAddCounter::OnApplicationQuit() {
    InitScript::DateOfExit() = InitScript::NowText();
}

}  // namespace gemfall
