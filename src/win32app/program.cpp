#include "win32app/program.h"

#include "win32app/gui_calls.h"
#include "win32app/main_window.h"
#include "win32app/window_interaction.h"

#include <string_view>

namespace {

// A window program started from Explorer or a shortcut has no standard
// handles; one started with its output redirected (or by a console program
// that hands its own down) has them.
bool HasStandardHandle(DWORD which)
{
    const HANDLE handle = ::GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

} // namespace

int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& programDir)
{
    // Before the window there is nothing to be modal over.
    GuiCalls calls;
    WindowInteraction ownerless(calls);
    // Where the text would go nowhere, the user reads it in a message box instead:
    // the command prompt does not wait for a window program, so a console it
    // attached to would show the text among the prompt's own lines.
    const AnswerShower showAnswer = [&ownerless](const ArgumentsAnswer& answer) {
        if (HasStandardHandle(answer.isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE)) {
            return PrintAnswer(answer);
        }
        // A box needs no line end after its last line.
        std::string_view text(answer.text);
        if (text.ends_with('\n')) {
            text.remove_suffix(1);
        }
        ownerless.ShowMessage(std::string(text));
        return answer.status;
    };
    return RunWindowProgram(
        ArgumentPaths(arguments), programDir, [&ownerless](const std::string& text) { ownerless.ShowMessage(text); },
        showAnswer,
        [&programDir](AppState& state) {
            MainWindow window(state);
            window.QuitWhenClosed();
            if (!window.OnInitDialog(programDir)) {
                return false;
            }
            ::ShowWindow(window.handle(), SW_SHOWDEFAULT);
            MSG message;
            while (!window.closed() && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
                DispatchWindowMessage(window.handle(), message);
            }
            return true;
        });
}
