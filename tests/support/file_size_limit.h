#pragma once

#include <cstdint>

// Lowers the largest file this process may write, so the device "fills up"
// partway through a write: the write fails (EFBIG) instead of ending the
// process, and root is bound by it as well. Windows has no such limit; there
// IsSet() is false and the test skips.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool IsSet() const { return m_set; }

private:
    std::uint64_t m_saved = 0;
    void (*m_previousHandler)(int) = nullptr;
    bool m_set = false;
};

// Opens a test that needs a file size limit; skips where the system has none.
#define LIMIT_FILE_SIZE_OR_SKIP(name, bytes)                                       \
    const FileSizeLimit name(bytes);                                               \
    if (!name.IsSet()) {                                                           \
        GTEST_SKIP() << "this system has no per-process limit on a file's size"; \
    }
