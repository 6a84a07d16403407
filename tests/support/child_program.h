#pragma once

#ifndef _WIN32

#include "program_run.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/types.h>

// A program started without waiting for it, so that a test can catch it at
// a moment of its work: stop it there, send it a signal, let it go on and
// wait for its end. Its output goes to files in the scratch folder. One
// still running when the object goes is killed.
class ChildProgram {
public:
    ChildProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                 const std::filesystem::path& scratch);
    ~ChildProgram();
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // Whether it has not ended yet.
    bool Running();
    // Stops the program where it is; false when it has ended already.
    bool Stop();
    void Signal(int signal);
    void Continue();
    // Waits for the end; the status is -1 when a signal ended the program.
    ProgramRun Wait();

private:
    pid_t m_pid = -1;
    bool m_ended = false;
    int m_status = -1;
    std::filesystem::path m_out;
    std::filesystem::path m_err;
};

#endif
