/*
 * Checks how a folder definition takes its phone limits, an image box and a file size, from the
 * model's INI data. Each test fills a CIniFile in memory, builds a CFolderDef from it and looks at
 * the limits and at the log. The log matters because a malformed value is dropped without any
 * other sign. The folder number passed to the constructor decides which set of keys is read.
 */
#include "config/folder_def.h"
#include "core/ini_file.h"
#include "core/system_texts.h"
#include "log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kSection = "Pic";

// How many log lines carry the text, each followed by the folder's name.
long LinesOf(const LogCapture& log, SystemText text, const std::string& logName)
{
    const std::vector<std::string> texts = log.Texts();
    // Compares whole lines, so a line that goes on after the folder's name is not counted.
    return std::count(texts.begin(), texts.end(), Text(text) + logName);
}

// Each key alone: a well-formed value is read, any other is left out with a log line.
TEST(PhoneLimits, AWellFormedValueIsReadAndAnyOtherIgnoredWithALogLine)
{
    using Box = PhoneLimits::Box;
    // Empty limits mean that the value must be ignored and logged.
    struct Case {
        const char* key;
        std::string value;
        PhoneLimits limits;
    };
    const std::optional<Box> noBox;
    const std::optional<std::uint64_t> noBytes;
    // The pairs at the upper edges fix the ranges: a side of 16384 is read and 16385 is not, a
    // file size of 4294967295 is read and 4294967296 is not. Zero is refused for both keys.
    const Case cases[] = {
        {"MAX_IMAGE_SIZE", "240x320", {Box{240, 320}, noBytes}},
        {"MAX_IMAGE_SIZE", "320X240", {Box{320, 240}, noBytes}},
        {"MAX_IMAGE_SIZE", "1x16384", {Box{1, 16384}, noBytes}},
        {"MAX_IMAGE_SIZE", "240", {}},
        {"MAX_IMAGE_SIZE", "240x", {}},
        {"MAX_IMAGE_SIZE", "x320", {}},
        {"MAX_IMAGE_SIZE", "0x320", {}},
        {"MAX_IMAGE_SIZE", "240x-1", {}},
        {"MAX_IMAGE_SIZE", "240 x 320", {}},
        {"MAX_IMAGE_SIZE", "240x320x2", {}},
        {"MAX_IMAGE_SIZE", "16385x240", {}},
        {"MAX_IMAGE_SIZE", "99999999999999999999x1", {}},
        {"MAX_IMAGE_SIZE", "abcxdef", {}},
        {"MAX_DATA_FILE_SIZE", "102400", {noBox, 102400}},
        {"MAX_DATA_FILE_SIZE", "1", {noBox, 1}},
        {"MAX_DATA_FILE_SIZE", "4294967295", {noBox, 4294967295u}},
        {"MAX_DATA_FILE_SIZE", "4294967296", {}},
        {"MAX_DATA_FILE_SIZE", "0", {}},
        {"MAX_DATA_FILE_SIZE", "-5", {}},
        {"MAX_DATA_FILE_SIZE", "100KB", {}},
        {"MAX_DATA_FILE_SIZE", " 100", {}},
    };
    for (const Case& c : cases) {
        // A fresh log for each case, so that the count below belongs to this value alone.
        LogCapture log;
        CIniFile model;
        model.SetString(kSection, c.key, c.value);
        const CFolderDef folder(model, kSection, "card", -1);
        EXPECT_EQ(folder.m_phoneLimits, c.limits) << c.key << "=" << c.value;
        const SystemText ignored = std::string(c.key) == "MAX_IMAGE_SIZE" ? SystemText::MaxImageSizeIgnored
                                                                          : SystemText::MaxDataFileSizeIgnored;
        EXPECT_EQ(LinesOf(log, ignored, kSection), c.limits.Any() ? 0 : 1) << c.key << "=" << c.value;
    }
}

TEST(PhoneLimits, AModelWithoutTheKeysGivesNoLimitsAndNoLogLine)
{
    LogCapture log;
    CIniFile model;
    // The section exists and has a key, so only the limits are absent.
    model.SetString(kSection, "FOLDER", "PIC");
    const CFolderDef folder(model, kSection, "card", -1);
    EXPECT_FALSE(folder.m_phoneLimits.Any());
    EXPECT_EQ(LinesOf(log, SystemText::MaxImageSizeIgnored, kSection), 0);
    EXPECT_EQ(LinesOf(log, SystemText::MaxDataFileSizeIgnored, kSection), 0);
}

// A user folder reads the USER_ keys of the user-folder section, whatever section labels it.
TEST(PhoneLimits, AUserFolderReadsTheUserKeys)
{
    CIniFile model;
    const std::string& userSection = Text(SystemText::UserFolderSection);
    model.SetString(userSection, "USER_FOLDER", "\\U%03d");
    model.SetString(userSection, "USER_MAX_IMAGE_SIZE", "120x160");
    model.SetString(userSection, "USER_MAX_DATA_FILE_SIZE", "30000");
    // This key and the next one are decoys for the user folder: reading either would give 999x999
    // or 5 instead of the expected limits.
    model.SetString(userSection, "MAX_IMAGE_SIZE", "999x999");
    model.SetString("My pictures", "MAX_DATA_FILE_SIZE", "5");

    // Number 2 makes this a user folder, so the limits come from the USER_ keys although the label
    // names another section.
    const CFolderDef inside(model, "My pictures", "card", 2);
    EXPECT_EQ(inside.m_phoneLimits, (PhoneLimits{PhoneLimits::Box{120, 160}, 30000}));

    // With -1 the same section is read as an ordinary folder: the plain image key applies, and
    // without a plain size key there is no size limit.
    const CFolderDef list(model, userSection, "card", -1);
    EXPECT_EQ(list.m_phoneLimits, (PhoneLimits{PhoneLimits::Box{999, 999}, std::nullopt}));
}

} // namespace
