/*
 * Tests the folder lock between real processes by starting this same executable again as a rival.
 * main picks the role from the arguments: a rival tries the lock, prints the result on standard
 * output and then either waits for its input to close or ends abruptly. The tests read that line
 * before they go on, so the rival's attempt is over by then. The last test needs no second process
 * and checks how the lock's result decides whether the program starts.
 */
#include "app/message_box.h"
#include "app/program.h"
#include "app/qt_text.h"
#include "core/single_instance_lock.h"
#include "core/system_texts.h"
#include "temp_dir.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

namespace {

// This test program started again as another copy of Quillfern: it takes the lock of a folder
// and either holds it until its input closes or ends without releasing it, as a crash does.
constexpr std::string_view kHoldMode = "--hold-lock";
constexpr std::string_view kVanishMode = "--take-lock-and-vanish";

int RunAsOtherCopy(std::string_view mode, const char* folder)
{
    SingleInstanceLock lock{std::filesystem::path(folder)};
    std::puts(lock.TryLock() == SingleInstanceLock::Result::Taken ? "taken" : "refused");
    // Output to a pipe is buffered and _Exit does not flush it, so without this the parent would
    // wait for a line that stays here.
    std::fflush(stdout);
    if (mode == kVanishMode) {
        // Skips destructors, so the lock object gets no chance to release anything.
        std::_Exit(0);
    }
    // Waits until the parent closes the pipe; the lock is then released by its destructor on
    // return.
    while (std::getchar() != EOF) {
    }
    return 0;
}

class OtherCopy {
public:
    // Only starts the process. Until Answer() has returned, nothing is known about who holds the
    // lock.
    OtherCopy(std::string_view mode, const std::filesystem::path& folder)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(mode.data(), static_cast<qsizetype>(mode.size())),
                         QFileInfo(folder).filePath()});
    }
    ~OtherCopy() { End(); }

    // "taken" or "refused": what the other copy's attempt on the lock gave.
    QByteArray Answer()
    {
        // The line may arrive in pieces. The loop also stops when the process ends or the wait
        // times out, and an answer without its text then fails the caller's comparison.
        while (!m_process.canReadLine() && m_process.waitForReadyRead()) {
        }
        return m_process.readLine().trimmed();
    }
    // Closing the input is what ends a holding copy. The result is false after a crash or a
    // timeout; _Exit(0) counts as a normal exit. The destructor may call this a second time and
    // ignores the result.
    bool End()
    {
        m_process.closeWriteChannel();
        return m_process.waitForFinished() && m_process.exitStatus() == QProcess::NormalExit;
    }

private:
    QProcess m_process;
};

} // namespace

class SingleInstanceLockTest : public QObject {
    Q_OBJECT

private slots:
    void aRunningCopyKeepsTheFolderUntilItEnds();
    void theLockOfACrashedCopyIsTakenOver();
    void aProgramStartedByTheHolderDoesNotKeepTheLock();
    void onlyACopyKnownToRunKeepsTheProgramFromStarting_data();
    void onlyACopyKnownToRunKeepsTheProgramFromStarting();
};

void SingleInstanceLockTest::aRunningCopyKeepsTheFolderUntilItEnds()
{
    TempDir dir;
    OtherCopy running(kHoldMode, dir.path());
    QCOMPARE(running.Answer(), QByteArray("taken"));
    SingleInstanceLock lock(dir.path());

    QCOMPARE(lock.TryLock(), SingleInstanceLock::Result::HeldByAnotherCopy);
    QVERIFY(running.End());
    // The same object succeeds after its earlier refusal, so a failed attempt leaves it fit for
    // another.
    QCOMPARE(lock.TryLock(), SingleInstanceLock::Result::Taken);
    OtherCopy late(kHoldMode, dir.path());
    QCOMPARE(late.Answer(), QByteArray("refused"));
}

