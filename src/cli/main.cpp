/*
 * Runs one command with UTF-8 arguments, after turning off the system's no-disk dialogs.
 */
#include "cli/cli_program.h"

#include "platform/platform.h"

int main(int argc, char** argv)
{
    platform::SuppressNoDiskDialogs();
    return RunCli(platform::Utf8Arguments(argc, argv), platform::StandardOutput(), platform::StandardError(),
                  platform::StandardErrorIsTerminal());
}
