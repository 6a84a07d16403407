#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// What the copier has reported so far, as a progress window shows it.
struct CopyFigures {
    std::uint64_t totalBytes = 0;
    std::uint64_t bytesDone = 0;
    std::size_t totalFiles = 0;
    std::size_t filesStarted = 0;
    std::filesystem::path currentFile;
};

// Copying a few photos ends before the window would appear.
inline constexpr std::chrono::milliseconds kCopyProgressShowDelay(500);
// Progress bars count in int, a copy's bytes do not fit one: the bar counts thousandths.
inline constexpr int kCopyProgressBarSteps = 1000;

// Where the bar stands, from 0 to kCopyProgressBarSteps.
int CopyProgressBarValue(const CopyFigures& figures);
// "%1 / %2 ファイル" filled in; UTF-8.
std::string CopyProgressCountText(const CopyFigures& figures);
