/*
 * Sets up the platform's dialogs and console first, then returns RunCli's result as the exit code.
 */
#include "cli/cli_program.h"

#include "platform/platform.h"

#include <iostream>

int main(int argc, char** argv)
{
    platform::SuppressNoDiskDialogs();
    platform::UseUtf8Console();
    return RunCli(platform::Utf8Arguments(argc, argv), std::cout, std::cerr, platform::StandardErrorIsTerminal());
}
