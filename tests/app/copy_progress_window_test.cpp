/*
 * Checks the copy progress window from the copier's side, which reports through CopyProgress and
 * asks whether to cancel, and from the user's side on the GUI thread. OnWorker runs a call on
 * another thread while this one serves events, so a call that needs the GUI thread can finish.
 * Tests that need a visible window at once turn on setShowAtOnce; cleanup turns it off after each
 * test, because the setting outlives the dialog.
 */
#include "app/copy_progress_dialog.h"
#include "app/copy_progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>

using namespace std::chrono_literals;

namespace {

const QString kTitle = QString::fromUtf8("miniSDカードへ転送中...");
const std::filesystem::path kSourceFolder = "/home/user/写真";

QWidget* FindWindow(const QWidget& owner)
{
    // The search covers the owner's children, so null means that the window is gone and not merely
    // hidden.
    return owner.findChild<QWidget*>(QStringLiteral("copyProgressWindow"));
}

template <typename Widget>
Widget* FindIn(const QWidget* window, const char* name)
{
    return window->findChild<Widget*>(QString::fromLatin1(name));
}

bool IsDone(const std::future<void>& work)
{
    // A zero wait only asks. The futures here come from launch::async and so never report
    // deferred, which would keep ServeUntilDone looping for ever.
    return work.wait_for(0s) == std::future_status::ready;
}

// Serves the GUI thread until the work is done, as the application's event loop
// does while a command runs.
void ServeUntilDone(const std::future<void>& work)
{
    // processEvents returns when nothing is pending or after about 10 ms, so the end of the work
    // is noticed without an event of its own.
    while (!IsDone(work)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

void OnWorker(std::function<void()> call)
{
    // The temporary future lives until ServeUntilDone returns, so the call has ended before
    // OnWorker does, and it may capture the caller's locals by reference.
    ServeUntilDone(std::async(std::launch::async, std::move(call)));
}

// Counts the times a copy progress window was shown.
class ShowCounter : public QObject {
public:
    // A filter on the application sees the events of the GUI thread's objects, so even a window
    // shown for a moment is counted.
    ShowCounter() { QCoreApplication::instance()->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("copyProgressWindow")) {
            ++shows;
        }
        // False lets the event go on to its receiver; the counter only looks on.
        return false;
    }
};

enum class CancelWay { Button, Escape, CloseBox };

} // namespace

// The test data column and QFETCH need the enum to be known as a meta type.
Q_DECLARE_METATYPE(CancelWay)

class CopyProgressWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { CopyProgressDialog::setShowAtOnce(false); }

    void reportsFromAWorkerReachTheWindowWithoutWaitingForIt();
    void cancelReachesTheWorker_data();
    void cancelReachesTheWorker();
    void aShortCopyNeverShowsItsWindow();
    void aLongerCopyShowsItsWindowByItself();
    void aLongNameIsCutInTheMiddleAndNothingElseIsCut();
};

void CopyProgressWindowTest::reportsFromAWorkerReachTheWindowWithoutWaitingForIt()
{
    CopyProgressDialog::setShowAtOnce(true);
    QWidget owner;
    std::unique_ptr<CopyProgress> progress;
    // The window is asked for on a worker, yet widgets belong to the GUI thread, which OnWorker
    // keeps serving meanwhile.
    OnWorker([&] { progress = OpenCopyProgressWindow(&owner, kTitle); });
    const QWidget* window = FindWindow(owner);
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), kTitle);
    QVERIFY(window->isVisible());

    constexpr int kFiles = 3000;
    std::future<void> reports = std::async(std::launch::async, [&] {
        // Each file counts 10 bytes, 30000 in all. The last round has i = 2999: it names
        // PIC2999.jpg and reports 30000 bytes, which fills the bar, and the index counted from 0
        // shows as file 3000.
        progress->Start(kFiles * 10, kFiles);
        for (int i = 0; i < kFiles; ++i) {
            progress->FileStarted(i, kSourceFolder / ("PIC" + std::to_string(i) + ".jpg"));
            progress->BytesCopied((i + 1) * 10);
        }
    });
    // This thread serves no events meanwhile, so a report that waited for the window would
    // never return. Should one wait, it is served before the test fails, so the test ends.
    const bool reportedAlone = reports.wait_for(30s) == std::future_status::ready;
    ServeUntilDone(reports);
    QVERIFY(reportedAlone);

    const auto* file = FindIn<QLabel>(window, "copyProgressFile");
    const auto* bar = FindIn<QProgressBar>(window, "copyProgressBar");
    // The last update may still be queued, so the label is waited for.
    QTRY_COMPARE(file->text(), QStringLiteral("PIC2999.jpg"));
    QCOMPARE(file->toolTip(), QString::fromUtf8("/home/user/写真/PIC2999.jpg"));
    QCOMPARE(bar->value(), bar->maximum());
    QCOMPARE(FindIn<QLabel>(window, "copyProgressCount")->text(), QString::fromUtf8("3000 / 3000 ファイル"));

    OnWorker([&] { progress.reset(); });
    QVERIFY(FindWindow(owner) == nullptr);
}

