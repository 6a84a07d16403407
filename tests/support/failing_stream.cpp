/*
 * Forwards writes to a real stream until a byte budget is spent, then returns short counts.
 */
#include "failing_stream.h"

#include <algorithm>
#include <memory>

FailingStream::FailingStream(CBinaryStream& target, std::size_t byteBudget)
    : m_target(target)
    , m_budget(byteBudget)
{
}

std::size_t FailingStream::Write(const void* source, std::size_t count)
{
    // With 3 bytes left, a write of 10 passes on 3 and returns at most 3.
    const std::size_t taken = m_target.Write(source, std::min(count, m_budget));
    m_budget -= taken;
    return taken;
}

StreamFilter FailAfter(std::size_t byteBudget)
{
    // Captured by value, so each filtered file starts with the full budget.
    return [byteBudget](CBinaryStream& file) { return std::make_unique<FailingStream>(file, byteBudget); };
}
