/*
 * Runs the program as a child process and compares its exit status, standard output and standard
 * error with what is expected. One test walks a table of argument lists; the other sends the
 * output to a device that takes no bytes. Both go through a helper that strips the display
 * settings from the environment and gathers the results.
 */
#include "quillfern_version.h"

#include <QProcess>
#include <QTest>

// The built window program, run where no display can be found: what needs no
// window must be answered before Qt looks for one.
class ProgramAnswersTest : public QObject {
    Q_OBJECT

private slots:
    void versionHelpAndWrongArgumentsNeedNoDisplay();
    void anAnswerThatCannotBeWrittenIsAFailure();
};

namespace {

struct Answered {
    // Stays -1 when the program did not start, crashed or ran for over 30 seconds, which matches
    // none of the expected 0, 1 and 2.
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// Started with no display named and no Qt platform chosen, as over ssh or in a package build.
Answered RunWithoutDisplay(const QStringList& arguments, const QString& outputFile = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A QT_QPA_PLATFORM set for the test run, such as offscreen, would let Qt start without a
    // display and hide a wrong order in the program.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    if (!outputFile.isEmpty()) {
        // Standard output then goes to this file, and out stays empty.
        program.setStandardOutputFile(outputFile);
    }
    program.start(QStringLiteral(QUILLFERN_WINDOW), arguments);
    Answered answered;
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit) {
        program.kill();
        program.waitForFinished();
        return answered;
    }
    answered.status = program.exitCode();
    answered.out = program.readAllStandardOutput();
    answered.err = program.readAllStandardError();
    return answered;
}

const QByteArray kUsage = "usage: quillfern [--card FOLDER]... | --version | --help\n";

} // namespace

void ProgramAnswersTest::versionHelpAndWrongArgumentsNeedNoDisplay()
{
    // Answers go to standard output with status 0, refusals to standard error with status 2 and
    // the usage. A folder that does not exist does not stop --version. The last argument holds an
    // escape sequence, and the expected message leaves it out instead of sending it to the
    // terminal.
    const struct {
        QStringList arguments;
        int status;
        QByteArray out;
        QByteArray err;
    } cases[] = {
        {{"--version"}, 0, "quillfern " QUILLFERN_VERSION "\n", ""},
        {{"--card", "/no/such/card", "--version"}, 0, "quillfern " QUILLFERN_VERSION "\n", ""},
        {{"--help"},
         0,
         kUsage + "Quillfern manages the media folders of a phone's miniSD card in a card reader.\n\n"
                  "  --card FOLDER  adds FOLDER to the drive list as a card (any number of times)\n"
                  "  --version      prints the program's name and version\n"
                  "  --help         prints this help\n",
         ""},
        {{"--other"}, 2, "", "quillfern: unknown or incomplete argument: --other\n" + kUsage},
        {{"--card"}, 2, "", "quillfern: unknown or incomplete argument: --card\n" + kUsage},
        {{"--version", "\x1b[2J"}, 2, "", "quillfern: unknown or incomplete argument\n" + kUsage},
    };
    for (const auto& c : cases) {
        const Answered answered = RunWithoutDisplay(c.arguments);
        const QByteArray label = c.arguments.join(' ').toUtf8();
        QVERIFY2(answered.status == c.status, label + " ended with " + QByteArray::number(answered.status));
        QVERIFY2(answered.out == c.out, label + " printed " + answered.out);
        QVERIFY2(answered.err == c.err, label + " said " + answered.err);
    }
}

void ProgramAnswersTest::anAnswerThatCannotBeWrittenIsAFailure()
{
    for (const char* option : {"--version", "--help"}) {
        // Writes to /dev/full fail for lack of space. With buffered output the error may show only
        // at the flush, so the program has to check that as well before it reports success.
        const Answered answered = RunWithoutDisplay({QString::fromLatin1(option)}, QStringLiteral("/dev/full"));
        QVERIFY2(answered.status == 1, option);
        QCOMPARE(answered.err, QByteArray("quillfern: the output could not be written\n"));
    }
}

QTEST_APPLESS_MAIN(ProgramAnswersTest)
#include "program_answers_test.moc"
