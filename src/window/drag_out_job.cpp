/*
 * Hands the copy to the command worker and lets the window poll for its end.
 */
#include "window/drag_out_job.h"

#include "window/command_runner.h"

#include <atomic>
#include <utility>

// The command holds its own share, so this outlives a job destroyed early.
struct DragOutJob::Result {
    DragOutFiles files;
    std::atomic<bool> ready{false};
};

DragOutJob::DragOutJob(CommandRunner& runner, AppState& state, Interaction& ui, DragOutFolder& folder,
                       std::vector<int> numbers)
    : m_result(std::make_shared<Result>())
{
    runner.RunDisabling([result = m_result, &state, &ui, &folder, numbers = std::move(numbers)] {
        result->files = PrepareDragOut(state, ui, folder, numbers);
        // Set last: whoever reads true also sees the finished files.
        result->ready = true;
    });
}

bool DragOutJob::Ready() const
{
    return m_result->ready;
}

DragOutFiles DragOutJob::Take()
{
    // Moves the files out, so a second call has none to give.
    return std::move(m_result->files);
}
