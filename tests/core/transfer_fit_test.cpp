/*
 * Drops files on a card folder whose phone limits the tests set by hand, and checks that a picture
 * too large for the phone arrives as a smaller copy encoded anew, while what cannot be fitted is
 * refused with a reason. The tests share one path: SetFolder puts a definition with limits into
 * the state, files are written to a PC folder, Drop runs the transfer, and then the card's bytes,
 * the outcome and the recorded progress are compared. OpenFolder has to come before SetFolder,
 * which builds on the definition the state then holds. Fitted copies pass through a temporary
 * folder that the fixture points the environment at.
 */
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "fake_interaction.h"
#include "fixture_card.h"
#include "fixture_state.h"
#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "image/png_encode.h"
#include "log_capture.h"
#include "outcome_subjects.h"
#include "ops/app_state.h"
#include "ops/folder_tree.h"
#include "ops/transfer.h"
#include "scoped_environment.h"
#include "temp_dir.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The limit is inclusive: a text of exactly 60000 bytes is taken below, one of 60001 is refused.
constexpr std::uint64_t kMaxBytes = 60000;
const PhoneLimits kPhone{PhoneLimits::Box{240, 320}, kMaxBytes};

// The size is the only input, so tests that need pictures the duplicate check tells apart ask for
// different sizes.
std::string Jpeg(Size size)
{
    return BytesText(EncodeJpeg(PatternImage(size), 95));
}

std::string Png(Size size)
{
    return BytesText(EncodePng(PatternImage(size)));
}

