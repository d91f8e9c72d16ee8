// gemfall-tool: level designers' and developers' tool. One subcommand per job; add a row to
// kCommands to add one.
#include <array>
#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "tools/gemfall-tool/level_command.h"
#include "tools/gemfall-tool/scenario_command.h"

namespace {

using Args = std::span<const std::string_view>;

struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(Args args);  // the arguments after the command name; returns the exit code
};

// The array's size is deduced from the rows, and both the command list and the lookup walk this
// table, so a new row needs no other change here.
constexpr std::array kCommands{
    Command{"level", "check a level file and print its level record as JSON",
            gemfall::tool::RunLevelCommand},
    Command{"scenario", "run a scripted board headless and print its trace",
            gemfall::tool::RunScenarioCommand},
};

constexpr int kExitUsage = 2;

void PrintUsage(std::ostream& out) {
    out << "usage: gemfall-tool COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& command : kCommands) {
        out << "  " << command.name;
        // Pads names to ten columns to line up with the "help" row below: "level" gets 5 spaces
        // and "scenario" 2. A name of ten letters or more would run into its summary.
        for (auto pad = command.name.size(); pad < 10; ++pad) out << ' ';
        out << command.summary << "\n";
    }
    out << "  help      show this list, or a command's help: gemfall-tool help COMMAND\n"
           "\nEvery command also explains itself with: gemfall-tool COMMAND --help\n";
}

// The name must match exactly. The pointer refers into the constant table, so it stays valid for
// the whole run; null means no such command.
const Command* FindCommand(std::string_view name) {
    for (const auto& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int Help(Args args) {
    if (args.empty()) {
        PrintUsage(std::cout);
        return 0;
    }
    const Command* command = FindCommand(args.front());
    if (!command) {
        std::cerr << "gemfall-tool: no command named " << args.front() << "\n";
        return kExitUsage;
    }
    // Runs the command with --help as its only argument, so its help text lives in one place.
    // Further words after the command name are dropped, which suits the scenario command, as it
    // accepts --help only on its own.
    static constexpr std::array<std::string_view, 1> kHelpFlag{"--help"};
    return command->run(kHelpFlag);
}

}  // namespace

int main(int argc, char** argv) {
    // Skips the program name. With an argc of 0 the start becomes argv + 0, giving an empty range
    // instead of one that begins past its end. The views point into argv, which lasts as long as
    // main.
    const std::vector<std::string_view> all(argv + (argc > 0 ? 1 : argc), argv + argc);
    const Args args(all);
    if (args.empty()) {
        // Without a command the list goes to standard error with status 2; when asked for through
        // help it goes to standard output with status 0.
        PrintUsage(std::cerr);
        return kExitUsage;
    }
    const std::string_view name = args.front();
    // Tested before the table, so a row named "help" could not be reached.
    if (name == "help" || name == "--help" || name == "-h") return Help(args.subspan(1));
    if (const Command* command = FindCommand(name)) return command->run(args.subspan(1));
    std::cerr << "gemfall-tool: unknown command " << name << "\n\n";
    PrintUsage(std::cerr);
    return kExitUsage;
}
