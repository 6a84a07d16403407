/*
 * Copies two checked items from the card to a folder on the PC, chosen by an answer set before the
 * click, and compares the files that arrive with the card's data.
 */
#include "app/folder_chooser.h"
#include "two_card_window.h"

class SaveToPcTest : public QObject {
    Q_OBJECT

private slots:
    void theCheckedItemsArriveInTheChosenFolderUnderTheirNames();
};

void SaveToPcTest::theCheckedItemsArriveInTheChosenFolderUnderTheirNames()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    cards.first.WriteDataFile(a, 1);
    cards.first.WriteDataFile(a, 2);
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QAbstractItemModel& model = *window.list().model();
    // Rows 1 and 2 are alpha and charlie, whose numbers are also 1 and 2, matching the data files
    // written above. The copies must carry these item names, not the numbered file names of the
    // card.
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    const TempDir pc;
    FolderChooser::setNextAnswer(pc.path());

    QTest::mouseClick(&window.button("saveToPcButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());

    QCOMPARE(ReadFileBytes(pc.path() / "alpha.png"), std::string("data"));
    QCOMPARE(ReadFileBytes(pc.path() / "charlie.png"), std::string("data"));
}

QTEST_MAIN(SaveToPcTest)
#include "save_to_pc_test.moc"
