/*
 * Counts the heap bytes a thread's decode holds against the innermost DecodeBudget, which a
 * thread-local pointer names while that budget lives. Allocating is reallocating from null, so one
 * function checks the limit and books the change. Budgets nest, so they must end on their own
 * thread in the reverse order of construction.
 */
#include "image/decode_budget.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

thread_local DecodeBudget* t_budget = nullptr;

// Each block carries its size before it, so that a reallocation or a free
// gives back exactly what it took; the header keeps the maximum alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                 : sizeof(std::size_t);

std::size_t SizeOf(void* block)
{
    std::size_t size = 0;
    std::memcpy(&size, static_cast<unsigned char*>(block) - kHeader, sizeof size);
    return size;
}

void* Place(void* raw, std::size_t size)
{
    std::memcpy(raw, &size, sizeof size);
    return static_cast<unsigned char*>(raw) + kHeader;
}

} // namespace

DecodeBudget::DecodeBudget(std::uint64_t bytes)
    : m_limit(bytes)
    , m_outer(t_budget)
{
    t_budget = this;
}

DecodeBudget::~DecodeBudget()
{
    t_budget = m_outer;
}

void* BudgetAllocate(std::size_t size)
{
    return BudgetReallocate(nullptr, size);
}

void* BudgetReallocate(void* block, std::size_t size)
{
    const std::size_t old = block ? SizeOf(block) : 0;
    if (size > SIZE_MAX - kHeader) {
        return nullptr;
    }
    DecodeBudget* budget = t_budget;
    // Only growth is tested: with a limit of 100 and 60 held, growing a block from 10 to 50 just
    // fits, and to 51 is refused.
    if (budget && size > old && size - old > budget->m_limit - budget->m_held) {
        budget->m_exceeded = true;
        return nullptr;
    }
    void* raw = std::realloc(block ? static_cast<unsigned char*>(block) - kHeader : nullptr, size + kHeader);
    if (!raw) {
        return nullptr;
    }
    if (budget) {
        budget->m_held = budget->m_held + size - old;
    }
    return Place(raw, size);
}

void BudgetFree(void* block)
{
    if (!block) {
        return;
    }
    if (t_budget) {
        // A block taken before this budget began was not counted in it, so the subtraction stops
        // at zero.
        t_budget->m_held -= std::min<std::uint64_t>(SizeOf(block), t_budget->m_held);
    }
    std::free(static_cast<unsigned char*>(block) - kHeader);
}
