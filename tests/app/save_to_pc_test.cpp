/*
 * Saves two checked items to a PC folder through the window's button, with the folder choice and
 * the closing question answered in advance, and checks the files and the question's text.
 */
#include "app/folder_chooser.h"
#include "app/message_box.h"
#include "two_card_window.h"

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class SaveToPcTest : public QObject {
    Q_OBJECT

private slots:
    void theCheckedItemsArriveAndTheWindowAsksToOpenTheirFolder();
};

void SaveToPcTest::theCheckedItemsArriveAndTheWindowAsksToOpenTheirFolder()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    // Items 1 and 2 are alpha and charlie; their data has to exist before the window is built over
    // the cards.
    cards.first.WriteDataFile(a, 1);
    cards.first.WriteDataFile(a, 2);
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    QAbstractItemModel& model = *window.list().model();
    model.setData(model.index(1, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    const TempDir pc;
    // The name alpha.png is already taken, so the copy has to become "alpha (2).png" and leave
    // these bytes alone.
    const std::filesystem::path mine = pc.WriteFile("alpha.png", "mine");
    FolderChooser::setNextAnswer(pc.path());
    // Answering No keeps the test from opening the folder.
    MessageBox::setNextAnswer(QMessageBox::No);

    QTest::mouseClick(&window.button("saveToPcButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());

    QCOMPARE(ReadFileBytes(mine), std::string("mine"));
    QCOMPARE(ReadFileBytes(pc.path() / "alpha (2).png"), std::string("data"));
    QCOMPARE(ReadFileBytes(pc.path() / "charlie.png"), std::string("data"));
    QCOMPARE(MessageBox::lastText(), Utf8("2個のファイルを") + QString::fromStdString(pc.path().string())
                                         + Utf8("に保存しました。フォルダを開きますか？"));
}

QTEST_MAIN(SaveToPcTest)
#include "save_to_pc_test.moc"
