/*
 * Drives the main window's item list with keys, mouse and context menu, and compares what the list
 * shows with the core's state, the files on disk and the requests made to the desktop. Each test
 * starts a ListWindow of its own, sends a gesture and calls waitIdle before it reads anything,
 * because a gesture's command may still be running when the event returns. OpenedUrls receives the
 * files that would be opened, and answers queued in CNewNameDlg replace typing a new name.
 */
#include "app/new_name_dialog.h"
#include "two_card_window.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <functional>
#include <future>

// Takes the desktop's open requests for files in place of the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    // QDesktopServices calls its handler by slot name, so this name must match the "open" given to
    // setUrlHandler.
    void open(const QUrl& url) { urls << url; }
};

class ListGesturesTest : public QObject {
    Q_OBJECT

private slots:
    void eachKeyRunsItsCommandOverTheList();
    void returnOverTheUserFolderListOpensThatFolder();
    void aDoubleClickOpensItsRowButNotOnItsCheckBox();
    void theContextMenuOffersTheButtonsAndActsAsThey();
    void keysAndTheMenuWaitWhileACommandHoldsTheControls();
    void theHeaderShowsTheSortedColumnAndItsDirection();
};

namespace {

// The window over the first card's folder A, whose items (delta, alpha, charlie, bravo) have data files.
struct ListWindow {
    // The order of the members matters: the folder and the window are built from the cards, and on
    // destruction the window goes before the cards it was given.
    TwoCardSetup cards;
    CFolderDef a = cards.first.Folder("A");
    std::vector<std::filesystem::path> files;
    TwoCardWindow window{cards};

