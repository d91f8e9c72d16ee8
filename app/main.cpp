// Gemfall: the game in a desktop window.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenes/scenes.h"
#include "app/script/script_runner.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_device.h"
#include "engine/world.h"
#include "localisation/languages.h"
#include "localisation/localisation.h"

namespace {

// Taken while the program is initialised, before main: the start of the first-frame figure.
const auto kProcessStart = std::chrono::steady_clock::now();

// The defaults and option names in this text are written by hand, so a change to Options or to the
// tests in ParseArgs has to be repeated here.
constexpr const char* kHelp = R"(Usage: gemfall [options]

Plays Gemfall in a window.

Options:
  --size WxH        window size in pixels (default 540x960; any size, portrait or landscape)
  --prefs FILE      preference file (default $XDG_DATA_HOME/gemfall/prefs.xml,
                    else ~/.local/share/gemfall/prefs.xml)
  --lang NAME       play in this language (English, German, ...); stored in the preference
                    "TestLanguage", so it stays for later runs; --lang device goes back to the
                    device's language
  --seed N          seed of the game's random numbers (default: from the clock)
  --virtual-time    every drawn frame advances the game clock by exactly 1/60 s
  --script FILE     play the inputs of FILE into the game, one command per line:
                      wait SECONDS, tap X Y, drag X1 Y1 X2 Y2 (window pixels),
                      click PATH (a UI object path, e.g. CanvasGlobal/MainMenu/Play),
                      swap COL ROW left|right|up|down, bestswap, key NAME,
                      screenshot FILE.png, quit; and waitfor PATH, waitstate STATE,
                      waitidle, which wait for the game (at most 30 s)
  --trace FILE      write the trace of game events (JSON lines) to FILE
  --scene NAME      start in this scene instead of the start-up screen (splash, menu, game)
  --help            show this help

The log (standard error) says "first frame after N ms" once the first frame is on screen.
Exit status: 0 when the game ends normally, 1 when a script command failed or the game could
not run, 2 for a wrong option or an unreadable script.
)";

// The parsed command line, with initialisers for the options that are absent. seed and lang are
// optional because absence has its own meaning: without a seed the clock supplies one, and without
// lang the stored preference is left as it is. An empty script or trace means that none was asked
// for.
struct Options {
    int width = 540, height = 960;
    std::string prefs = engine::DefaultPrefsPath();
    std::optional<uint64_t> seed;
    bool virtualTime = false;
    std::string script, trace, scene = gemfall::app::kSplashScene;
    std::optional<std::string> lang;
};

constexpr const char* kDeviceLanguage = "device";

// Reads a width, one character and a height, so 540x960 gives w = 540, x = 'x' and h = 960. Both
// sides must lie between 64 and 8192, limits included. w and h are written during the read, even
// when a later check fails, so the caller has to drop them on false, as ParseArgs does by
// returning nullopt.
bool ParseSize(const std::string& s, int& w, int& h) {
    char x = 0;
    std::istringstream in(s);
    // The eof test refuses trailing text: after 540x960px the stream still holds "px", so it is
    // not at its end.
    return (in >> w >> x >> h) && x == 'x' && in.eof() && w >= 64 && h >= 64 && w <= 8192 &&
           h <= 8192;
}

