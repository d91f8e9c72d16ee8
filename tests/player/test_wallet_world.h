#pragma once
// A small world around the wallet: the wallet object, a "CanvasGlobal" with the popups the
// wallet looks for, and the lives display with its countdown. The local clock is the test's
// `now`, the language English, the preference store in memory.
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "localisation/localisation.h"
#include "player/init_script.h"
#include "player/lifes_add_counter.h"

namespace gemfall::testing {

// 23 Dec 2026 12:00:00 UTC: a plain day, far from any change of summer time.
constexpr long long kNoon = 1798027200;

class WalletWorld {
public:
    // `stored` fills the preference store before the wallet loads it.
    template <class Fill>
    explicit WalletWorld(Fill stored) : scope_(world) {
        InitScript::LocalClock() = [this] { return now; };
        Localisation::Reset();
        world.prefs().SetString("TestLanguage", "English");
        stored(world.prefs());
        wallet = world.Create("InitScript")->AddComponent<InitScript>();
        canvasGlobal = world.Create("CanvasGlobal");
        for (const char* name :
             {"Reward", "GemsShop", "LiveShop", "ConflictDataMessage", "PreFailed", "MenuPlay"})
            world.Create(name, canvasGlobal);
        engine::GameObject* display = world.Create("LifeText", world.Create("Canvas"));
        label = display->AddComponent<engine::UIText>();
        counter = display->AddComponent<LIFESAddCounter>();
    }
    WalletWorld() : WalletWorld([](engine::Prefs&) {}) {}
    ~WalletWorld() {
        InitScript::LocalClock() = {};
        Localisation::Reset();
    }

    void Frame(double seconds = 1.0 / 60) { world.Step(seconds); }
    engine::GameObject* Popup(std::string_view name) { return canvasGlobal->Find(name); }

    long long now = kNoon;
    engine::World world;
    InitScript* wallet = nullptr;
    engine::GameObject* canvasGlobal = nullptr;
    engine::UIText* label = nullptr;
    LIFESAddCounter* counter = nullptr;

private:
    engine::WorldScope scope_;
};

// A returning player: launched before, with these lives, countdown and exit time.
inline auto Returning(int lifes, float restLifeTimer, const std::string& dateOfExit) {
    return [=](engine::Prefs& p) {
        p.SetInt("Lauched", 1);
        p.SetInt("Lifes", lifes);
        p.SetInt("Gems", 7);
        p.SetFloat("RestLifeTimer", restLifeTimer);
        p.SetString("DateOfExit", dateOfExit);
    };
}

// Collects this thread's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        engine::log::SetSink(
            [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::log::SetSink({}); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

}  // namespace gemfall::testing