    ListWindow()
    {
        // The files are indexed by position, not by item number: files[3] belongs to number 10,
        // bravo. They are written before a test calls startShown.
        for (int number : {0, 1, 2, 10}) {
            files.push_back(cards.first.WriteDataFile(a, number));
        }
    }
    QTableView& list() { return window.list(); }
    // The rectangle is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    QPoint cellCentre(int row) { return list().visualRect(list().model()->index(row, 1)).center(); }
    // A click on the row's number, away from its check box.
    void selectRow(int row) { QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, cellCentre(row)); }
    // Goes through the model with no mouse event, so a test can tick one row and select another.
    void tick(int row) { list().model()->setData(list().model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    // Gives null while no such menu exists, which the tests use to tell whether one is open.
    QMenu* menu() { return window.dialog.findChild<QMenu*>("itemListMenu"); }
};

QString FileUrlText(const std::filesystem::path& file)
{
    return QUrl::fromLocalFile(QString::fromStdString(file.string())).toString();
}

} // namespace

// Every case runs in a fresh window with its own files, so a rename or delete cannot reach the
// next case. For "Space unticks the selected row", rows 2 and 3 are ticked and row 2 is selected;
// the key takes the tick from row 2 and leaves row 3 as the only ticked one.
void ListGesturesTest::eachKeyRunsItsCommandOverTheList()
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // Rows ticked, then the row selected, before the key.
        std::vector<int> ticked;
        // Mostly a different row from the ticked ones, to show which of the two a command acts on.
        // F2 with row 1 ticked and row 0 selected renames alpha and leaves delta alone, while
        // Return with row 3 ticked and row 1 selected opens alpha only.
        int selected;
        QStringList names;
        QList<bool> checks;
        // The files the desktop was asked to open.
        QStringList opened;
    } cases[] = {
        {"F2 renames the ticked item", Qt::Key_F2, {}, {1}, 0, {"delta", "renamed", "charlie", "bravo"},
         {false, true, false, false}, {}},
        {"Delete deletes the ticked item", Qt::Key_Delete, {}, {1}, 0, {"delta", "charlie", "bravo"},
         {false, false, false}, {}},
        {"Ctrl+A ticks every item", Qt::Key_A, Qt::ControlModifier, {}, 0, {"delta", "alpha", "charlie", "bravo"},
         {true, true, true, true}, {}},
        {"A alone does nothing", Qt::Key_A, {}, {}, 0, {"delta", "alpha", "charlie", "bravo"},
         {false, false, false, false}, {}},
        {"Space ticks the selected row", Qt::Key_Space, {}, {3}, 2, {"delta", "alpha", "charlie", "bravo"},
         {false, false, true, true}, {}},
        {"Space unticks the selected row", Qt::Key_Space, {}, {2, 3}, 2, {"delta", "alpha", "charlie", "bravo"},
         {false, false, false, true}, {}},
        {"Return opens the selected row alone", Qt::Key_Return, {}, {3}, 1, {"delta", "alpha", "charlie", "bravo"},
         {false, false, false, true}, {"1"}},
        {"keypad Enter opens the selected row alone", Qt::Key_Enter, Qt::KeypadModifier, {}, 2,
         {"delta", "alpha", "charlie", "bravo"}, {false, false, false, false}, {"2"}},
    };
    for (const auto& c : cases) {
        ListWindow fixture;
        QVERIFY(fixture.window.startShown());
        for (int row : c.ticked) {
            fixture.tick(row);
        }
        // Each tick's state is shown before the click, which a later hand-over would take back.
        QVERIFY(fixture.window.waitIdle());
        fixture.selectRow(c.selected);
        QVERIFY(fixture.window.waitIdle());
        // Queued for every case, though only the renaming one expects a new name. A key that
        // renamed by mistake would then show up in the names.
        CNewNameDlg::queueAnswer(std::string("renamed"));
        OpenedUrls opened;
        QDesktopServices::setUrlHandler("file", &opened, "open");

        fixture.list().setFocus();
        QTest::keyClick(&fixture.list(), c.key, c.modifiers);
        QVERIFY2(fixture.window.waitIdle(), c.name);
        // The handler holds for the whole process, while the object behind it lives for one case.
        QDesktopServices::unsetUrlHandler("file");
        // The queued answer and the record of asked names are static and outlive the window, so
        // both are cleared here. A later test expects that record to be empty.
        CNewNameDlg::queueAnswer(std::nullopt);
        CNewNameDlg::takeAskedNames();

        // Return and Enter must be used up by the list: passed on to the dialog, they could press
        // its default button and close the window.
        QVERIFY2(fixture.window.dialog.isVisible(), c.name);
        QVERIFY2(fixture.window.column(0) == c.names, c.name);
        QVERIFY2(fixture.window.checks() == c.checks, c.name);
        QStringList expectedUrls;
        for (const QString& position : c.opened) {
            // The case gives positions in files as text: "1" leads to files[1], alpha's data file.
            expectedUrls << FileUrlText(fixture.files.at(static_cast<std::size_t>(position.toInt())));
        }
        QStringList urls;
        for (const QUrl& url : opened.urls) {
            urls << url.toString();
        }
        // With no positions given, this also proves that the key opened nothing.
        QVERIFY2(urls == expectedUrls, c.name);
        // What the list shows is what the core holds.
        QCOMPARE(fixture.window.state.items.CheckedNumbers().size(), static_cast<std::size_t>(c.checks.count(true)));
        if (std::string(c.name).starts_with("Delete")) {
            // files[1] belongs to the ticked alpha and must be gone; files[0] belongs to the
            // selected but unticked delta and must remain.
            QVERIFY(!std::filesystem::exists(fixture.files[1]));
            QVERIFY(std::filesystem::exists(fixture.files[0]));
        }
    }
}

