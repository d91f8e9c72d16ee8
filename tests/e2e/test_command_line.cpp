// The game's command line: the help and the errors that stop the game before its window opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using gemfall::testing::ScratchDir;

namespace {

struct GameRun {
    int exitCode = -1;
    std::string out, err;
};

// Single quotes keep the shell from interpreting the word. A quote inside it closes the string,
// adds an escaped quote and opens a new string, so it's becomes 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string q = "'";
    for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with `args` and no display at all, so a run that got as far as opening a window
// fails instead of showing one.
GameRun RunGame(const std::vector<std::string>& args) {
    // The counter gives each run its own pair of output files, so several runs in one process do
    // not overwrite each other's.
    static int runs = 0;
    const std::string id = std::to_string(++runs);
    const fs::path out = ScratchDir() / ("game-out-" + id), err = ScratchDir() / ("game-err-" + id);
    std::string command = "env -u DISPLAY SDL_VIDEODRIVER=none " + Quoted(GEMFALL_GAME);
    for (const std::string& a : args) command += " " + Quoted(a);
    // Input comes from /dev/null, so a read from it ends at once instead of waiting for a
    // terminal.
    command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    // The result of system is a wait status that has to be decoded; when it does not describe a
    // normal exit, the code is -1, which matches none of the expected values.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

TEST(CommandLine, HelpNamesEveryOption) {
    const GameRun run = RunGame({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Each text is searched for on its own, so the order and layout of the help can change without
    // breaking the test.
    for (const char* option : {"--size WxH", "--prefs FILE", "--lang NAME", "--seed N",
                               "--virtual-time", "--script FILE", "--trace FILE", "--scene NAME",
                               "--help", "waitfor PATH", "first frame after"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

struct BadLine {
    std::vector<std::string> args;
    const char* error;
};

class CommandLineErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLineErrors, StopTheGameWithStatusTwoAndTouchNoPreferences) {
    // A valid --prefs goes before the bad arguments, so the game has been told where to write, and
    // the file must still be absent at the end.
    const fs::path prefs = ScratchDir() / "untouched-prefs.xml";
    std::vector<std::string> args = {"--prefs", prefs.string()};
    for (std::string a : GetParam().args) {
        if (a == "SCRIPT") {
            a = (ScratchDir() / "bad.script").string();
            // The temporary stream is closed at the end of this statement, so the whole script is
            // on disk before the game starts.
            std::ofstream(a) << "wait 1\nfly 3\n";
        }
        args.push_back(a);
    }
    const GameRun run = RunGame(args);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find(GetParam().error), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(prefs));
}

// Each case pairs the arguments with a part of the expected error. A lone --lang ends up last on
// the command line, which is what leaves it without a value.
INSTANTIATE_TEST_SUITE_P(
    Game, CommandLineErrors,
    ::testing::Values(BadLine{{"--lang", "Klingon"},
                              "the game has no language \"Klingon\"; it has:"},
                      BadLine{{"--lang", "Korean"}, "no language \"Korean\""},
                      BadLine{{"--lang"}, "--lang needs a value"},
                      BadLine{{"--size", "big"}, "--size wants WIDTHxHEIGHT"},
                      BadLine{{"--fly"}, "unknown option --fly"},
                      BadLine{{"--script", "/no/such/script"}, "cannot read script"},
                      BadLine{{"--script", "SCRIPT"}, "line 2: unknown command \"fly\""}));

TEST(CommandLine, AnUnknownLanguageListsTheLanguagesTheGameHas) {
    // Only the capital letter is missing, so this also holds the game to matching language names
    // by exact case.
    const GameRun run =
        RunGame({"--prefs", (ScratchDir() / "p.xml").string(), "--lang", "english"});
    EXPECT_EQ(run.exitCode, 2);
    for (const char* name : {"English", "German", "French", "Russian", "(or device)"})
        EXPECT_NE(run.err.find(name), std::string::npos) << name << " in: " << run.err;
}

}  // namespace