// Returns nullopt after printing an error (exit 2) or the help (exit 0, `help` set).
std::optional<Options> ParseArgs(int argc, char** argv, bool& help) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value of option a and moves i onto it, so that the loop
        // does not read it as an option. The argument is taken whatever it looks like: in
        // "--script --trace" the script file is named --trace.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) {
                std::cerr << "gemfall: " << a << " needs a value\n";
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        // Parsing stops at the first decisive argument: "--help --bogus" shows the help and exits
        // with 0, while "--bogus --help" exits with 2.
        if (a == "--help" || a == "-h") {
            help = true;
            return std::nullopt;
        } else if (a == "--virtual-time") {
            o.virtualTime = true;
        } else if (a == "--size" || a == "--prefs" || a == "--seed" || a == "--script" ||
                   a == "--trace" || a == "--scene" || a == "--lang") {
            auto v = value();
            if (!v) return std::nullopt;
            if (a == "--size" && !ParseSize(*v, o.width, o.height)) {
                std::cerr << "gemfall: --size wants WIDTHxHEIGHT, e.g. 540x960\n";
                return std::nullopt;
            }
            if (a == "--seed") {
                try {
                    o.seed = std::stoull(*v);
                } catch (const std::exception&) {
                    std::cerr << "gemfall: --seed wants a number\n";
                    return std::nullopt;
                }
            }
            if (a == "--prefs") o.prefs = *v;
            if (a == "--script") o.script = *v;
            if (a == "--trace") o.trace = *v;
            if (a == "--scene") o.scene = *v;
            if (a == "--lang") o.lang = *v;
        } else {
            std::cerr << "gemfall: unknown option " << a << " (see --help)\n";
            return std::nullopt;
        }
    }
    return o;
}

// The languages that have a string table among the resources, by name.
std::vector<std::string> ShippedLanguages(const engine::Resources& resources) {
    std::vector<std::string> names;
    // Walks the enum by its numeric values, both ends included, so a language numbered after
    // Hungarian would be left out of the list until this bound is moved.
    for (int i = static_cast<int>(gemfall::Languages::Undefined);
         i <= static_cast<int>(gemfall::Languages::Hungarian); ++i) {
        const auto language = static_cast<gemfall::Languages>(i);
        if (resources.Exists(gemfall::LanguageFilePath(language)))
            names.emplace_back(gemfall::LanguageName(language));
    }
    return names;
}

// Stores the language of --lang as "TestLanguage" (the string tables read it at their first
// lookup); false after an error naming the languages the game has.
bool ApplyLanguage(const std::string& name, engine::World& world) {
    // Deleting the key, rather than storing the word, makes the HasKey test in
    // WarnOfAMissingLanguage fail, so no warning is logged for the device's language.
    if (name == kDeviceLanguage) {
        world.prefs().DeleteKey(gemfall::Localisation::kTestLanguageKey);
        return true;
    }
    const std::vector<std::string> shipped = ShippedLanguages(world.resources());
    const auto language = gemfall::LanguageFromName(name);
    // A name must pass two tests: it is a known language, and its file is among the resources. The
    // world therefore needs its prefs and resources set before this call.
    if (!language || !world.resources().Exists(gemfall::LanguageFilePath(*language))) {
        std::string list;
        for (const std::string& n : shipped) list += (list.empty() ? "" : ", ") + n;
        std::cerr << "gemfall: --lang: the game has no language \"" << name
                  << "\"; it has: " << list << " (or " << kDeviceLanguage << ")\n";
        return false;
    }
    world.prefs().SetString(gemfall::Localisation::kTestLanguageKey, name);
    return true;
}

// A "TestLanguage" left in the store from an earlier run may name a language whose file is gone
// (or never was); the string tables then fall back to English, and the log says so.
void WarnOfAMissingLanguage(engine::World& world) {
    engine::Prefs& prefs = world.prefs();
    if (!prefs.HasKey(gemfall::Localisation::kTestLanguageKey)) return;
    const std::string name = prefs.GetString(gemfall::Localisation::kTestLanguageKey);
    const auto language = gemfall::LanguageFromName(name);
    if (language && world.resources().Exists(gemfall::LanguageFilePath(*language))) return;
    engine::log::Warning("the preference TestLanguage names \"" + name +
                         "\", a language the game has no file for; the texts are in English");
}

