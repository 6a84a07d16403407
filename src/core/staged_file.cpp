#include "core/staged_file.h"

#include "platform/platform.h"

#include <system_error>
#include <utility>

StagedFile::StagedFile(std::filesystem::path target, std::filesystem::path stagingPath, const StreamFilter& filter)
    : m_target(std::move(target))
    , m_stagingPath(std::move(stagingPath))
{
    // A leftover is only ever our own staging file; removing a symbolic link
    // there removes the link, never what it points to.
    std::error_code ignored;
    std::filesystem::remove(m_stagingPath, ignored);
    m_file = std::make_unique<CBinaryFile>(m_stagingPath, "wbx");
    if (m_file->IsOpen() && filter) {
        m_filtered = filter(*m_file);
    }
}

StagedFile::~StagedFile()
{
    m_filtered.reset();
    m_file.reset();
    if (!m_replaced) {
        std::error_code ignored;
        std::filesystem::remove(m_stagingPath, ignored);
    }
}

bool StagedFile::IsOpen() const
{
    return m_file && m_file->IsOpen();
}

bool StagedFile::Write(const void* data, std::size_t count)
{
    if (!IsOpen()) {
        return false;
    }
    CBinaryStream& stream = m_filtered ? *m_filtered : static_cast<CBinaryStream&>(*m_file);
    return stream.Write(data, count) == count;
}

bool StagedFile::Finish()
{
    if (!IsOpen()) {
        return false;
    }
    const bool synced = (!m_filtered || m_filtered->Flush() == 0) && m_file->FlushToDevice();
    m_filtered.reset();
    return m_file->Close() && synced;
}

bool StagedFile::Replace()
{
    if (m_file && m_file->IsOpen()) {
        return false;
    }
    std::error_code error;
    std::filesystem::rename(m_stagingPath, m_target, error);
    if (error) {
        return false;
    }
    m_replaced = true;
    return true;
}

bool StagedFile::MakeReplaceDurable() const
{
    return m_replaced && platform::SyncFile(m_target) && platform::SyncFolder(m_target.parent_path());
}
