/*
 * Checks that shuffleButton puts the dates in ascending order and that the move buttons shift the
 * selected item by one row and back.
 */
#include "two_card_window.h"

class DisplayOrderTest : public QObject {
    Q_OBJECT

private slots:
    void theButtonsShuffleAndMoveTheItemsOfTheCard();
};

void DisplayOrderTest::theButtonsShuffleAndMoveTheItemsOfTheCard()
{
    TwoCardSetup cards;
    for (int number : {0, 1, 2, 10}) {
        cards.first.WriteDataFile(cards.first.Folder("A"), number);
    }
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    const QStringList datesBefore = window.column(2);

    QTest::mouseClick(&window.button("shuffleButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    const QStringList shuffled = window.column(2);
    // Had the dates been in order from the start, the comparison with the sorted copy would prove
    // nothing.
    QVERIFY(shuffled != datesBefore);
    QStringList sorted = shuffled;
    sorted.sort();
    QCOMPARE(shuffled, sorted);

    const QStringList names = window.column(0);
    window.list().selectRow(3);
    QTest::mouseClick(&window.button("moveUpButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({names[0], names[1], names[3], names[2]}));
    // The names changed places but the dates did not, so a date belongs to a row's place.
    QCOMPARE(window.column(2), shuffled);
    // The selection follows the item from row 3 to 2, so moving down acts on the same item.
    QCOMPARE(window.list().selectionModel()->selectedRows().front().row(), 2);

    QTest::mouseClick(&window.button("moveDownButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), names);
}

QTEST_MAIN(DisplayOrderTest)
#include "display_order_test.moc"
