// Items dragged out of the list to Explorer: the files are copied off the
// card first, then offered to the drop target.
#include "win32app/main_window.h"

#include "win32app/file_drag.h"
#include "window/drag_out_job.h"

#include <optional>

void MainWindow::DragItemsOut()
{
    const std::vector<int> numbers = DragOutNumbers(m_list->Items());
    if (numbers.empty() || !m_controlsEnabled) {
        return;
    }
    DragOutJob job(*m_runner, m_state, m_ui, *m_dragOut, numbers);
    std::optional<WPARAM> quit;
    while (!job.Ready()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        MSG message;
        while (!job.Ready() && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = message.wParam;
            } else {
                DispatchWindowMessage(m_window, message);
            }
        }
    }
    if (quit) {
        ::PostQuitMessage(static_cast<int>(*quit));
    }
    const DragOutFiles files = job.Take();
    // A user who let go meanwhile has given up the drag; the files wait with the others.
    if (!files.files.empty()) {
        FileDrag::Run(files.files);
    }
    for (const std::string& message : files.outcome.messages) {
        m_ui.ShowMessage(message);
    }
}
