#include "program_run.h"

#include "temp_dir.h"

#include <cstdlib>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace {

std::string Quoted(const std::string& text)
{
    return '"' + text + '"';
}

std::string Utf8(const std::filesystem::path& path)
{
    const std::u8string text = std::filesystem::absolute(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

// Through the command processor: sh on POSIX, cmd on Windows, where the
// command goes in UTF-16 so that any name reaches the program whole.
int RunCommand(const std::string& utf8)
{
    const std::filesystem::path command(std::u8string(utf8.begin(), utf8.end()));
#ifdef _WIN32
    // cmd drops the outer quotes of a command line that starts with one.
    return ::_wsystem((L"\"" + command.native() + L"\"").c_str());
#else
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

} // namespace

ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch)
{
    const std::filesystem::path out = scratch / "out.txt";
    const std::filesystem::path err = scratch / "err.txt";
    std::string command = Quoted(Utf8(program));
    for (const std::string& argument : arguments) {
        command += ' ' + Quoted(argument);
    }
    command += " > " + Quoted(Utf8(out)) + " 2> " + Quoted(Utf8(err));
    ProgramRun run;
    run.status = RunCommand(command);
    run.out = ReadFileBytes(out);
    run.err = ReadFileBytes(err);
    return run;
}
