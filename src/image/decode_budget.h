#pragma once

#include <cstddef>
#include <cstdint>

// The bytes one decode on this thread may hold at a time. The decoders'
// allocations go through BudgetAllocate and friends, which refuse (return
// null, which the decoders report as a failure) what would pass the budget,
// so a picture whose compressed data inflates far past what its header
// promised cannot take the machine's memory. Without a budget in place on the
// thread, allocations are not limited.
class DecodeBudget {
public:
    explicit DecodeBudget(std::uint64_t bytes);
    ~DecodeBudget();
    DecodeBudget(const DecodeBudget&) = delete;
    DecodeBudget& operator=(const DecodeBudget&) = delete;

    // Whether an allocation was refused since the budget was set.
    bool WasExceeded() const { return m_exceeded; }

private:
    friend void* BudgetAllocate(std::size_t size);
    friend void* BudgetReallocate(void* block, std::size_t size);
    friend void BudgetFree(void* block);

    std::uint64_t m_limit;
    std::uint64_t m_held = 0;
    bool m_exceeded = false;
    DecodeBudget* m_outer;
};

void* BudgetAllocate(std::size_t size);
void* BudgetReallocate(void* block, std::size_t size);
void BudgetFree(void* block);