// The span only views the string, which must outlive the call. Bytes without a readable header
// give an empty optional.
std::optional<ImageHeader> HeaderOf(const std::string& bytes)
{
    return ReadImageHeader(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// The box may be used either way up: 320x240 passes by the second half, while 300x300 fails both,
// being wider than 240 and higher than 240. The numbers repeat those of kPhone and have to change
// with them.
bool FitsThePhonesBox(Size size)
{
    return (size.width <= 240 && size.height <= 320) || (size.width <= 320 && size.height <= 240);
}

std::string Cp932(const fs::path& path)
{
    return NativePathToCp932Lossy(path);
}

// Folder B of the fixture card (jpg files as B%04d.jpg), with the phone limits
// a model may give it, and a PC folder to drop files from. The fitted copies
// go to a temporary folder of the test's own, which must be empty again once
// a transfer has ended.
struct TransferFitTest : ::testing::Test {
    // Members are built in this order and destroyed in reverse, so the log is captured while the
    // constructor opens the folder too.
    LogCapture log;
    FixtureCard card;
    TempDir pc;
    TempDir temporary{"quillfern-fit-temp-"};
#ifdef _WIN32
    // Its value is the path of the member above, so it must stay declared after it.
    ScopedEnvironment temporaryFolder{"TMP", PathToUtf8(temporary.path())};
#else
    ScopedEnvironment temporaryFolder{"TMPDIR", PathToUtf8(temporary.path())};
#endif
    FakeInteraction ui;
    AppState state;
    CardSpace space;
    TransferOptions options;
    Outcome outcome;

    TransferFitTest()
    {
        ShowFixtureCard(state, card);
        BuildFolderTree(state);
        OpenFolder(state, ui, "B");
    }

    // u8string gives char8_t, which does not convert to std::string, so the bytes are copied one
    // by one.
    static std::string PathToUtf8(const fs::path& path)
    {
        const std::u8string text = path.u8string();
        return std::string(text.begin(), text.end());
    }

    // The open folder as a model with these limits and extensions would give it.
    void SetFolder(const PhoneLimits& limits, const std::map<std::string, std::string>& moreExtensions = {})
    {
        // The definition is copied, changed and then put in place as a whole, so another holder of
        // the old pointer keeps what it had.
        auto folder = std::make_shared<CFolderDef>(*state.folderDef);
        folder->m_phoneLimits = limits;
        // insert adds only the extensions the table lacks; a pattern already there stays. A test
        // that wants another pattern for the same extension must open the folder again first.
        folder->m_extensionTable.insert(moreExtensions.begin(), moreExtensions.end());
        state.folderDef = folder;
    }

    void Drop(const std::vector<fs::path>& paths)
    {
        // The outcome of an earlier drop is replaced. The callback reports the space as it stands
        // when asked, for whatever path, and the empty second member leaves the MGR writes
        // unfiltered.
        outcome = TransferFiles(state, ui, paths, options, TransferVolume{[this](const fs::path&) { return space; }, {}});
    }

    fs::path CardFile(const std::string& extension, int number) const
    {
        // Asks the definition in the state, so extensions added by SetFolder are known here.
        return state.folderDef->GetDataFilePath(extension, number);
    }

    std::vector<fs::path> CardDataFiles() const
    {
        std::vector<fs::path> names;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code noFolderYet;
        for (const auto& entry : fs::directory_iterator(state.folderDef->GetFolderPath(), noFolderYet)) {
            if (entry.path().extension() != ".MGR") {
                names.push_back(entry.path().filename());
            }
        }
        // A directory is listed in no particular order, so the names are sorted to be comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    bool TemporaryFolderEmpty() const { return fs::is_empty(temporary.path()); }

    std::vector<std::string> Subjects(ItemStatus status) const { return OutcomeSubjects(outcome, status); }

    // Gives the reason of the first item for this source that did not arrive. A source that
    // arrived, or that the outcome does not name, gives nullopt, which equals no expected text.
    std::optional<std::string> ReasonFor(const fs::path& source) const
    {
        for (const ItemResult& item : outcome.items) {
            if (item.subject == Cp932(source) && item.status != ItemStatus::Done) {
                return item.reason;
            }
        }
        return std::nullopt;
    }
};

// The format follows the data file's extension, not that of the dropped file.
TEST_F(TransferFitTest, APictureLargerThanThePhoneGoesInTheFormatOfItsDataFileWithinTheBoxAndTheBytes)
{
    struct Case {
        const char* file;
        std::string bytes;
        const char* dataExtension;
        ImageFormat cardFormat;
    };
    const Case cases[] = {
        {"photo.jpg", Jpeg({800, 600}), "jpg", ImageFormat::Jpeg},
        {"drawing.png", Png({450, 600}), "png", ImageFormat::Png},
        // A folder that keeps PNGs as .jpg files gets a JPEG.
        {"shot.png", Png({500, 400}), "jpg", ImageFormat::Jpeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Brings back the fixture's own definition. Without it the png pattern of the first case,
        // B%04d.jpg, would survive the insert in SetFolder and drawing.png would come out as a
        // JPEG.
        OpenFolder(state, ui, "B");
        SetFolder(kPhone, {{"png", std::string("B%04d.") + c.dataExtension}});
        // The items of earlier cases stay on the card without gaps, so their count is the next
        // free number: 0, 1, then 2. It has to be read before the drop.
        const int number = static_cast<int>(state.items.Size());
        const fs::path source = pc.WriteFile(c.file, c.bytes);

        Drop({source});

        EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(source)}));
        // Looked up by the extension of the dropped file, as the transfer does: for shot.png the
        // key png with the pattern B%04d.jpg and number 2 leads to B0002.jpg.
        const std::string onCard = ReadFileBytes(CardFile(fs::path(c.file).extension().string().substr(1), number));
        const std::optional<ImageHeader> header = HeaderOf(onCard);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->format, c.cardFormat);
        EXPECT_TRUE(FitsThePhonesBox(header->size)) << header->size.width << "x" << header->size.height;
        EXPECT_LE(onCard.size(), kMaxBytes);
        EXPECT_TRUE(ReadFileBytes(source) == c.bytes) << "the PC file stays as it was";
        const std::optional<ImageHeader> before = HeaderOf(c.bytes);
        // Sizes are taken from the files themselves, so the expected line holds whatever size the
        // encoder reaches.
        const std::string line = boost::str(boost::format(Text(SystemText::FittedFileLine)) % Cp932(source) %
                                            before->size.width % before->size.height % c.bytes.size() %
                                            header->size.width % header->size.height % onCard.size());
        EXPECT_EQ(outcome.messages, (std::vector<std::string>{Text(SystemText::FittedFilesHeader) + "\n" + line}));
        EXPECT_EQ(ui.progressTitles.front(), Text(SystemText::FitProgressTitle));
        EXPECT_TRUE(TemporaryFolderEmpty());
        // The fake adds up titles over the drops, and front() would otherwise show the first
        // case's title again.
        ui.progressTitles.clear();
    }
}

