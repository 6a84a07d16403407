#pragma once

#include "core/binary_file.h"

#include <cstddef>

// A stream that passes the first byteBudget bytes on to the real one and
// then takes no more, as a device that fills up does.
class FailingStream final : public CBinaryStream {
public:
    FailingStream(CBinaryStream& target, std::size_t byteBudget);

    bool IsOpen() const override { return m_target.IsOpen(); }
    bool Close() override { return m_target.Close(); }
    std::size_t Read(void* destination, std::size_t count) override { return m_target.Read(destination, count); }
    std::size_t Write(const void* source, std::size_t count) override;
    void Seek(std::int64_t offset, int origin) override { m_target.Seek(offset, origin); }
    std::int64_t GetLength() const override { return m_target.GetLength(); }
    int Flush() override { return m_target.Flush(); }

private:
    CBinaryStream& m_target;
    std::size_t m_budget;
};

// A filter that puts a FailingStream with the budget before the file.
StreamFilter FailAfter(std::size_t byteBudget);
