/*
 * Prepares a demo card, drives a window through fixed user steps and reduces the files left behind
 * to one hash. RunFixedSteps reaches the window through WindowDriver and collects the names it
 * shows, which pair up with FixedStepsNames. ContentDigest is meant for after the run, to compare
 * with ExpectedContentDigest. The steps change the folder, so each run needs a fresh
 * DemoProgramFolder.
 */
#include "window_steps.h"

#include "core/cp932.h"
#include "demo_card.h"
#include "demo_media.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.generic_u8string();
    return {text.begin(), text.end()};
}

// FNV-1a: enough to tell two card images apart, and the same on every system.
void Mix(std::uint64_t& hash, std::string_view bytes)
{
    for (const char byte : bytes) {
        // Where char is signed, a byte from 0x80 up would sign-extend and flip the hash's high
        // bits; the cast keeps the digest equal across platforms.
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3ULL;
    }
}

void MixFolder(std::uint64_t& hash, const fs::path& root, std::string_view label)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order, and the hash depends on order.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string bytes = ReadFileBytes(file);
        Mix(hash, label);
        Mix(hash, Utf8(file.lexically_relative(root)));
        // Without the separator, path "a" of size 12 and path "a1" of size 2 would both feed
        // "a12".
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, std::to_string(bytes.size()));
        Mix(hash, std::string_view("\0", 1));
        Mix(hash, bytes);
    }
}

std::string Cp932(std::string_view utf8)
{
    return Utf8ToCp932(utf8).value();
}

} // namespace

DemoProgramFolder::DemoProgramFolder()
{
    fs::create_directories(program);
    fs::copy(QUILLFERN_INI_DIR, program / "ini", fs::copy_options::recursive);
    // A fixture that could not be made fails the test that wanted it, loudly.
    if (MakeDemoCard(program / "ini", card) != DemoCardResult::Made) {
        throw std::runtime_error("no demo card could be made");
    }
    const RgbImage night = PaintPicture(PicturePattern::Checks, {10, 10, 60}, {250, 220, 90}, 8, 6);
    dir.WriteFile(picture.lexically_relative(dir.path()), EncodePng(night));
    // ContentDigest walks this folder, and the iterator throws if it is not there.
    fs::create_directories(pc / "saved");
}

std::vector<std::vector<std::string>> RunFixedSteps(WindowDriver& window, const DemoProgramFolder& folder)
{
    std::vector<std::vector<std::string>> shown;
    shown.push_back(window.Names());
    window.Drop({folder.picture});
    shown.push_back(window.Names());
    window.Select(0);
    window.Press(MainButton::MoveDown);
    shown.push_back(window.Names());
    window.Tick(1);
    // Answers come before the press, because Press returns only once the command, dialog included,
    // has finished.
    window.AnswerName(Cp932("夕日 evening"));
    window.Press(MainButton::Rename);
    shown.push_back(window.Names());
    // Clears any tick left from the rename, so Delete takes just rows 0 and 2.
    window.Press(MainButton::UncheckAll);
    window.Tick(0);
    window.Tick(2);
    window.Press(MainButton::Delete);
    shown.push_back(window.Names());
    window.Press(MainButton::CheckAll);
    window.AnswerFolder(folder.pc / "saved");
    // Whether to open the folder the files went to: a folder window is no part of the card.
    window.AnswerQuestion(false);
    window.Press(MainButton::SaveToPc);
    // The phone's order is random now, and so is the list's: only a sort shows it the same each time.
    window.Press(MainButton::Shuffle);
    window.ClickHeader(0);
    shown.push_back(window.Names());
    window.ChooseSection(1);
    shown.push_back(window.Names());
    window.Tick(0);
    window.AnswerName(Cp932("ベル"));
    window.Press(MainButton::Rename);
    shown.push_back(window.Names());
    window.Press(MainButton::SaveAndExit);
    return shown;
}

std::vector<std::vector<std::string>> FixedStepsNames()
{
    // One list for each Names call in RunFixedSteps, in the same order; a call added there needs
    // its list here.
    return {
        {"富士山 Mt. Fuji", "Sunset 夕焼け", "ねこ the cat"},
        {"富士山 Mt. Fuji", "Sunset 夕焼け", "ねこ the cat", "夜景 night"},
        {"Sunset 夕焼け", "富士山 Mt. Fuji", "ねこ the cat", "夜景 night"},
        {"Sunset 夕焼け", "夕日 evening", "ねこ the cat", "夜景 night"},
        {"夕日 evening", "夜景 night"},
        // Names sort as CP932 bytes: 夜 is 0x96E9, 夕 0x975B.
        {"夜景 night", "夕日 evening"},
        {"ベル Bell", "Chime チャイム"},
        {"ベル", "Chime チャイム"},
    };
}

std::string ContentDigest(const DemoProgramFolder& folder)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    MixFolder(hash, folder.card, "card");
    MixFolder(hash, folder.pc / "saved", "pc");
    // 16 hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string ExpectedContentDigest()
{
    std::ifstream file(fs::path(QUILLFERN_FIXTURES_DIR) / "window_steps.digest");
    std::string digest;
    // Reads one word without the line end; an unreadable file gives an empty string, which matches
    // no digest.
    file >> digest;
    return digest;
}
