#include "app/folder_chooser.h"
#include "app/message_box.h"
#include "two_card_window.h"

#include <QApplication>
#include <QDrag>
#include <QTimer>
#include <QWindow>

#ifndef _WIN32
#include "private_x_server.h"
#endif

#include <cstdlib>
#include <map>

namespace {

namespace fs = std::filesystem;

using Files = std::map<fs::path, std::string>;

// A window of another program as far as the drag goes: it takes dropped
// files and reads them at once, as a file manager copying them does.
class DropTarget : public QWidget {
public:
    DropTarget()
    {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("drop target"));
        resize(300, 200);
    }

    std::vector<fs::path> dropped;
    Files received;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls()) {
            event->acceptProposedAction();
        }
    }
    void dropEvent(QDropEvent* event) override
    {
        for (const QUrl& url : event->mimeData()->urls()) {
            const fs::path file = url.toLocalFile().toStdString();
            dropped.push_back(file);
            received[file.filename()] = ReadFileBytes(file);
        }
        event->acceptProposedAction();
    }
};

// Presses on the row, moves past the drag distance and, once the drag has
// started, moves over the target and lets go there, all through the window
// system as a user's mouse does. Returns when the drag has ended.
void DragRowTo(WindowOverCards& window, int row, QWidget& target)
{
    QTableView& list = window.list();
    QWindow& source = *window.dialog.windowHandle();
    const QPoint from = list.viewport()->mapTo(&window.dialog, list.visualRect(list.model()->index(row, 0)).center());
    QTimer overTarget;
    QObject::connect(&overTarget, &QTimer::timeout, [&] {
        if (list.findChild<QDrag*>() == nullptr) {
            return;
        }
        overTarget.stop();
        const QPoint point = target.rect().center();
        QTest::mouseMove(target.windowHandle(), point);
        QTest::mouseMove(target.windowHandle(), point + QPoint(1, 1));
        QTest::mouseRelease(target.windowHandle(), Qt::LeftButton, {}, point + QPoint(1, 1));
    });
    overTarget.start(20);
    QTest::mousePress(&source, Qt::LeftButton, {}, from);
    QTest::mouseMove(&source, from + QPoint(QApplication::startDragDistance() + 5, 0));
    overTarget.stop();
}

} // namespace

class DragOutTest : public QObject {
    Q_OBJECT

private slots:
    void theTickedItemsReachTheDropTargetAsSaveToPcNamesThem();
    void theSelectedItemIsDraggedWhenNoneIsTickedAndNotTakenBackByTheWindow();
};

void DragOutTest::theTickedItemsReachTheDropTargetAsSaveToPcNamesThem()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    cards.first.WriteDataFile(a, 1);
    cards.first.WriteDataFile(a, 2);
    fs::path dragRoot;
    Files saved;
    DropTarget target;
    {
        TwoCardWindow window(cards);
        window.dialog.move(0, 0);
        QVERIFY(window.startShown());
        target.move(window.dialog.frameGeometry().right() + 50, 100);
        target.show();
        QVERIFY(QTest::qWaitForWindowExposed(&target));
        QAbstractItemModel& model = *window.list().model();
        model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
        model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(window.waitIdle());

        DragRowTo(window, 0, target);
        QVERIFY(window.waitIdle());

        const TempDir pc;
        FolderChooser::setNextAnswer(pc.path());
        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::mouseClick(&window.button("saveToPcButton"), Qt::LeftButton);
        QVERIFY(window.waitIdle());
        saved = FolderFileBytes(pc.path());
        QCOMPARE(saved.size(), std::size_t(2));
        QCOMPARE(target.received, saved);
        QCOMPARE(target.dropped.size(), std::size_t(2));
        // The dropped files stay while the window runs: a file manager may copy them later.
        for (const fs::path& file : target.dropped) {
            QVERIFY(fs::is_regular_file(file));
        }
        dragRoot = target.dropped.front().parent_path().parent_path();
        QVERIFY(dragRoot.filename().string().rfind("quillfern-drag-", 0) == 0);
    }
    QVERIFY(!fs::exists(dragRoot));
}

void DragOutTest::theSelectedItemIsDraggedWhenNoneIsTickedAndNotTakenBackByTheWindow()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    cards.first.WriteDataFile(a, 10);
    TwoCardWindow window(cards);
    window.dialog.move(0, 0);
    QVERIFY(window.startShown());
    const QStringList names = window.column(0);
    const int bravo = static_cast<int>(names.indexOf(QStringLiteral("bravo")));
    QVERIFY(bravo >= 0);
    DropTarget target;
    target.move(window.dialog.frameGeometry().right() + 50, 100);
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));

    DragRowTo(window, bravo, target);
    QVERIFY(window.waitIdle());

    QCOMPARE(target.received, (Files{{"bravo.png", "data"}}));

    // Let go over the window itself, the items stay as they are on the card.
    DragRowTo(window, bravo, window.dialog);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), names);
}

int main(int argc, char** argv)
{
#ifndef _WIN32
    // The offscreen platform ends every drag at once; a real one runs it.
    const PrivateXServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb did not start: a real drag needs an X server (scripts/setup-deps installs xvfb)\n");
        return EXIT_FAILURE;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    qputenv("QT_QPA_PLATFORM", "xcb");
#endif
    QApplication app(argc, argv);
    DragOutTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "drag_out_test.moc"
