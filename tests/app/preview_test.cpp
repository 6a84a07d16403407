/*
 * Checks the preview pane, the size column and the row thumbnails through the whole window, over a
 * folder whose items have a playable sound, an undecodable one, a damaged picture and no file. The
 * files are written before startShown, and a test that swaps one does so before that call too.
 * Selecting a row waits until the window is idle, but what is decoded from a file may arrive
 * later, so playing times, picture sizes and thumbnails are polled with QTRY_VERIFY.
 */
#include "app/preview_pane.h"
#include "two_card_window.h"
#include "demo_media.h"
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"
#include "scoped_environment.h"
#include "temp_dir.h"
#include "test_pictures.h"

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
        // The temporary stream is closed at the end of the statement, so the bytes are on disk
        // before the next step. File names carry the item's number, not its row.
        std::ofstream(a.GetFolderPath() / "A0000.wav", std::ios::binary) << EncodeWavTone({{440, 2000}});
        std::ofstream(a.GetFolderPath() / "A0001.mmf", std::ios::binary) << "MMMD not really a sound";
        std::ofstream(a.GetFolderPath() / "A0002.png", std::ios::binary) << std::string(3000, 'x');
    }
    // Takes the row in the list: bravo is item 10 but row 3. It clicks column 1, away from the
    // check mark in column 0, and returns whether the window came to rest, which callers have to
    // verify.
    bool select(int row)
    {
        QTableView& list = window.list();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 1)).center());
        return window.waitIdle();
    }
    PreviewPane& preview() { return window.dialog.preview(); }
    void writeFile(const char* name, const std::string& bytes)
    {
        // Truncates, so it replaces a file the constructor wrote under the same name.
        std::ofstream(a.GetFolderPath() / name, std::ios::binary | std::ios::trunc) << bytes;
    }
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
    void aPictureShowsAtAReadableSizeWithItsWidthAndHeight();
    void theRowsInViewGetThumbnailsKeptInTheCacheAndADamagedOneNone();
};

void PreviewTest::sizeColumnShowsKilobytesAndSortsByBytes()
{
    PreviewWindow fixture;
    TwoCardWindow& window = fixture.window;
    QVERIFY(window.startShown());
    const int size = 3;
    QCOMPARE(window.list().model()->headerData(size, Qt::Horizontal).toString(), Utf8("サイズ"));
    // Alpha's 23 bytes show as 1 KB instead of 0, charlie's 3000 as 3 KB, and a missing file gives
    // an empty cell.
    QCOMPARE(window.column(size), (QStringList{"16 KB", "1 KB", "3 KB", ""}));

    QVERIFY(window.clickHeader(size));
    // Sorted as text, "16 KB" would come before "3 KB" and put delta ahead of charlie. By bytes,
    // the item without a file comes first and the WAV last.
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
    // Playing starts and stops some time after the click, so both states are polled.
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
    // The file is no real PNG, so no line with width and height precedes the size, the name and
    // the date.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QString("3 KB"));
    QCOMPARE(lines[1], QString("A0002.png"));
    // The date depends on when the test ran, so only its presence is checked.
    QVERIFY(!lines[2].isEmpty());
    QVERIFY(!fixture.window.button("playButton").isEnabled());

    // Row 3 has no data file, so the previous item's text has to disappear.
    QVERIFY(fixture.select(3));
    QCOMPARE(fixture.text(), QString());
}

void PreviewTest::aPictureShowsAtAReadableSizeWithItsWidthAndHeight()
{
    PreviewWindow fixture;
    // Replaces the undecodable bytes with a real 4:3 picture before the window starts.
    fixture.writeFile("A0002.png", BytesText(EncodePng(PatternImage({640, 480}))));
    QVERIFY(fixture.window.startShown());
    QVERIFY(fixture.select(2));

    QTRY_VERIFY(fixture.preview().Facts().pictureSize.has_value());
    QCOMPARE(fixture.text().split('\n').front(), Utf8("640 × 480 ピクセル"));
    const QPixmap shown = fixture.window.child<QLabel>("previewPicture").pixmap();
    const QSize box = fixture.preview().PictureBox();
    // Fitted to the pane with the picture's proportions: as wide as the pane, or as tall.
    QVERIFY(shown.width() == box.width() || shown.height() == box.height());
    QVERIFY(shown.width() >= 100);
    // Rounded to whole pixels.
    QVERIFY(qAbs(shown.width() * 3 - shown.height() * 4) <= 4);
}

void PreviewTest::theRowsInViewGetThumbnailsKeptInTheCacheAndADamagedOneNone()
{
    const TempDir cache;
    // Set before the window is built so that its thumbnails go to this folder. Both objects are
    // declared first and so outlive the window.
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.path().string());
    PreviewWindow fixture;
    // Without the sounds, items 0 and 1 have just the pictures written next as their data files.
    std::filesystem::remove(fixture.a.GetFolderPath() / "A0000.wav");
    std::filesystem::remove(fixture.a.GetFolderPath() / "A0001.mmf");
    fixture.writeFile("A0000.png", BytesText(EncodePng(PatternImage({300, 200}))));
    fixture.writeFile("A0001.png", BytesText(EncodePng(PatternImage({20, 40}))));
    QVERIFY(fixture.window.startShown());
    const QAbstractItemModel& model = *fixture.window.list().model();

    // delta and alpha get thumbnails; charlie's PNG is damaged and bravo has no file.
    QTRY_VERIFY(!model.index(0, 0).data(Qt::DecorationRole).isNull());
    QTRY_VERIFY(!model.index(1, 0).data(Qt::DecorationRole).isNull());
    const QPixmap thumbnail = model.index(0, 0).data(Qt::DecorationRole).value<QPixmap>();
    QCOMPARE(thumbnail.width(), fixture.window.list().iconSize().width());
    // The 300 × 200 picture fills the icon's width, so height × 3 should equal width × 2; one
    // pixel of rounding in the height makes a difference of 3.
    QVERIFY(qAbs(thumbnail.height() * 3 - thumbnail.width() * 2) <= 3);
    QVERIFY(model.index(2, 0).data(Qt::DecorationRole).isNull());
    QVERIFY(model.index(3, 0).data(Qt::DecorationRole).isNull());

    // A second cache object over the same folder works out the path, which also checks that the
    // window keeps its thumbnails in that place.
    const ThumbnailCache shared(cache.path() / "thumbnails");
    const std::filesystem::path kept = shared.CacheFileFor({fixture.a.GetFolderPath() / "A0000.png", ThumbnailSize::Normal});
    QTRY_VERIFY(std::filesystem::exists(kept));
}

QTEST_MAIN(PreviewTest)
#include "preview_test.moc"
