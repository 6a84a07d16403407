#include "app/preview_pane.h"
#include "two_card_window.h"
#include "demo_media.h"

#include <QLabel>

#include <fstream>

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Folder A's delta (0) with a two-second WAV, alpha (1) a sound no player decodes,
// charlie (2) of 3000 bytes and bravo (10) without a data file.
struct PreviewWindow : FolderAWindow {
    PreviewWindow()
        : FolderAWindow({})
    {
        std::ofstream(a.GetFolderPath() / "A0000.wav", std::ios::binary) << EncodeWavTone({{440, 2000}});
        std::ofstream(a.GetFolderPath() / "A0001.mmf", std::ios::binary) << "MMMD not really a sound";
        std::ofstream(a.GetFolderPath() / "A0002.png", std::ios::binary) << std::string(3000, 'x');
    }
    bool select(int row)
    {
        QTableView& list = window.list();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 1)).center());
        return window.waitIdle();
    }
    PreviewPane& preview() { return window.dialog.preview(); }
    QString text() { return window.child<QLabel>("previewText").text(); }
};

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT
private slots:
    void sizeColumnShowsKilobytesAndSortsByBytes();
    void aWaveShowsItsPlayingTimeAndPlaysUntilStopped();
    void aSoundNoPlayerDecodesSaysSo();
    void theSelectedItemsSizeFileNameAndDateShow();
};

void PreviewTest::sizeColumnShowsKilobytesAndSortsByBytes()
{
    PreviewWindow fixture;
    TwoCardWindow& window = fixture.window;
    QVERIFY(window.startShown());
    const int size = 3;
    QCOMPARE(window.list().model()->headerData(size, Qt::Horizontal).toString(), Utf8("サイズ"));
    QCOMPARE(window.column(size), (QStringList{"16 KB", "1 KB", "3 KB", ""}));

    QVERIFY(window.clickHeader(size));
    QCOMPARE(window.column(0), (QStringList{"bravo", "alpha", "charlie", "delta"}));
    QVERIFY(window.clickHeader(size));
    QCOMPARE(window.column(0), (QStringList{"delta", "charlie", "alpha", "bravo"}));
}

void PreviewTest::aWaveShowsItsPlayingTimeAndPlaysUntilStopped()
{
    PreviewWindow fixture;
    QVERIFY(fixture.window.startShown());
    QVERIFY(fixture.select(0));

    QTRY_VERIFY(fixture.preview().Facts().duration.has_value());
    QCOMPARE(fixture.text().split('\n').front(), Utf8("再生時間 0:02"));
    QPushButton& play = fixture.window.button("playButton");
    QVERIFY(play.isEnabled());
    QTest::mouseClick(&play, Qt::LeftButton);
    QTRY_VERIFY(fixture.preview().IsPlaying());
    QTest::mouseClick(&fixture.window.button("stopButton"), Qt::LeftButton);
    QTRY_VERIFY(!fixture.preview().IsPlaying());
}

void PreviewTest::aSoundNoPlayerDecodesSaysSo()
{
    PreviewWindow fixture;
    QVERIFY(fixture.window.startShown());
    QVERIFY(fixture.select(1));

    QTRY_VERIFY(fixture.preview().Facts().unplayable);
    QCOMPARE(fixture.text().split('\n').front(), Utf8("この形式は再生できません"));
    QVERIFY(!fixture.window.button("playButton").isEnabled());
    QVERIFY(!fixture.window.button("stopButton").isEnabled());
}

void PreviewTest::theSelectedItemsSizeFileNameAndDateShow()
{
    PreviewWindow fixture;
    QVERIFY(fixture.window.startShown());
    QVERIFY(fixture.select(2));

    const QStringList lines = fixture.text().split('\n');
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("3 KB"));
    QCOMPARE(lines[1], QString("A0002.png"));
    QVERIFY(!lines[2].isEmpty());
    QVERIFY(!fixture.window.button("playButton").isEnabled());

    QVERIFY(fixture.select(3));
    QCOMPARE(fixture.text(), QString());
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
