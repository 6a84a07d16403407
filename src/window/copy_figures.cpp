#include "window/copy_figures.h"

#include "core/text_replace.h"
#include "window/copy_progress_template.h"

#include <algorithm>

int CopyProgressBarValue(const CopyFigures& figures)
{
    if (figures.totalBytes == 0) {
        return 0;
    }
    // A file that grew while it was copied must not push the bar past its end.
    const double fraction = static_cast<double>(std::min(figures.bytesDone, figures.totalBytes))
                          / static_cast<double>(figures.totalBytes);
    return static_cast<int>(fraction * kCopyProgressBarSteps);
}

std::string CopyProgressCountText(const CopyFigures& figures)
{
    std::string text(kCopyProgressCountText);
    ReplaceAll(text, "%1", std::to_string(figures.filesStarted));
    ReplaceAll(text, "%2", std::to_string(figures.totalFiles));
    return text;
}