void ListGesturesTest::returnOverTheUserFolderListOpensThatFolder()
{
    ListWindow fixture;
    QVERIFY(fixture.window.startShown());
    // With this node chosen the list's rows are folders and not items, so Return has to move into
    // a folder instead of opening a file.
    fixture.window.clickNode(fixture.window.tree().topLevelItem(2));
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.window.column(0), QStringList({"Trip", "Work"}));
    fixture.selectRow(1);

    QTest::keyClick(&fixture.list(), Qt::Key_Return);
    QVERIFY(fixture.window.waitIdle());

    QCOMPARE(fixture.window.column(0), QStringList({"meeting"}));
    // The tree is made again for each state; its nodes are compared by what they show.
    QCOMPARE(fixture.window.tree().currentItem()->parent()->text(0), fixture.window.tree().topLevelItem(2)->text(0));
    QVERIFY(fixture.window.tree().currentItem()->text(0).contains("Work"));
    QVERIFY(fixture.window.dialog.isVisible());

    // A double-click on a row of the list is the same gesture.
    fixture.window.clickNode(fixture.window.tree().topLevelItem(2));
    QVERIFY(fixture.window.waitIdle());
    QTest::mouseClick(fixture.list().viewport(), Qt::LeftButton, {}, fixture.cellCentre(0));
    QTest::mousePress(fixture.list().viewport(), Qt::LeftButton, {}, fixture.cellCentre(0));
    QTest::mouseDClick(fixture.list().viewport(), Qt::LeftButton, {}, fixture.cellCentre(0));
    QTest::mouseRelease(fixture.list().viewport(), Qt::LeftButton, {}, fixture.cellCentre(0));
    QVERIFY(fixture.window.waitIdle());
    // The double-click was on row 0, Trip. The tree stood on the parent node just before, so only
    // the gesture can have brought it here.
    QVERIFY(fixture.window.tree().currentItem()->text(0).contains("Trip"));
}

// Sends the same double-click to the check box and then to the middle of the name cell. Exactly
// one request for files[0] must arrive: none would mean the name did not react, two that the box
// did as well.
void ListGesturesTest::aDoubleClickOpensItsRowButNotOnItsCheckBox()
{
    ListWindow fixture;
    QVERIFY(fixture.window.startShown());
    OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    const QModelIndex name = fixture.list().model()->index(0, 0);
    const QRect cell = fixture.list().visualRect(name);
    // The name cell draws its check box at its left end, where the style puts it, the name beyond. The events are a
    // double-click's as the system delivers them: the second press comes before the double-click.
    QStyleOptionViewItem option;
    option.initFrom(fixture.list().viewport());
    // initFrom sets the rectangle to the whole viewport, so the cell's rectangle has to be put in
    // after it.
    option.rect = cell;
    // The style reserves room for a check box only when the option says that it has one.
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = fixture.list().style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &fixture.list());
    for (const QPoint& point : {box.center(), cell.center()}) {
        QWidget* viewport = fixture.list().viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
        QVERIFY(fixture.window.waitIdle());
    }
    // Comes before the comparisons, since a failing one leaves the function at once.
    QDesktopServices::unsetUrlHandler("file");

    QCOMPARE(opened.urls, QList<QUrl>({QUrl(FileUrlText(fixture.files[0]))}));
    // The clicks on the box ticked as the view makes them, and the core holds what the list shows.
    QCOMPARE(fixture.window.state.items.CheckedNumbers().empty(), !fixture.window.checks().at(0));
}

// Ticks row 1 and right-clicks row 2 to tell the two kinds of command apart. Delete takes the
// ticked alpha and leaves delta, charlie, bravo; a move up with row 1 selected then gives charlie,
// delta, bravo.
void ListGesturesTest::theContextMenuOffersTheButtonsAndActsAsThey()
{
    ListWindow fixture;
    QVERIFY(fixture.window.startShown());
    fixture.tick(1);
    QVERIFY(fixture.window.waitIdle());
    // The right button selects the row it presses on, as the left one does.
    QTest::mouseClick(fixture.list().viewport(), Qt::RightButton, {}, fixture.cellCentre(2));
    // A simulated right click sends only press and release, so the event that asks for the menu is
    // sent by hand, with both the viewport and the screen position.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, fixture.cellCentre(2),
                                 fixture.list().viewport()->mapToGlobal(fixture.cellCentre(2)));
    QCoreApplication::sendEvent(fixture.list().viewport(), &rightClick);
    QVERIFY(fixture.window.waitIdle());
    QMenu* menu = fixture.menu();
    QVERIFY(menu != nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        texts << action->text();
    }
    // The expected texts are split at spaces, so this form works only while no menu text contains
    // one.
    QCOMPARE(texts, QString::fromUtf8("名前の変更 削除 開く PCへデータ保存 全選択 全選択解除 上へ移動 下へ移動").split(' '));

    // The ticked item goes, not the right-clicked one.
    menu->findChild<QAction*>("deleteButton")->trigger();
    // Triggering an action from code does not close the menu as a user's click would.
    menu->hide();
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.window.column(0), QStringList({"delta", "charlie", "bravo"}));
    // The hidden menu is deleted a little later. Waiting for that makes sure the next menu found
    // is the new one.
    QTRY_VERIFY(fixture.menu() == nullptr);

    // Shift+F10 opens it from the keyboard; a move acts on the selected row, as its button does.
    QTest::mouseClick(fixture.list().viewport(), Qt::LeftButton, {}, fixture.cellCentre(1));
    QTest::keyClick(&fixture.list(), Qt::Key_F10, Qt::ShiftModifier);
    QVERIFY(fixture.menu() != nullptr);
    fixture.menu()->findChild<QAction*>("moveUpButton")->trigger();
    fixture.menu()->hide();
    QVERIFY(fixture.window.waitIdle());
    QCOMPARE(fixture.window.column(0), QStringList({"charlie", "delta", "bravo"}));
}

