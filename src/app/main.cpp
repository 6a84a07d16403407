#include "app/program.h"
#include "app/qt_translations.h"
#include "platform/platform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The version, the help and a wrong argument are answered before Qt looks for a display,
    // so they work where there is none (a server, a package build, a script over ssh).
    if (const std::optional<ArgumentsAnswer> answer = AnswerArguments(ArgumentPaths(platform::Utf8Arguments(argc, argv)))) {
        return PrintAnswer(*answer);
    }
    // Debian's Qt picks GStreamer first, which crashes where its plugins are missing;
    // the FFmpeg backend comes with Qt Multimedia itself. A user's own choice stays.
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) {
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    }
    QApplication application(argc, argv);
    // The desktop entry's name: a Wayland desktop matches the running window with its entry by it.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.quillfern.quillfern"));
    InstallJapaneseQtTexts(application);
    return RunProgram(QApplication::arguments(), platform::ProgramDir());
}
