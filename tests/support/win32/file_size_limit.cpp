#include "file_size_limit.h"

// Windows limits a file's size per volume only.
FileSizeLimit::FileSizeLimit(std::uint64_t)
{
}

FileSizeLimit::~FileSizeLimit() = default;
