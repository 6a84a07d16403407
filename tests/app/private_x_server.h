#pragma once

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// An X server of the test's own (Xvfb), for what the offscreen platform
// cannot do, such as a real drag and drop: it picks a display number no
// other server uses and says which. Ended, by its process id, with the object.
class PrivateXServer {
public:
    PrivateXServer()
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return;
        }
        m_pid = fork();
        if (m_pid == 0) {
            close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        char digits[16] = {};
        ssize_t got = 0;
        while (m_pid > 0 && got < static_cast<ssize_t>(sizeof digits - 1)) {
            const ssize_t more = read(pipeEnds[0], digits + got, sizeof digits - 1 - static_cast<std::size_t>(got));
            if (more <= 0 || digits[got + more - 1] == '\n') {
                got += more > 0 ? more : 0;
                break;
            }
            got += more;
        }
        close(pipeEnds[0]);
        if (got > 1) {
            m_display = ":" + std::string(digits, static_cast<std::size_t>(got - 1));
        }
    }
    ~PrivateXServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":<number>", or empty when the server did not start.
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};
