/*
 * Checks how card roots are listed and chosen, and how a card's name and free space are put into
 * text. FillDriveList fills state.cardRoots and makes the first root state.card; UpdateFreeSpace
 * then reads the space of that card into state.freeBytes, and FreeSpaceText words it, so the calls
 * have to come in this order. Each root carries a path and a CP932 text. The text may be empty, so
 * the path is what identifies a card.
 */
#include "core/cp932.h"
#include "core/system_texts.h"
#include "log_capture.h"
#include "ops/app_state.h"
#include "ops/drives.h"

#include <gtest/gtest.h>

namespace {

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

struct DrivesTest : ::testing::Test {
    LogCapture log;
    AppState state;

    std::vector<std::string> listedTexts() const
    {
        std::vector<std::string> texts;
        for (const CardRoot& root : state.cardRoots) {
            texts.push_back(root.text);
        }
        return texts;
    }
};

} // namespace

TEST_F(DrivesTest, ListsRootsSortedLogsThemInTheOrderFoundAndSelectsTheFirst)
{
    // The roots b, a, b are listed as a, b: sorted, and the duplicate dropped. The log keeps the
    // order found, b then a, with the duplicate logged once.
    ASSERT_TRUE(FillDriveList(state, {"/media/b-card", "/media/a-card", "/media/b-card"}));

    EXPECT_EQ(listedTexts(), (std::vector<std::string>{"/media/a-card", "/media/b-card"}));
    EXPECT_EQ(state.card, (CardRoot{"/media/a-card", "/media/a-card"}));
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{Cp932("ドライブが見つかりました -> /media/b-card"),
                                                     Cp932("ドライブが見つかりました -> /media/a-card")}));
}

TEST_F(DrivesTest, NoRootMeansNoDrive)
{
    // A list and a choice left from earlier, which an empty result must clear and not merely leave
    // alone.
    state.cardRoots = {CardRoot{"/stale", "/stale"}};
    state.card = state.cardRoots.front();

    EXPECT_FALSE(FillDriveList(state, {}));
    EXPECT_TRUE(state.cardRoots.empty());
    EXPECT_EQ(state.card, CardRoot{});
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(DrivesTest, JapaneseMountPointIsListedInCp932)
{
    ASSERT_TRUE(FillDriveList(state, {std::filesystem::path(u8"/media/カード")}));

    EXPECT_EQ(state.card.text, Cp932("/media/カード"));
    EXPECT_EQ(state.card.path, std::filesystem::path(u8"/media/カード"));
}

TEST_F(DrivesTest, ARootCp932CannotHoldIsListedAndChosenByItsPath)
{
    // Hangul has no CP932 form.
    const std::filesystem::path root(u8"/media/카드");

    ASSERT_TRUE(FillDriveList(state, {root}));

    EXPECT_EQ(state.cardRoots.size(), 1u);
    EXPECT_EQ(state.card.path, root);
    // The text is left empty, but the path still reaches the card, so code that opens or compares
    // cards must use the path.
    EXPECT_TRUE(state.card.text.empty());
}

TEST(CardVolumeName, TheLastPartOfAMountPointElseTheWholeRoot)
{
    // A trailing slash leaves std::filesystem::path with an empty last part, so it has to be
    // skipped to reach CARD. A bare root has no last part and is given back whole.
    const struct {
        std::filesystem::path root;
        std::filesystem::path name;
    } cases[] = {
        {"/media/user/CARD", "CARD"},
        {"/media/user/CARD/", "CARD"},
        {"/run/media/user/NO NAME", "NO NAME"},
        {"/", "/"},
        {"E:\\", "E:\\"},
    };
    for (const auto& [root, name] : cases) {
        EXPECT_EQ(CardVolumeName(root), name) << root;
    }
}

TEST(FreeSpaceText, OneDecimalOfMebibytes)
{
    // A mebibyte is 1048576 bytes: 123456789 / 1048576 is 117.737..., shown as 117.7, and 1572864
    // / 1048576 is exactly 1.5. The large case shows that the count must be held in 64 bits.
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {123456789, "117.7MB空き"},
        {1572864, "1.5MB空き"},
        {0, "0.0MB空き"},
        {2000000000000, "1907348.6MB空き"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFreeSpace(c.bytes), Cp932(c.text)) << c.bytes;
    }
}

TEST_F(DrivesTest, FreeSpaceOfTheChosenFolder)
{
    TempDir card;
    ASSERT_TRUE(FillDriveList(state, {card.path()}));

    UpdateFreeSpace(state);

    ASSERT_TRUE(state.freeBytes);
    // Compares with the figure already stored; reading the disk again could give another number if
    // something wrote to it in between.
    EXPECT_EQ(FreeSpaceText(state), FormatFreeSpace(*state.freeBytes));
    const std::string suffix = Text(SystemText::FreeSpaceSuffix);
    const std::string text = FreeSpaceText(state);
    // Keeps the subtraction below from wrapping round, and demands that a number stands before the
    // suffix.
    ASSERT_GT(text.size(), suffix.size());
    EXPECT_EQ(text.substr(text.size() - suffix.size()), suffix);
}

TEST_F(DrivesTest, FreeSpaceIsEmptyWhenItCannotBeRead)
{
    for (const std::vector<std::filesystem::path>& roots :
         {std::vector<std::filesystem::path>{}, std::vector<std::filesystem::path>{"/no/such/card"}}) {
        // An old figure that must be cleared. The first round has no card chosen, the second a
        // card whose path does not exist.
        state.freeBytes = 1;
        FillDriveList(state, roots);
        UpdateFreeSpace(state);
        EXPECT_FALSE(state.freeBytes);
        EXPECT_EQ(FreeSpaceText(state), "");
    }
}
