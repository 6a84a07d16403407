/*
 * Checks how quillfern-cli add treats a photo too large for the model and one the folder already
 * holds. The fixture lays out an empty picture folder and encodes one JPEG in memory; the tests
 * write it to a source file, add it through Run and look at the files that appear on the card.
 * Runs within a test build on each other, because they share one card.
 */
#include "cli/terminal_text.h"
#include "image/image_decode.h"
#include "image/jpeg_encode.h"
#include "program_run.h"
#include "temp_dir.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// quillfern-cli add on a card of the example model QF-T200, whose picture
// folder holds pictures to 240 × 320 and 102400 bytes.
class CliFitTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(pictures); }

    ProgramRun Run(std::vector<std::string> arguments)
    {
        // The fixed options and the folder's name go in front, so a test passes only the options
        // of add and the source files.
        arguments.insert(arguments.begin(),
                         {"--ini", QUILLFERN_INI_DIR, "-m", "QF-T200", "--card", PathToUtf8(card), "add", "01 ピクチャ"});
        return RunProgram(QUILLFERN_CLI, arguments, scratch.path());
    }

    const TempDir scratch;
    const TempDir cardDir{"quillfern-cli-card-"};
    const fs::path card = cardDir.path() / "MINISD";
    const fs::path pictures = card / "DCIM" / "QFT200" / "PICT";
    const std::string photo = BytesText(EncodeJpeg(PatternImage({1600, 1200}), 95));
};

TEST_F(CliFitTest, AddFitsAPhotoToTheModelsLimitsUnlessToldNotTo)
{
    const fs::path source = scratch.WriteFile("photo.jpg", photo);

    const ProgramRun fitted = Run({PathToUtf8(source)});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_NE(fitted.err.find("次の画像は携帯に合わせて変換してから転送しました:"), std::string::npos) << fitted.err;
    const DecodeResult onCard = DecodeImageFile(pictures / "P0000.jpg", {});
    ASSERT_TRUE(onCard.decoded);
    const Size size = onCard.decoded->header.size;
    // Either orientation will do. The 1600 × 1200 photo is landscape, and a fifth of it, 320 ×
    // 240, fills the turned limits exactly.
    EXPECT_TRUE((size.width <= 240 && size.height <= 320) || (size.width <= 320 && size.height <= 240))
        << size.width << "x" << size.height;
    EXPECT_LE(fs::file_size(pictures / "P0000.jpg"), 102400u);

    const ProgramRun asItIs = Run({"--no-fit", "--allow-duplicates", PathToUtf8(source)});
    ASSERT_EQ(asItIs.status, 0) << asItIs.err;
    // With --no-fit the card gets the source byte for byte, as P0001 because the fitted copy
    // already took P0000.
    EXPECT_TRUE(ReadFileBytes(pictures / "P0001.jpg") == photo);
    EXPECT_TRUE(ReadFileBytes(source) == photo);
}

TEST_F(CliFitTest, ADuplicateIsSkippedWithStatusOneUnlessAllowed)
{
    const fs::path source = scratch.WriteFile("photo.jpg", photo);
    ASSERT_EQ(Run({"--no-fit", PathToUtf8(source)}).status, 0);

    const ProgramRun again = Run({"--no-fit", PathToUtf8(source)});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("次のファイルはフォルダに同じ内容の項目があるため転送しませんでした:"), std::string::npos)
        << again.err;
    // The message names the item that is already there by its number and name, here the first
    // run's item 0.
    EXPECT_NE(again.err.find("0000「photo」と同じ内容です"), std::string::npos) << again.err;
    EXPECT_FALSE(fs::exists(pictures / "P0001.jpg"));

    const ProgramRun allowed = Run({"--no-fit", "--allow-duplicates", PathToUtf8(source)});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    EXPECT_TRUE(ReadFileBytes(pictures / "P0001.jpg") == photo);
}

} // namespace
