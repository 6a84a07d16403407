/*
 * Lowers the process's file size limit so that a test can make writes fail partway.
 */
#include "file_size_limit.h"

#include <csignal>

#include <sys/resource.h>

FileSizeLimit::FileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) {
        return;
    }
    m_saved = limit.rlim_cur;
    // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails with
    // EFBIG instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit stays, so the soft one can be raised again without privileges.
    limit.rlim_cur = bytes;
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_saved;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    if (m_previousHandler != nullptr) {
        std::signal(SIGXFSZ, m_previousHandler);
    }
}
