#include "app/main_dialog.h"
#include "ops/app_state.h"
#include "platform/platform.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>

namespace {

// --card FOLDER (any number of times) adds a folder to the drive list as a
// card root; the program reads no other argument.
bool ParseArguments(const QStringList& arguments, AppState& state)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] != QLatin1String("--card") || i + 1 >= arguments.size()) {
            return false;
        }
        state.cardFolders.emplace_back(arguments[++i].toStdU16String());
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    AppState state;
    if (!ParseArguments(QApplication::arguments(), state)) {
        std::fputs("usage: quillfern [--card FOLDER]...\n", stderr);
        return 2;
    }
    CMainDlg dialog(state);
    if (dialog.OnInitDialog(platform::ProgramDir())) {
        dialog.exec();
    }
    return 0;
}
