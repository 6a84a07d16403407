/*
 * Sets up Qt and its Japanese texts, then returns RunProgram's result as the exit code.
 */
#include "app/program.h"
#include "app/qt_translations.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    InstallJapaneseQtTexts(application);
    return RunProgram(QApplication::arguments(), platform::ProgramDir());
}
