/*
 * Runs a program as a forked child with its output sent to two files in the scratch folder, and
 * follows it until it is reaped. m_ended is set once waitpid has collected the child or the fork
 * failed; the methods check it before they signal or wait, because a collected pid may pass to
 * another process. The file names are fixed, so children that run together need separate scratch
 * folders.
 */
#include "child_program.h"

#include "temp_dir.h"

#include <csignal>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int ExitStatus(int waitStatus)
{
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
}

} // namespace

ChildProgram::ChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& scratch)
    : m_out(scratch / "child-out.txt")
    , m_err(scratch / "child-err.txt")
{
    // The arguments are laid out before the fork, so the child needs no allocation before execv.
    // argv must outlive the pointers into it.
    std::vector<std::string> argv = {program.string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    m_pid = ::fork();
    if (m_pid == 0) {
        const int out = ::open(m_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(m_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0) {
            ::_exit(127);
        }
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }
    // A failed fork counts as ended; otherwise kill would get pid -1, which means every process it
    // may signal.
    m_ended = m_pid < 0;
}

ChildProgram::~ChildProgram()
{
    if (!m_ended) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
}

bool ChildProgram::Running()
{
    int status = 0;
    // With WNOHANG, waitpid returns 0 at once while the child still runs.
    if (!m_ended && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_ended = true;
        m_status = ExitStatus(status);
    }
    return !m_ended;
}

bool ChildProgram::Stop()
{
    if (m_ended) {
        return false;
    }
    ::kill(m_pid, SIGSTOP);
    int status = 0;
    // WUNTRACED makes waitpid report a stop as well as an end, so true means the child has really
    // halted. Otherwise it ended first, and its status is kept here.
    if (::waitpid(m_pid, &status, WUNTRACED) == m_pid && WIFSTOPPED(status)) {
        return true;
    }
    m_ended = true;
    m_status = ExitStatus(status);
    return false;
}

void ChildProgram::Signal(int signal)
{
    if (!m_ended) {
        ::kill(m_pid, signal);
    }
}

void ChildProgram::Continue()
{
    Signal(SIGCONT);
}

ProgramRun ChildProgram::Wait()
{
    if (!m_ended) {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_ended = true;
        m_status = ExitStatus(status);
    }
    return {m_status, ReadFileBytes(m_out), ReadFileBytes(m_err)};
}
