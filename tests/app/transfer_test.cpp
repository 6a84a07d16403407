/*
 * Sends drag and drop events to the real window and follows the files to the list, the card and
 * the log. The first test drops a folder together with a single file and expects the usable files
 * to be stored and the other one to be named in a message. The second keeps the command runner
 * busy with a job it controls, so that a drop and a new drag both meet a running command and must
 * leave the card as it was.
 */
#include "app/message_box.h"
#include "core/activity_log.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "two_card_window.h"

#include <QToolTip>

#include <atomic>
#include <memory>
#include <chrono>
#include <thread>

namespace {

constexpr std::string_view kBusyDropText =
    "処理中のため、ドロップされたファイルは転送しませんでした。処理が終わってから、もう一度ドロップしてください。";

QString Utf8(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class TransferTest : public QObject {
    Q_OBJECT

private slots:
    void droppedFilesReachTheCardTheListAndTheMgrFileAtOnce();
    void aDropWhileACommandRunsIsRefused();
};

void TransferTest::droppedFilesReachTheCardTheListAndTheMgrFileAtOnce()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QTreeWidget& tree = window.tree();
    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    const TempDir pc;
    const std::filesystem::path sea = pc.WriteFile("holiday/sea.jpg", "sea bytes");
    const std::filesystem::path photo = pc.WriteFile("PHOTO.JPG", "photo bytes");
    // Refused for its extension, yet the two pictures dropped with it must still go through.
    const std::filesystem::path notes = pc.WriteFile("holiday/notes.txt", "folder B takes jpg only");
    // Set before the drop, since the message can come up while the drop is still being handled.
    MessageBox::setNextAnswer(QMessageBox::Ok);

    QVERIFY(DropFiles(window.dialog, {pc.path() / "holiday", photo}));
    QVERIFY(window.waitIdle());

    QCOMPARE(MessageBox::lastText(), Utf8("次のファイルはこのフォルダに転送できません（対応する拡張子: jpg）:\n")
                                         + QString::fromStdString(notes.string()));
    QCOMPARE(window.column(0), QStringList({"in B", "sea", "PHOTO"}));
    // Number 0 is taken by "in B", so the new items get 1 and 2 in the order they were dropped,
    // the folder's file first.
    QCOMPARE(window.column(1), QStringList({"0", "1", "2"}));
    const CFolderDef b = cards.first.Folder("B");
    QCOMPARE(ReadFileBytes(b.GetDataFilePath("jpg", 1)), std::string("sea bytes"));
    QCOMPARE(ReadFileBytes(b.GetDataFilePath("jpg", 2)), std::string("photo bytes"));
    // Read before another folder is clicked, so the management file must have been written by the
    // transfer itself and not on leaving the folder.
    QVERIFY(SlotsInMgrBytes(ReadFileBytes(b.GetMgrFilePath(0)))
            == (FixtureCard::Slots{{0, "in B"}, {1, "sea"}, {2, "PHOTO"}}));

    window.clickNode(tree.topLevelItem(0));
    QVERIFY(window.waitIdle());
    window.clickNode(tree.topLevelItem(1));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"in B", "sea", "PHOTO"}));
}

void TransferTest::aDropWhileACommandRunsIsRefused()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    const QStringList before = window.column(0);
    const TempDir pc;
    const std::filesystem::path photo = pc.WriteFile("late.png", "png");
    // The events keep only a pointer to this data, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(photo.string()))});
    const QPoint point = window.dialog.rect().center();
    // A drag that entered before the command started, whose drop then comes during it.
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window.dialog, &enter);
    QVERIFY(enter.isAccepted());
    // Atomic because the worker reads it while the test thread writes it. Locals are destroyed in
    // reverse order, so the guard below sets the flag while it still exists and before the window
    // goes.
    std::atomic<bool> release = false;
    // Released however the test ends, so the window's worker never waits for ever.
    const std::unique_ptr<std::atomic<bool>, void (*)(std::atomic<bool>*)> releaseAtEnd(
        &release, [](std::atomic<bool>* flag) { *flag = true; });
    window.dialog.commandRunner().RunAlongside([&release] {
        while (!release) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });

    // Built by hand because DropFiles sends no drop once the drag's entry is refused, and here the
    // entry came before the command.
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    QCoreApplication::sendEvent(&window.dialog, &drop);
    QVERIFY(!drop.isAccepted());
    QCOMPARE(MessageBox::lastText(), Utf8(kBusyDropText));
    // A drag that enters during the command is refused at once, so the cursor shows no drop.
    QVERIFY(!DropFiles(window.dialog, {photo}));
    QCOMPARE(QToolTip::text(), Utf8(kBusyDropText));
    // Must come before the wait, which would otherwise run into its timeout with the job still
    // looping.
    release = true;
    QVERIFY(window.waitIdle());

    QCOMPARE(window.column(0), before);
    // Folder A uses 0, 1, 2 and 10, so 3 is the lowest free number, where a transferred file would
    // be expected.
    QVERIFY(!std::filesystem::exists(cards.first.Folder("A").GetDataFilePath("png", 3)));
    const std::vector<std::string> log = ReadLogTexts(cards.programDir.path() / "log.txt");
    // Stops the test here on an empty log, where back() would be undefined.
    QVERIFY(!log.empty());
    QCOMPARE(Utf8(Cp932ToUtf8(log.back()).value()), Utf8("処理中のためドロップされたファイルを受け付けませんでした"));
}

QTEST_MAIN(TransferTest)
#include "transfer_test.moc"