// Holds a command open with a promise, presses keys meanwhile, and checks that they have no effect
// either during the command or after it.
void ListGesturesTest::keysAndTheMenuWaitWhileACommandHoldsTheControls()
{
    ListWindow fixture;
    QVERIFY(fixture.window.startShown());
    fixture.tick(1);
    QVERIFY(fixture.window.waitIdle());
    // Row 1 is both ticked and selected, so each key below would leave a trace: Delete would
    // remove alpha, F2 ask for a name, Ctrl+A tick the rest, Space untick row 1, and Shift+F10
    // open the menu.
    fixture.selectRow(1);
    QVERIFY(fixture.window.waitIdle());
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    fixture.window.dialog.commandRunner().RunDisabling([released] { released.wait(); });
    QTRY_VERIFY(!fixture.window.button("deleteButton").isEnabled());

    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Delete, Qt::KeyboardModifiers()}, std::pair{Qt::Key_F2, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_A, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                         std::pair{Qt::Key_Space, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        QTest::keyClick(&fixture.list(), key, modifiers);
    }
    QVERIFY(fixture.menu() == nullptr);
    // Must come before waitIdle, as the command cannot finish until the promise is fulfilled.
    release.set_value();
    QVERIFY(fixture.window.waitIdle());

    QCOMPARE(fixture.window.column(0), QStringList({"delta", "alpha", "charlie", "bravo"}));
    QCOMPARE(fixture.window.checks(), QList<bool>({false, true, false, false}));
    // No name was asked for, so F2 was dropped and not kept for later.
    QCOMPARE(CNewNameDlg::takeAskedNames(), std::vector<std::string>{});
}

void ListGesturesTest::theHeaderShowsTheSortedColumnAndItsDirection()
{
    ListWindow fixture;
    QVERIFY(fixture.window.startShown());
    QHeaderView& header = *fixture.list().horizontalHeader();
    QVERIFY(!header.isSortIndicatorShown());

    const struct {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } clicks[] = {
        {0, Qt::AscendingOrder, {"alpha", "bravo", "charlie", "delta"}},
        {0, Qt::DescendingOrder, {"delta", "charlie", "bravo", "alpha"}},
        // Numbers sort as the texts the list shows: 10 before 2.
        {1, Qt::AscendingOrder, {"delta", "alpha", "bravo", "charlie"}},
    };
    // The clicks build on each other in one window. A second click on column 0 turns the order
    // round, and a click on column 1 starts ascending again.
    for (const auto& click : clicks) {
        QVERIFY(fixture.window.clickHeader(click.column));
        QCOMPARE(fixture.window.column(0), click.names);
        QVERIFY(header.isSortIndicatorShown());
        QCOMPARE(header.sortIndicatorSection(), click.column);
        QCOMPARE(header.sortIndicatorOrder(), click.order);
    }

    // Another folder's items are in the card's order, which no arrow stands for.
    fixture.window.clickNode(fixture.window.tree().topLevelItem(1));
    QVERIFY(fixture.window.waitIdle());
    QVERIFY(!header.isSortIndicatorShown());
}

QTEST_MAIN(ListGesturesTest)
#include "list_gestures_test.moc"
