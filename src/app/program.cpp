/*
 * Turns the command line into paths and hands RunWindowProgram the Qt side: the warning box and a
 * callback that builds and runs the main window.
 */
#include "app/program.h"

#include "app/main_dialog.h"
#include "app/message_box.h"
#include "app/qt_text.h"
#include "ops/app_state.h"

void ShowStartWarning(const std::string& text)
{
    MessageBox::warning(nullptr, FromCp932(text));
}

int RunProgram(const QStringList& arguments, const std::filesystem::path& programDir)
{
    std::vector<std::filesystem::path> paths;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        paths.emplace_back(arguments[i].toStdU16String());
    }
    return RunWindowProgram(
        paths, programDir, &ShowStartWarning, &PrintAnswer,
        [&programDir](AppState& state) {
            CMainDlg dialog(state);
            if (!dialog.OnInitDialog(programDir)) {
                // When OnInitDialog fails, the dialog is never run and false goes back.
                return false;
            }
            dialog.exec();
            return true;
        });
}
