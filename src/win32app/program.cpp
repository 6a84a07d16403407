#include "win32app/program.h"

#include "win32app/gui_calls.h"
#include "win32app/main_window.h"
#include "win32app/window_interaction.h"

int RunProgram(const std::vector<std::string>& arguments, const std::filesystem::path& programDir)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string& argument : arguments) {
        paths.emplace_back(Utf8ToWide(argument));
    }
    // Before the window there is nothing to be modal over.
    GuiCalls calls;
    WindowInteraction ownerless(calls);
    return RunWindowProgram(
        paths, programDir, [&ownerless](const std::string& text) { ownerless.ShowMessage(text); },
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