// The copy follows a link the user keeps on the PC; so must the fitting.
TEST_F(TransferFitTest, APictureDroppedAsALinkOnThePcIsFittedFromWhatItPointsTo)
{
    SetFolder(kPhone);
    const int number = static_cast<int>(state.items.Size());
    const fs::path photo = pc.WriteFile("photo.jpg", Jpeg({800, 600}));
    const fs::path link = pc.path() / "link.jpg";
    std::error_code error;
    fs::create_symlink(photo, link, error);
    // Creating a link may need rights or a file system that the test run does not have.
    if (error) {
        GTEST_SKIP() << "this folder takes no symbolic links: " << error.message();
    }

    Drop({link});

    // The outcome names the link the user dropped, not the photo behind it.
    EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(link)}));
    const std::optional<ImageHeader> header = HeaderOf(ReadFileBytes(CardFile("jpg", number)));
    ASSERT_TRUE(header);
    EXPECT_TRUE(FitsThePhonesBox(header->size)) << header->size.width << "x" << header->size.height;
}

TEST_F(TransferFitTest, WhatThePhoneCannotTakeIsRefusedWithItsReasonAndNothingOfItReachesTheCard)
{
    // The folder takes png and txt besides jpg, so each refusal below comes from the content or
    // the size, not from the extension.
    SetFolder(kPhone, {{"png", "B%04d.png"}, {"txt", "B%04d.txt"}});
    // The fill below overwrites bytes 100 to 399, so the picture has to encode to at least 400
    // bytes.
    std::string damaged = Png({400, 300});
    // The pixel data's bytes, and with them its checksums, go wrong past the header.
    std::fill(damaged.begin() + 100, damaged.begin() + 400, '\x55');
    struct Case {
        const char* file;
        std::string bytes;
        std::string reason;
    };
    // The second file claims 100000x100000, ten thousand million pixels, and is refused for its
    // size, not as damaged. The text is one byte over the limit and, not being a picture, has no
    // smaller form.
    const Case cases[] = {
        {"damaged.png", damaged, Text(SystemText::FitDamaged)},
        {"bomb.png", BytesText(PngClaiming({100000, 100000})), Text(SystemText::FitTooLarge)},
        {"not-a-picture.jpg", "these bytes are text", Text(SystemText::FitNotAPicture)},
        {"long.txt", std::string(kMaxBytes + 1, 't'),
         boost::str(boost::format(Text(SystemText::FileTooLargeForPhone)) % kMaxBytes)},
    };
    std::vector<fs::path> sources;
    for (const Case& c : cases) {
        sources.push_back(pc.WriteFile(c.file, c.bytes));
    }
    // Exactly at the limit, and last in the drop, so it also shows that the refusals before it do
    // not stop the transfer.
    const fs::path fits = pc.WriteFile("short.txt", std::string(kMaxBytes, 's'));
    sources.push_back(fits);

    Drop(sources);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ReasonFor(sources[i]), cases[i].reason) << cases[i].file;
        EXPECT_TRUE(ReadFileBytes(sources[i]) == cases[i].bytes) << cases[i].file;
    }
    EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(fits)}));
    // The refused files use up no number: the fifth file still becomes item 0.
    EXPECT_EQ(CardDataFiles(), (std::vector<fs::path>{"B0000.txt"}));
    EXPECT_TRUE(ReadFileBytes(CardFile("txt", 0)) == std::string(kMaxBytes, 's'));
    // One refused file is enough for this, even though another arrived.
    EXPECT_TRUE(outcome.Failed());
    EXPECT_TRUE(TemporaryFolderEmpty());
}