void CopyProgressWindowTest::cancelReachesTheWorker_data()
{
    QTest::addColumn<CancelWay>("way");
    QTest::newRow("cancel button") << CancelWay::Button;
    QTest::newRow("Esc") << CancelWay::Escape;
    QTest::newRow("close box") << CancelWay::CloseBox;
}

void CopyProgressWindowTest::cancelReachesTheWorker()
{
    QFETCH(CancelWay, way);
    CopyProgressDialog::setShowAtOnce(true);
    QWidget owner;
    std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(&owner, kTitle);
    QWidget* window = FindWindow(owner);
    QVERIFY(window != nullptr);
    auto* cancel = FindIn<QPushButton>(window, "copyProgressCancel");
    QCOMPARE(cancel->text(), QString::fromUtf8("キャンセル"));
    // Starts as true, and askedAfter below as false, so that neither check can pass without an
    // answer from the worker.
    bool askedBefore = true;
    OnWorker([&] { askedBefore = progress->CancelRequested(); });
    QVERIFY(!askedBefore);

    switch (way) {
    case CancelWay::Button: QTest::mouseClick(cancel, Qt::LeftButton); break;
    case CancelWay::Escape: QTest::keyClick(window, Qt::Key_Escape); break;
    // close() returns false when the window refuses to close: the close box only asks for the
    // cancel.
    case CancelWay::CloseBox: QVERIFY(!window->close()); break;
    }

    // The window stays until the copier has stopped, and cannot be asked twice.
    QVERIFY(window->isVisible());
    QVERIFY(!cancel->isEnabled());
    bool askedAfter = false;
    OnWorker([&] {
        askedAfter = progress->CancelRequested();
        progress->Finished();
    });
    QVERIFY(askedAfter);
    // Finished alone takes the window away; the progress object still exists here.
    QVERIFY(FindWindow(owner) == nullptr);
}

void CopyProgressWindowTest::aShortCopyNeverShowsItsWindow()
{
    // Made before the window, so that no showing escapes it.
    const ShowCounter counter;
    QWidget owner;
    {
        const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(&owner, kTitle);
        progress->Start(10, 1);
        progress->FileStarted(0, kSourceFolder / "PIC0001.jpg");
        progress->BytesCopied(10);
        progress->Finished();
    }
    // The updates posted by the reports arrive after the window has gone.
    QCoreApplication::processEvents();
    // The window no longer exists and cannot be asked, so only the counter can tell whether it was
    // ever shown.
    QCOMPARE(counter.shows, 0);
    QVERIFY(FindWindow(owner) == nullptr);
}

void CopyProgressWindowTest::aLongerCopyShowsItsWindowByItself()
{
    QWidget owner;
    const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(&owner, kTitle);
    const QWidget* window = FindWindow(owner);
    QVERIFY(window != nullptr);
    QVERIFY(!window->isVisible());
    // No report is sent, so time alone must bring the window up, within the five seconds
    // QTRY_VERIFY waits by default.
    QTRY_VERIFY(window->isVisible());
}

void CopyProgressWindowTest::aLongNameIsCutInTheMiddleAndNothingElseIsCut()
{
    CopyProgressDialog::setShowAtOnce(true);
    QWidget owner;
    const std::unique_ptr<CopyProgress> progress = OpenCopyProgressWindow(&owner, kTitle);
    const QString name = QString::fromUtf8("夏休みの思い出_海辺で撮った写真_2026年8月15日_家族みんなで_夕焼けの砂浜.jpg");
    progress->Start(4000, 8);
    progress->FileStarted(3, kSourceFolder / name.toStdString());
    progress->BytesCopied(2000);
    const QWidget* window = FindWindow(owner);
    const auto* file = FindIn<QLabel>(window, "copyProgressFile");
    // The name arrives with a later update, so the label is read only once it has a text.
    QTRY_VERIFY(!file->text().isEmpty());

    const QString shown = file->text();
    QVERIFY(shown.startsWith(QString::fromUtf8("夏休み")));
    QVERIFY(shown.endsWith(QString::fromUtf8("砂浜.jpg")));
    // U+2026 is the ellipsis that stands for the part cut out; the start and the end of the name,
    // with its extension, must remain.
    QVERIFY(shown.contains(QChar(0x2026)));
    QVERIFY(file->fontMetrics().horizontalAdvance(shown) <= file->width());
    // The tooltip keeps the whole path, so the cut loses nothing for the user.
    QCOMPARE(file->toolTip(), QString::fromStdString((kSourceFolder / name.toStdString()).string()));
    const auto* bar = FindIn<QProgressBar>(window, "copyProgressBar");
    // 2000 of 4000 bytes is half the bar; the expected value counts from a minimum of 0.
    QCOMPARE(bar->value(), (bar->maximum() - bar->minimum()) / 2);
    for (const char* widgetName : {"copyProgressFile", "copyProgressCount", "copyProgressCancel"}) {
        const auto* widget = FindIn<QWidget>(window, widgetName);
        // A widget smaller than its size hint would cut its contents; the file label fits because
        // its text is already shortened.
        QVERIFY2(widget->sizeHint().width() <= widget->width(), widgetName);
        QVERIFY2(widget->sizeHint().height() <= widget->height(), widgetName);
    }
}

QTEST_MAIN(CopyProgressWindowTest)
#include "copy_progress_window_test.moc"
