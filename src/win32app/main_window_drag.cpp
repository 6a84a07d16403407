// Items dragged out of the list to Explorer: the files are copied off the
// card first, then offered to the drop target.
#include "win32app/main_window.h"

#include "ops/app_state.h"
#include "ops/drag_out.h"
#include "win32app/file_drag.h"
#include "window/command_runner.h"

#include <utility>

void MainWindow::DragItemsOut()
{
    const std::vector<int> numbers = DragOutNumbers(m_list->Items());
    if (numbers.empty() || !m_controlsEnabled) {
        return;
    }
    // The card is read on the worker, the copy's progress shown meanwhile; the window goes
    // on painting and the progress window hears its cancel. The drag starts once the
    // files are there, since a drop target reads them the moment it takes them.
    bool prepared = false;
    DragOutFiles files;
    m_runner->RunDisabling([this, numbers, &prepared, &files] {
        DragOutFiles copied = PrepareDragOut(m_state, m_ui, *m_dragOut, numbers);
        m_calls.Run([&prepared, &files, &copied] {
            files = std::move(copied);
            prepared = true;
        });
    });
    std::optional<WPARAM> quit;
    while (!prepared) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
        MSG message;
        while (!prepared && ::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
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
    // A user who let go meanwhile has given up the drag; the files wait with the others.
    if (!files.files.empty()) {
        FileDrag::Run(files.files);
    }
    for (const std::string& message : files.outcome.messages) {
        m_ui.ShowMessage(message);
    }
}
