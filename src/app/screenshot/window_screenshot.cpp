// Renders the main window over a card to a PNG, offscreen, for the README.
// The window starts in a fresh program folder (a copy of the model
// definitions beside this program), so settings of earlier runs do not show.
#include "app/main_dialog.h"
#include "app/preview_pane.h"
#include "app/qt_translations.h"
#include "ops/app_state.h"
#include "platform/platform.h"
#include "window/command_runner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStringList>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <filesystem>

namespace {

bool CopyModelDefinitions(const std::filesystem::path& to)
{
    std::error_code error;
    std::filesystem::copy(platform::ProgramDir() / "ini", to / "ini", error);
    return !error;
}

void WaitUntilIdle(CMainDlg& dialog)
{
    do {
        QApplication::processEvents();
        QThread::msleep(20);
    } while (dialog.commandRunner().IsBusy());
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InstallJapaneseQtTexts(application);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 5 || arguments[1] != QLatin1String("--card") || arguments[3] != QLatin1String("--out")) {
        std::fputs("usage: window_screenshot --card FOLDER --out FILE.png\n", stderr);
        return 2;
    }
    QTemporaryDir programDir;
    const std::filesystem::path programPath(programDir.path().toStdU16String());
    if (!programDir.isValid() || !CopyModelDefinitions(programPath)) {
        std::fputs("window_screenshot: cannot prepare a program folder\n", stderr);
        return 1;
    }

    AppState state;
    state.cardFolders.emplace_back(arguments[2].toStdU16String());
    CMainDlg dialog(state);
    if (!dialog.OnInitDialog(programPath)) {
        return 1;
    }
    dialog.show();
    WaitUntilIdle(dialog);
    // The first item selected, so the picture shows in the preview; its thumbnails and
    // picture come from the workers, which get a moment.
    auto* list = dialog.findChild<QTableView*>("itemList");
    list->selectRow(0);
    WaitUntilIdle(dialog);
    QElapsedTimer waited;
    waited.start();
    while (!dialog.preview().Facts().pictureSize && waited.elapsed() < 5000) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
    QApplication::processEvents();
    if (!dialog.grab().save(arguments[4])) {
        std::fputs("window_screenshot: cannot write the picture\n", stderr);
        return 1;
    }
    return 0;
}
