#pragma once

#include <ostream>
#include <string>
#include <vector>

// Exit statuses of quillfern-cli.
inline constexpr int kCliDone = 0;
inline constexpr int kCliFailed = 1;
inline constexpr int kCliUsage = 2;

// Runs one quillfern-cli command. The arguments (without the program's name)
// and everything written are UTF-8. showProgress: err is a terminal, where
// long copies show how far they are.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err, bool showProgress);
