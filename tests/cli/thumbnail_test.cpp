/*
 * Checks that quillfern-cli thumbnail writes a PNG, prints both sizes and the file's name, and
 * stores the thumbnail where the library's own ThumbnailCache finds it. The fixture points the
 * cache variable of the environment at a temporary folder, so the program under test and the cache
 * object here work on the same files. Each test first overwrites the card's first picture with
 * content of its own.
 */
#include "cli/terminal_text.h"
#include "demo_card.h"
#include "image/image_decode.h"
#include "image/png_encode.h"
#include "image/thumbnail_cache.h"
#include "program_run.h"
#include "scoped_environment.h"
#include "temp_dir.h"
#include "test_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// quillfern-cli thumbnail on the demo card, with a thumbnail cache of the test's own.
class CliThumbnailTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(MakeDemoCard(QUILLFERN_INI_DIR, card), DemoCardResult::Made); }

    ProgramRun Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--ini", QUILLFERN_INI_DIR, "--card", PathToUtf8(card)});
        return RunProgram(QUILLFERN_CLI, arguments, scratch.path());
    }

    const TempDir scratch;
    // Declared before the card, the environment variable and the cache, as all of them take their
    // paths from it.
    const TempDir home{"quillfern-cli-cache-"};
    const fs::path card = home.path() / "MINISD";
    const fs::path picture = card / "PRIVATE/QF_S100/PICTURE/PIC0000.png";
#ifdef _WIN32
    const ScopedEnvironment cacheHome{"LOCALAPPDATA", PathToUtf8(home.path())};
    const ThumbnailCache cache{home.path() / "Quillfern" / "thumbnails"};
#else
    const ScopedEnvironment cacheHome{"XDG_CACHE_HOME", PathToUtf8(home.path())};
    const ThumbnailCache cache{home.path() / "thumbnails"};
#endif
};

TEST_F(CliThumbnailTest, WritesThePicturesThumbnailAndKeepsItInTheCache)
{
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << BytesText(EncodePng(PatternImage({400, 300})));
    const fs::path out = scratch.path() / "thumb.png";
    const ProgramRun run = Run({"thumbnail", "画像", "0", PathToUtf8(out)});

    ASSERT_EQ(run.status, 0) << run.err;
    // Windows ends the line as its consoles do.
    EXPECT_EQ(run.out.substr(0, run.out.find_first_of("\r\n")), "128x96\t400x300\tPIC0000.png");
    const DecodeResult written = DecodeImageFile(out, {});
    ASSERT_TRUE(written.decoded);
    // 400 × 300 scaled to 128 wide is 128 × 96, as 300 · 128 / 400 = 96. The large size doubles
    // both sides to 256 × 192.
    EXPECT_EQ(written.decoded->image.size, (Size{128, 96}));
    const std::optional<Thumbnail> cached = cache.Cached({picture});
    ASSERT_TRUE(cached);
    // PNG is lossless, so the written file and the cached thumbnail can be compared pixel for
    // pixel.
    EXPECT_EQ(cached->image.pixels, written.decoded->image.pixels);

    const ProgramRun large = Run({"thumbnail", "--large", "画像", "0", PathToUtf8(out)});
    ASSERT_EQ(large.status, 0) << large.err;
    EXPECT_EQ(large.out.substr(0, large.out.find_first_of("\r\n")), "256x192\t400x300\tPIC0000.png");
    EXPECT_TRUE(cache.Cached({picture, ThumbnailSize::Large}));
}

TEST_F(CliThumbnailTest, APlaceholderOrAWrongArgumentEndsWithItsStatus)
{
    std::ofstream(picture, std::ios::binary | std::ios::trunc) << "no picture at all";
    const fs::path out = scratch.path() / "thumb.png";
    // Status 1 stands for a file that does not decode, status 2 for arguments that name no item or
    // leave out the output path.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string error;
    } cases[] = {
        {{"thumbnail", "画像", "0", PathToUtf8(out)}, 1, "PIC0000.png is no picture"},
        {{"thumbnail", "画像", "77", PathToUtf8(out)}, 2, "no item 77"},
        {{"thumbnail", "画像", "0"}, 2, "OUT"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[2];
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // All cases share one output path, so a file left by any of them would show here.
        EXPECT_FALSE(fs::exists(out));
    }
}

} // namespace
