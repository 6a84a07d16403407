/*
 * Checks the text shown beside a selected item and the decisions around it: what kind of preview a
 * file name calls for, whether it can be played, and whether a preview already shown still fits.
 * Items are built by one helper and combined with a PreviewFacts holding what was learned from the
 * file itself. Expected texts are UTF-8, so CP932 results pass through Utf8 first.
 */
#include "core/cp932.h"
#include "ops/item_texts.h"
#include "window/preview_text.h"

#include <gtest/gtest.h>

namespace {

std::string Utf8(const std::string& cp932)
{
    return Cp932ToUtf8(cp932).value();
}

// Only the file name and size vary. The item name stays "name", unlike the file name, so a test
// expecting "ABC0001.JPG" also proves which of the two is shown.
FolderItem ItemWithFile(const char* fileName, std::uintmax_t size)
{
    return {3, "name", {1000000000, 1000000000}, ItemDataFile(std::filesystem::path("card") / fileName), false, size};
}

TEST(PreviewKindOf, TellsPicturesAndPlayableFilesByTheirExtensionInAnyCase)
{
    const struct {
        const char* file;
        PreviewKind kind;
    } cases[] = {
        {"ABC0001.JPG", PreviewKind::Picture}, {"a.png", PreviewKind::Picture},   {"a.Gif", PreviewKind::Picture},
        {"RING0001.WAV", PreviewKind::Playable}, {"a.mid", PreviewKind::Playable}, {"MOV0001.3GP", PreviewKind::Playable},
        {"a.txt", PreviewKind::Other},           {"noextension", PreviewKind::Other},
    };
    for (const auto& sample : cases) {
        EXPECT_EQ(PreviewKindOf(sample.file), sample.kind) << sample.file;
    }
}

TEST(FormatDuration, MinutesAndSecondsAndHoursFromAnHourOn)
{
    using std::chrono::milliseconds;
    EXPECT_EQ(FormatDuration(milliseconds(0)), "0:00");
    // Part seconds are cut off, not rounded: 3999 ms stays at 3 seconds.
    EXPECT_EQ(FormatDuration(milliseconds(3999)), "0:03");
    EXPECT_EQ(FormatDuration(milliseconds(75'000)), "1:15");
    // 3723 s is 3600 + 2 * 60 + 3; once hours appear, the minutes are padded to two digits.
    EXPECT_EQ(FormatDuration(milliseconds(3'723'000)), "1:02:03");
}

TEST(PreviewText, PictureShowsItsSizeInPixelsThenSizeNameAndDate)
{
    const FolderItem item = ItemWithFile("ABC0001.JPG", 2048);
    PreviewFacts facts;
    facts.pictureSize = {{640, 480}};

    // The date comes from the same formatting helpers, so this pins its place on the last line and
    // not its format.
    EXPECT_EQ(Utf8(PreviewText(item, facts)), "640 × 480 ピクセル\n2 KB\nABC0001.JPG\n"
                                                    + Utf8(FormatListDate(ListTime(item.times))));
}

TEST(PreviewText, SoundShowsItsPlayingTimeOrThatItCannotBePlayed)
{
    const FolderItem item = ItemWithFile("RING0001.MMF", 100);
    PreviewFacts facts;
    facts.duration = std::chrono::seconds(62);
    EXPECT_EQ(Utf8(PreviewText(item, facts)).substr(0, Utf8(PreviewText(item, facts)).find('\n')), "再生時間 1:02");

    // The 62 second duration is still set, so this shows that unplayable wins over a known playing
    // time.
    facts.unplayable = true;
    EXPECT_EQ(Utf8(PreviewText(item, facts)).substr(0, Utf8(PreviewText(item, facts)).find('\n')),
              "この形式は再生できません");
}

TEST(PreviewText, NothingForAnItemWithoutDataFile)
{
    // The second pair of empty braces leaves the data file unset, which alone must give an empty
    // text.
    EXPECT_EQ(PreviewText(FolderItem{1, "gone", {}, {}, false, 0}, PreviewFacts{}), "");
}

} // namespace

namespace {

TEST(CanPlay, OnlyAPlayableDataFileThePlayerDidNotRefuse)
{
    const FolderItem wave = ItemWithFile("RING0001.WAV", 10);
    PreviewFacts refused;
    refused.unplayable = true;
    EXPECT_TRUE(CanPlay(wave, PreviewFacts{}));
    EXPECT_FALSE(CanPlay(wave, refused));
    EXPECT_FALSE(CanPlay(ItemWithFile("ABC0001.JPG", 10), PreviewFacts{}));
    EXPECT_FALSE(CanPlay(FolderItem{1, "gone", {}, {}, false, 0}, PreviewFacts{}));
    EXPECT_FALSE(CanPlay(std::nullopt, PreviewFacts{}));
}

} // namespace

namespace {

TEST(SamePreview, ATickOrANewNameIsTheSamePreviewAnotherFileOrSizeIsNot)
{
    const FolderItem shown = ItemWithFile("RING0001.WAV", 10);
    // The copies each change one side of the rule: tick and name are ignored, while size and data
    // file count.
    FolderItem ticked = shown;
    ticked.checked = true;
    ticked.name = "renamed";
    FolderItem grown = shown;
    grown.size = 11;
    FolderItem other = shown;
    other.dataFile = ItemDataFile("card/RING0002.WAV");

    EXPECT_TRUE(SamePreview(&ticked, shown));
    EXPECT_FALSE(SamePreview(&grown, shown));
    EXPECT_FALSE(SamePreview(&other, shown));
    EXPECT_FALSE(SamePreview(nullptr, shown));
    EXPECT_FALSE(SamePreview(&shown, std::nullopt));
    // No item on either side counts as the same preview; an item on just one side does not.
    EXPECT_TRUE(SamePreview(nullptr, std::nullopt));
}

} // namespace
