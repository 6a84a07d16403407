#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Exit statuses of quillfern-cli.
inline constexpr int kCliDone = 0;
inline constexpr int kCliFailed = 1;
inline constexpr int kCliUsage = 2;
// Ended by Ctrl+C or SIGTERM, as shells report a program SIGINT ended.
inline constexpr int kCliInterrupted = 130;

// The arguments of quillfern-cli read apart from running the command they
// name, so that reading them can be tried on any arguments without a card.
class CommandLine {
public:
    CommandLine();
    ~CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    // Reads the arguments (UTF-8, without the program's name). The status
    // the program ends with at once, having written why (help, version, a
    // usage error); nothing when a command is to run.
    std::optional<int> Parse(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
    // Runs the command Parse found; its exit status.
    int Run(std::ostream& out, std::ostream& err, bool showProgress);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

// Runs one quillfern-cli command. The arguments (without the program's name)
// and everything written are UTF-8. showProgress: err is a terminal, where
// long copies show how far they are. Output that could not be written ends
// the program with status 1 too.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress);
