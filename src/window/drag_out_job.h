#pragma once

#include "ops/drag_out.h"

#include <memory>
#include <vector>

class CommandRunner;
class Interaction;
struct AppState;

// The copy a drag out of the list waits for before it starts, run on the
// command worker with the controls disabled, as any command that reads the
// card. The window takes its messages meanwhile, so it goes on painting and
// the progress window hears its cancel, until Ready; the controls come back
// as the job's last step, a call to the GUI thread that ends that wait.
class DragOutJob {
public:
    DragOutJob(CommandRunner& runner, AppState& state, Interaction& ui, DragOutFolder& folder, std::vector<int> numbers);

    bool Ready() const;
    // The files and what to tell of the items left out; once Ready.
    DragOutFiles Take();

private:
    struct Result;
    std::shared_ptr<Result> m_result;
};
