/*
 * Checks that the card box shows a short volume name while its entries keep the whole path. The
 * first test fills a box directly and reads the style option it would draw from; the second picks
 * each card in a two-card window and compares the shown text, the list entry and the tooltip.
 */
#include "app/card_combo_box.h"
#include "app/qt_text.h"
#include "two_card_window.h"

#include <QHelpEvent>
#include <QStyleOptionComboBox>

class CardComboTest : public QObject {
    Q_OBJECT

private slots:
    void theClosedBoxDrawsTheVolumeName();
    void theDriveListShowsEachCardByItsVolumeAndTellsItsWholePath();
};

namespace {

// Reads what the box hands the style to draw while closed.
struct DrawnCardComboBox : CardComboBox {
    QString drawnText() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return option.currentText;
    }
};

QString ToolTipOf(QComboBox& box)
{
    // Sends the event a resting mouse would cause before reading the tooltip, so a text set only
    // while handling that event is seen too.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), box.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&box, &help);
    return box.toolTip();
}

} // namespace

void CardComboTest::theClosedBoxDrawsTheVolumeName()
{
    DrawnCardComboBox box;
    box.addCardRoot(QStringLiteral("/media/user/CARD"), QStringLiteral("CARD"));

    QCOMPARE(box.drawnText(), QStringLiteral("CARD"));
    QCOMPARE(box.currentText(), QStringLiteral("/media/user/CARD"));
}

void CardComboTest::theDriveListShowsEachCardByItsVolumeAndTellsItsWholePath()
{
    TwoCardSetup cards;
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    auto* drives = qobject_cast<CardComboBox*>(&window.child<QComboBox>("driveList"));
    QVERIFY(drives != nullptr);

    for (FixtureCard* card : {&cards.first, &cards.second}) {
        const QString whole = QtPath(card->root());
        // findText compares with the entry's own text, so the whole path finds it where the volume
        // name would not.
        drives->setCurrentIndex(drives->findText(whole));
        QVERIFY(window.waitIdle());

        QCOMPARE(drives->shownText(), QtPath(card->root().filename()));
        QCOMPARE(drives->view()->model()->index(drives->currentIndex(), 0).data().toString(), whole);
        QCOMPARE(ToolTipOf(*drives), whole);
    }
}

QTEST_MAIN(CardComboTest)
#include "card_combo_test.moc"