// Where the model says nothing, or fitting is off, the card gets each file's very bytes.
TEST_F(TransferFitTest, WithoutLimitsOrWithFittingOffFilesArriveByteForByte)
{
    struct Case {
        const char* what;
        PhoneLimits limits;
        bool fit;
        Size pictureSize; // pictures of each case of their own, which no duplicate check takes for the other's
    };
    const Case cases[] = {{"a model without the keys", {}, true, {600, 450}},
                          {"fitting off", kPhone, false, {450, 600}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opening the folder again drops the limits and patterns the case before put in.
        OpenFolder(state, ui, "B");
        SetFolder(c.limits, {{"png", "B%04d.png"}, {"txt", "B%04d.txt"}});
        options.fitPictures = c.fit;
        const int first = static_cast<int>(state.items.Size());
        const std::string jpeg = Jpeg(c.pictureSize);
        const std::string png = Png(c.pictureSize);
        // Twice the limit, 120000 bytes, which would be refused if the limits applied. The letter
        // differs per case to keep the second text from being a duplicate.
        const std::string text(kMaxBytes * 2, c.fit ? 'f' : 'n');
        const fs::path sources[] = {pc.WriteFile(std::string(c.what) + ".jpg", jpeg),
                                    pc.WriteFile(std::string(c.what) + ".png", png),
                                    pc.WriteFile(std::string(c.what) + ".txt", text)};

        Drop({sources[0], sources[1], sources[2]});

        // Numbers follow the order of the drop: 0 to 2 in the first case, 3 to 5 in the second.
        EXPECT_TRUE(ReadFileBytes(CardFile("jpg", first)) == jpeg);
        EXPECT_TRUE(ReadFileBytes(CardFile("png", first + 1)) == png);
        EXPECT_TRUE(ReadFileBytes(CardFile("txt", first + 2)) == text);
        EXPECT_TRUE(outcome.messages.empty());
        EXPECT_FALSE(outcome.Failed());
        // Counted rather than compared as a list, because the titles of the plain copy are
        // recorded too.
        EXPECT_EQ(std::count(ui.progressTitles.begin(), ui.progressTitles.end(), Text(SystemText::FitProgressTitle)), 0);
    }
}

// The rewrite keeps working on the PC file, backup and all; the fitted copy
// is a picture encoded anew, which a blind replace would only break.
TEST_F(TransferFitTest, TheRewriteChangesThePcFileAndLeavesTheFittedCopyWhole)
{
    SetFolder(kPhone);
    const std::string original = Jpeg({800, 600});
    // The marker must be there, or replace below would throw for a position of npos.
    ASSERT_NE(original.find("JFIF"), std::string::npos);
    std::string rewritten = original;
    rewritten.replace(rewritten.find("JFIF"), 4, "JFXX");
    const fs::path source = pc.WriteFile("photo.jpg", original);
    options.rewrite = {true, true, "JFIF", "JFXX"};

    Drop({source});

    EXPECT_TRUE(ReadFileBytes(source) == rewritten);
    EXPECT_TRUE(ReadFileBytes(source.string() + ".000") == original);
    // Decodes the whole picture rather than its header alone, so damage behind the header would
    // show as well.
    const DecodeResult onCard = DecodeImageFile(CardFile("jpg", 0), {});
    ASSERT_TRUE(onCard.decoded);
    EXPECT_EQ(onCard.decoded->header.format, ImageFormat::Jpeg);
    EXPECT_TRUE(FitsThePhonesBox(onCard.decoded->header.size));
}

// What a duplicate repeats is the fitted copy: the same photo dropped again,
// under any name, is not fitted onto the card a second time.
TEST_F(TransferFitTest, APhotoWhoseFittedCopyIsOnTheCardAlreadyIsSkipped)
{
    SetFolder(kPhone);
    const std::string photo = Jpeg({800, 600});
    const fs::path first = pc.WriteFile("first.jpg", photo);
    Drop({first});
    // The drop below proves nothing about duplicates unless this first copy arrived.
    ASSERT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(first)}));
    const fs::path again = pc.WriteFile("again.jpg", photo);
    const fs::path twice = pc.WriteFile("twice.jpg", photo);

    // Both files are compared with what the card held before, so both name item 0000 rather than
    // one naming the other.
    Drop({again, twice});

    const std::string repeated = boost::str(boost::format(Text(SystemText::SameAsItem)) % "0000" % "first");
    EXPECT_EQ(ReasonFor(again), repeated);
    EXPECT_EQ(ReasonFor(twice), repeated);
    EXPECT_EQ(state.items.Numbers(), (std::vector<int>{0}));
    EXPECT_EQ(CardDataFiles(), (std::vector<fs::path>{"B0000.jpg"}));
    EXPECT_TRUE(TemporaryFolderEmpty());
}