void SingleInstanceLockTest::theLockOfACrashedCopyIsTakenOver()
{
    TempDir dir;
    {
        OtherCopy crashed(kVanishMode, dir.path());
        QCOMPARE(crashed.Answer(), QByteArray("taken"));
        QVERIFY(crashed.End());
    }
    // The file outlives its owner, so its mere existence must not count as a held lock.
    QVERIFY(std::filesystem::exists(dir.path() / SingleInstanceLock::kFileName));
    SingleInstanceLock lock(dir.path());

    QCOMPARE(lock.TryLock(), SingleInstanceLock::Result::Taken);
    // Even a second object in this process is refused. A lock that belongs to the process as a
    // whole, as POSIX record locks do, would let it in.
    SingleInstanceLock second(dir.path());
    QCOMPARE(second.TryLock(), SingleInstanceLock::Result::HeldByAnotherCopy);
}

// The window starts programs of its own (a file's associated program), which may outlive it;
// the started copy here inherits whatever this process leaves open to programs it starts.
void SingleInstanceLockTest::aProgramStartedByTheHolderDoesNotKeepTheLock()
{
    TempDir dir;
    // Held through a pointer so that the lock can be released in mid-test while the started copy
    // is still running.
    auto holder = std::make_unique<SingleInstanceLock>(dir.path());
    QCOMPARE(holder->TryLock(), SingleInstanceLock::Result::Taken);
    OtherCopy started(kHoldMode, dir.path());
    QCOMPARE(started.Answer(), QByteArray("refused"));

    holder.reset();
    SingleInstanceLock next(dir.path());
    // The started copy still waits for its input here. Had it inherited the open lock file, the
    // folder would still count as taken.
    QCOMPARE(next.TryLock(), SingleInstanceLock::Result::Taken);
}

void SingleInstanceLockTest::onlyACopyKnownToRunKeepsTheProgramFromStarting_data()
{
    QTest::addColumn<bool>("otherCopyRuns");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("starts");
    QTest::newRow("free folder") << false << true << true;
    QTest::newRow("another copy runs") << true << true << false;
    // A folder that does not exist cannot hold a lock file; the program starts all the same,
    // because no other copy is known to run.
    QTest::newRow("no lock file possible") << false << false << true;
}

void SingleInstanceLockTest::onlyACopyKnownToRunKeepsTheProgramFromStarting()
{
    QFETCH(bool, otherCopyRuns);
    QFETCH(bool, folderExists);
    QFETCH(bool, starts);
    TempDir dir;
    const std::filesystem::path folder = folderExists ? dir.path() : dir.path() / "missing";
    SingleInstanceLock other(folder);
    if (otherCopyRuns) {
        QCOMPARE(other.TryLock(), SingleInstanceLock::Result::Taken);
    }
    const QString noBox = QStringLiteral("no box shown");
    MessageBox::setNextAnswer(QMessageBox::Ok);
    // Puts a known text in place of the one left by an earlier row, so that a start without a
    // warning can be told from one with it.
    MessageBox::warning(nullptr, noBox);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    SingleInstanceLock lock(folder);

    QCOMPARE(ClaimProgramFolder(lock, &ShowStartWarning), starts);
    QCOMPARE(MessageBox::lastText(), starts ? noBox : FromCp932(Text(SystemText::AnotherCopyRunning)));
    // Where no box came up, the answer set above was not used; this keeps it from reaching a later
    // box.
    MessageBox::setNextAnswer(QMessageBox::NoButton);
}

int main(int argc, char* argv[])
{
    // The rival's role is settled before a QApplication exists, so the second process needs no
    // display. Other arguments go on to Qt Test.
    if (argc == 3 && (argv[1] == kHoldMode || argv[1] == kVanishMode)) {
        return RunAsOtherCopy(argv[1], argv[2]);
    }
    QApplication application(argc, argv);
    SingleInstanceLockTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "single_instance_lock_test.moc"
