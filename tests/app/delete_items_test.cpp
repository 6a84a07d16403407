/*
 * Ticks one item in a window over two fixture cards, presses the delete button and later the
 * initialise button, and checks the list and the card's files after each. The window does its work
 * in the background, so waitIdle has to stand between a click and the check of its result.
 */
#include "two_card_window.h"

class DeleteItemsTest : public QObject {
    Q_OBJECT

private slots:
    void deleteRemovesTheCheckedItemsAndInitialisingEmptiesTheFolder();
};

void DeleteItemsTest::deleteRemovesTheCheckedItemsAndInitialisingEmptiesTheFolder()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    for (int number : {0, 1, 2, 10}) {
        cards.first.WriteDataFile(a, number);
    }
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QAbstractItemModel& model = *window.list().model();
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);

    QTest::mouseClick(&window.button("deleteButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    // Row 1 held number 1, so its row and its data file both go, and the other three keep their
    // order.
    QCOMPARE(window.column(0), QStringList({"delta", "charlie", "bravo"}));
    QVERIFY(!std::filesystem::exists(a.GetDataFilePath("png", 1)));

    // Leaving the folder writes the remaining rows; coming back reads them.
    window.clickNode(window.tree().topLevelItem(1));
    QVERIFY(window.waitIdle());
    window.clickNode(window.tree().topLevelItem(0));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"delta", "charlie", "bravo"}));

    QTest::mouseClick(&window.button("initFolderButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.list().model()->rowCount(), 0);
    QVERIFY(std::filesystem::is_empty(a.GetFolderPath()));
}

QTEST_MAIN(DeleteItemsTest)
#include "delete_items_test.moc"