// A card too small for the photos takes their fitted copies.
TEST_F(TransferFitTest, TheRoomCheckCountsTheFittedSizes)
{
    SetFolder(kPhone);
    // The two shapes differ, so the second photo is no duplicate of the first.
    const fs::path a = pc.WriteFile("a.jpg", Jpeg({1400, 1050}));
    const fs::path b = pc.WriteFile("b.jpg", Jpeg({1050, 1400}));
    // Two copies of at most 60000 bytes take at most 118 clusters of 512 each, 120832 bytes
    // together, which leaves ample room for the MGR file.
    space = {400000, 512};
    // Makes sure the originals would not fit, so that only a check on the fitted sizes can let the
    // drop through.
    ASSERT_GT(fs::file_size(a) + fs::file_size(b), *space.freeBytes);

    Drop({a, b});

    EXPECT_FALSE(outcome.refused);
    EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(a), Cp932(b)}));
    EXPECT_LE(fs::file_size(CardFile("jpg", 0)) + fs::file_size(CardFile("jpg", 1)), 2 * kMaxBytes);
}

// Once the user cancels, no later picture is fitted or copied, and each is
// named; what was fitted before goes on to the card, under a progress of its own.
TEST_F(TransferFitTest, ACancelDuringTheFittingCopiesNothingOfTheRest)
{
    SetFolder(kPhone);
    const fs::path a = pc.WriteFile("a.jpg", Jpeg({600, 450}));
    const fs::path b = pc.WriteFile("b.jpg", Jpeg({450, 600}));
    const fs::path c = pc.WriteFile("c.jpg", Jpeg({500, 500}));
    // This recorder lets a be fitted and cancels before b is started, as startedFiles shows below.
    const auto fitting = std::make_shared<RecordingCopyProgress>(1);
    // Swaps in a fresh recorder while a is being fitted, so the copy that follows is not cancelled
    // as well. The local pointer keeps the first recorder alive while its own callback runs.
    fitting->onFileStarted = [this](std::size_t) { ui.copyProgress = std::make_shared<RecordingCopyProgress>(); };
    ui.copyProgress = fitting;

    Drop({a, b, c});

    EXPECT_EQ(ui.progressTitles,
              (std::vector<std::string>{Text(SystemText::FitProgressTitle), Text(SystemText::TransferProgressTitle)}));
    EXPECT_EQ(fitting->startedFiles(), (std::vector<fs::path>{a}));
    // A cancelled progress is still finished, and just once.
    EXPECT_EQ(fitting->finishCalls(), 1);
    EXPECT_EQ(Subjects(ItemStatus::Done), (std::vector<std::string>{Cp932(a)}));
    EXPECT_EQ(Subjects(ItemStatus::Skipped), (std::vector<std::string>{Cp932(b), Cp932(c)}));
    EXPECT_EQ(ReasonFor(b), Text(SystemText::CopyCancelled));
    EXPECT_EQ(ReasonFor(c), Text(SystemText::CopyCancelled));
    EXPECT_EQ(CardDataFiles(), (std::vector<fs::path>{"B0000.jpg"}));
    EXPECT_TRUE(TemporaryFolderEmpty());
}

} // namespace
