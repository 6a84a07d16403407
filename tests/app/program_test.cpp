/*
 * Runs the program's entry function inside the test process with prepared argument lists and
 * program folders, and compares the returned status. Startup failures must also show their reason
 * in a message box, whose text is read back afterwards. Usage errors are told apart by a status of
 * their own.
 */
#include "app/message_box.h"
#include "app/program.h"
#include "fixture_card.h"
#include "temp_dir.h"

#include <QApplication>
#include <QTest>

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void everyStartupFailureEndsWithStatusOne();
    void anUnknownArgumentIsAUsageError();
};

void ProgramTest::everyStartupFailureEndsWithStatusOne()
{
    const struct {
        const char* label;
        bool withModel;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"no model", false, {"quillfern"}, "機種定義ファイルが見つかりませんでした"},
        {"no card folder", true, {"quillfern", "--card", "/no/such/card"},
         "カードとして指定されたフォルダが見つかりませんでした /no/such/card"},
    };
    for (const auto& c : cases) {
        // A fresh program folder for each case keeps a model file written for one case from being
        // found by another.
        TempDir program;
        if (c.withModel) {
            program.WriteFile("ini/FIXTURE.ini", FixtureCard::ModelText());
        }
        // The answer has to be in place before the run, as nobody is there to click the box.
        MessageBox::setNextAnswer(QMessageBox::Ok);

        QCOMPARE(RunProgram(c.arguments, program.path()), kExitStartupFailed);
        QCOMPARE(MessageBox::lastText(), QString::fromUtf8(c.message));
    }
}

void ProgramTest::anUnknownArgumentIsAUsageError()
{
    TempDir program;
    QCOMPARE(RunProgram({"quillfern", "--other"}, program.path()), kExitUsage);
    QCOMPARE(RunProgram({"quillfern", "--card"}, program.path()), kExitUsage);
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