// Passes everything to the real backend and logs the time from process start to the first
// frame on screen.
class FirstFrameLog : public engine::Backend {
public:
    // Keeps only a reference, so the wrapped backend has to outlive this object; in main it is
    // declared first and so destroyed last.
    explicit FirstFrameLog(engine::Backend& backend) : backend_(backend) {}
    bool PumpEvents(engine::World& world) override { return backend_.PumpEvents(world); }
    double FrameDelta() override { return backend_.FrameDelta(); }
    void Present(engine::World& world) override {
        // Presenting comes before the clock is read, so the figure includes the time that the
        // first Present takes.
        backend_.Present(world);
        if (logged_) return;
        logged_ = true;
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - kProcessStart);
        engine::log::Info("first frame after " + std::to_string(ms.count()) + " ms");
    }

private:
    engine::Backend& backend_;
    bool logged_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    bool help = false;
    auto options = ParseArgs(argc, argv, help);
    if (!options) {
        if (help) std::cout << kHelp;
        return help ? 0 : 2;
    }

    std::unique_ptr<gemfall::app::ScriptRunner> script;
    std::vector<gemfall::app::ScriptCommand> commands;
    // The script is read and parsed before the world or a window is created, so a mistake in it
    // ends the program at once with status 2.
    if (!options->script.empty()) {
        std::ifstream in(options->script);
        if (!in) {
            std::cerr << "gemfall: cannot read script " << options->script << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto parsed = gemfall::app::ParseScript(text.str(), error);
        if (!parsed) {
            std::cerr << "gemfall: " << options->script << ": " << error << "\n";
            return 2;
        }
        commands = std::move(*parsed);
    }

    // Declared before world because the trace sink captures it by reference: locals are destroyed
    // in reverse order, so the stream is still there if world emits a line while it is being
    // destroyed.
    std::ofstream traceFile;
    engine::World world;
    world.drawing = true;
    world.SetPrefs(std::make_unique<engine::Prefs>(options->prefs));
    world.SetResources(std::make_unique<engine::Resources>());
    if (options->lang && !ApplyLanguage(*options->lang, world)) return 2;
    // Comes after ApplyLanguage, so it judges the language this run will use; a name just stored
    // by --lang has already passed the same test and causes no warning.
    WarnOfAMissingLanguage(world);
    const uint64_t seed =
        options->seed ? *options->seed : static_cast<uint64_t>(std::time(nullptr));
    world.random().Seed(seed);
    // The cosmetic generator gets a different seed derived from the same number, so one --seed
    // fixes both without giving them the same start. Seed 7 gives 0x5eed5eea here.
    world.cosmetic().Seed(seed ^ 0x5eed5eedull);
    if (!options->trace.empty()) {
        traceFile.open(options->trace);
        if (!traceFile) {
            std::cerr << "gemfall: cannot write trace " << options->trace << "\n";
            return 2;
        }
        world.trace().SetSink([&traceFile](const std::string& line) { traceFile << line << '\n'; });
    }

    try {
        engine::SdlBackend backend(
            {options->width, options->height, options->virtualTime, "Gemfall"});
        world.SetAudio(std::make_unique<engine::SdlAudio>(world.resources()));
        engine::Device::Install(std::make_unique<engine::SdlDevice>());
        backend.ApplyScreenSize(world);
        gemfall::app::RegisterScenes(world);
        if (!world.LoadSceneNow(options->scene)) return 2;
        // An empty command list leaves script null, and the loop then runs without scripted input.
        // The screenshot callback refers to backend, which lives until the end of this try block,
        // so the runner must not be used after it.
        if (!commands.empty())
            script = std::make_unique<gemfall::app::ScriptRunner>(
                std::move(commands),
                [&backend](const std::string& p) { return backend.SaveScreenshot(p); });
        FirstFrameLog timedBackend(backend);
        engine::RunLoop(world, timedBackend, [&] {
            if (script) script->BeforeFrame(world);
        });
        // Commits before the script's result is looked at, so a run whose script failed still
        // commits its preferences.
        world.prefs().Commit();
        if (script && !script->ok()) return 1;
    } catch (const std::exception& e) {
        engine::log::Error(std::string("gemfall: ") + e.what());
        return 1;
    }
    return 0;
}
