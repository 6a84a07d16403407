/*
 * Checks one button in two roles: on an ordinary folder it opens the data files of the checked
 * items, on the list of user folders it makes a new folder. A URL handler collects what would have
 * been opened, so no outside program starts, and the new folder's name is queued for the dialog
 * before the click.
 */
#include "app/new_name_dialog.h"
#include "two_card_window.h"

#include <QDesktopServices>
#include <QUrl>

// Takes the desktop's open requests for files in place of the desktop.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

class OpenItemsTest : public QObject {
    Q_OBJECT

private slots:
    void openButtonOpensTheCheckedItemsAndOnTheUserFolderListMakesAFolder();
};

void OpenItemsTest::openButtonOpensTheCheckedItemsAndOnTheUserFolderListMakesAFolder()
{
    TwoCardSetup cards;
    const CFolderDef a = cards.first.Folder("A");
    const std::filesystem::path bravo = cards.first.WriteDataFile(a, 10);
    TwoCardWindow window(cards);
    QVERIFY(window.startShown());
    OpenedUrls opened;
    QDesktopServices::setUrlHandler("file", &opened, "open");
    QAbstractItemModel& model = *window.list().model();
    // Rows count positions in the list, not item numbers: row 3 is bravo, number 10, the item
    // given a data file above.
    model.setData(model.index(3, 0), Qt::Checked, Qt::CheckStateRole);

    QTest::mouseClick(&window.button("openButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(opened.urls, QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString(bravo.string()))}));

    window.clickNode(window.tree().topLevelItem(2));
    QVERIFY(window.waitIdle());
    QCOMPARE(window.button("openButton").text(), QString::fromUtf8("フォルダ作成"));
    CNewNameDlg::queueAnswer(std::string("Music"));
    QTest::mouseClick(&window.button("openButton"), Qt::LeftButton);
    QVERIFY(window.waitIdle());
    QCOMPARE(window.column(0), QStringList({"Trip", "Work", "Music"}));
    QCOMPARE(window.column(1), QStringList({"0", "5", "1"}));
    const std::string userFolders = Utf8ToCp932("ﾕｰｻﾞｰﾌｫﾙﾀﾞ").value();
    // Trip and Work hold numbers 0 and 5, so Music gets 1, the lowest free number, and its
    // directory must exist under it.
    QVERIFY(std::filesystem::is_directory(cards.first.Folder(userFolders, 1).GetFolderPath()));
}

QTEST_MAIN(OpenItemsTest)
#include "open_items_test.moc"
