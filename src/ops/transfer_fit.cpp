/*
 * Adapts planned copies to the folder's phone limits and words the report about it. A first pass
 * finds the pictures by extension and totals their sizes for the progress window; a second sends
 * each picture through the fitter and checks other files against the byte limit alone. Files that
 * survive are gathered in their old order and replace the caller's list. The fitter also records
 * each fitted picture, and that record, once the copy has ended, is matched with the sources that
 * arrived to build the message.
 */
#include "ops/transfer_fit.h"

#include "config/folder_def.h"
#include "core/copy_progress.h"
#include "core/cp932.h"
#include "core/system_texts.h"
#include "image/picture_extension.h"
#include "image/picture_fit.h"
#include "ops/collect_files.h"
#include "ops/failure_summary.h"
#include "ops/fitted_copies.h"
#include "ops/interaction.h"

#include <boost/format.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The format the phone reads the item's data file in: that of the data
// file's extension where it names a picture format, else the dropped file's.
ImageFormat CardFormatOf(const PlannedCopy& copy, const CFolderDef& folder, ImageFormat sourceFormat)
{
    // Only the extension of this name is looked at, so item number 0 serves although the copy has
    // no number yet.
    const std::filesystem::path dataFile = folder.GetDataFilePath(LowerExtensionOf(copy.source), 0);
    return FormatOfExtension(dataFile).value_or(sourceFormat);
}

std::string RefusalReason(FitRefusal refusal, const FitLimits& limits)
{
    switch (refusal) {
    case FitRefusal::Unreadable:
        return Text(SystemText::FitUnreadable);
    case FitRefusal::NotAPicture:
        return Text(SystemText::FitNotAPicture);
    case FitRefusal::Damaged:
        return Text(SystemText::FitDamaged);
    case FitRefusal::TooLarge:
        return Text(SystemText::FitTooLarge);
    case FitRefusal::Animated:
        return Text(SystemText::FitAnimated);
    case FitRefusal::CannotReachBytes:
        return boost::str(boost::format(Text(SystemText::FitCannotReachBytes)) % limits.maxBytes.value_or(0));
    }
    return Text(SystemText::FitDamaged);
}

// A limit the phone does not give stays unset here, and an unset byte limit lets CheckOtherFile
// pass a file of any size.
FitLimits FitLimitsOf(const PhoneLimits& phone)
{
    FitLimits limits;
    if (phone.maxImageSize) {
        limits.box = Size{phone.maxImageSize->width, phone.maxImageSize->height};
    }
    limits.maxBytes = phone.maxDataFileBytes;
    return limits;
}

// What became of one file on its way through the fitting.
enum class Fitting { Keep, Fitted, Drop };

// Holds references to the folder, the fitted copies and the failure summary, so all three must
// outlive it. The limits are converted once, in the constructor, and serve every file.
class PhoneFitter {
public:
    PhoneFitter(const CFolderDef& folder, FittedCopies& fittedCopies, FailureSummary& left)
        : m_folder(folder), m_limits(FitLimitsOf(folder.m_phoneLimits)), m_fittedCopies(fittedCopies), m_left(left)
    {
    }

    // Changes the copy only when it returns Fitted: content and size then describe the fitted
    // file, while source still names the dropped one for messages and for matching what arrived.
    // On Drop the reason is already noted in m_left, so the caller just leaves the copy out.
    Fitting FitPictureCopy(PlannedCopy& copy, ImageFormat sourceFormat)
    {
        const ImageFormat cardFormat = CardFormatOf(copy, m_folder, sourceFormat);
        // The user's own link on the PC is followed, as the copy follows it.
        const FitResult result = FitPicture(copy.source, cardFormat, m_limits, DecodeLimits{}, platform::Links::Follow);
        if (result.kind == FitResult::Kind::Unchanged) {
            return Fitting::Keep;
        }
        if (result.kind == FitResult::Kind::Refused) {
            m_left.Add(copy.source, RefusalReason(result.refusal, m_limits));
            return Fitting::Drop;
        }
        const std::optional<std::filesystem::path> written =
            m_fittedCopies.Write(result.bytes, std::string(UsualExtensionOf(cardFormat)));
        if (!written) {
            m_left.Add(copy.source,
                       Text(SystemText::FittedCopyNotWritten) + NativePathToCp932Lossy(m_fittedCopies.Where()));
            return Fitting::Drop;
        }
        // Must come before the size is overwritten below, since copy.size still holds the bytes
        // before fitting here.
        m_fitted.push_back({copy.source, result.pictureSize, copy.size, result.fittedSize, result.bytes.size()});
        copy.content = *written;
        copy.size = result.bytes.size();
        return Fitting::Fitted;
    }

    // A file the phone cannot open is no use on the card.
    Fitting CheckOtherFile(const PlannedCopy& copy)
    {
        if (m_limits.maxBytes && copy.size > *m_limits.maxBytes) {
            m_left.Add(copy.source, boost::str(boost::format(Text(SystemText::FileTooLargeForPhone)) % *m_limits.maxBytes));
            return Fitting::Drop;
        }
        return Fitting::Keep;
    }

    // Moves the list out, so it is to be called once, after the last file.
    std::vector<FittedFile> TakeFitted() { return std::move(m_fitted); }

private:
    const CFolderDef& m_folder;
    FitLimits m_limits;
    FittedCopies& m_fittedCopies;
    FailureSummary& m_left;
    std::vector<FittedFile> m_fitted;
};

} // namespace

std::vector<FittedFile> FitToPhone(std::vector<PlannedCopy>& copies, const CFolderDef& folder, Interaction& ui,
                                   FittedCopies& fittedCopies, FailureSummary& left)
{
    PhoneFitter fitter(folder, fittedCopies, left);
    // Runs parallel to copies: entry i belongs to copy i, and an empty entry marks a file that is
    // no picture. The second pass moves elements out of copies but erases none, so the indexes
    // keep matching.
    std::vector<std::optional<ImageFormat>> formats;
    std::uint64_t pictureBytes = 0;
    std::size_t pictureCount = 0;
    for (const PlannedCopy& copy : copies) {
        formats.push_back(FormatOfExtension(copy.source));
        if (formats.back()) {
            pictureBytes += copy.size;
            ++pictureCount;
        }
    }
    // Only pictures take the time a progress window is for.
    std::unique_ptr<CopyProgress> progress;
    if (pictureCount > 0) {
        progress = ui.OpenProgress(Text(SystemText::FitProgressTitle));
        progress->Start(pictureBytes, pictureCount);
    }
    std::vector<PlannedCopy> kept;
    kept.reserve(copies.size());
    std::size_t pictureIndex = 0;
    std::uint64_t bytesDone = 0;
    bool cancelled = false;
    for (std::size_t i = 0; i < copies.size(); ++i) {
        PlannedCopy& copy = copies[i];
        // Once set, the flag stays set and the window is not asked again. Without pictures there
        // is no window, and so no way to cancel here.
        cancelled = cancelled || (progress && progress->CancelRequested());
        if (cancelled) {
            left.Skip(copy.source, Text(SystemText::CopyCancelled));
            continue;
        }
        Fitting fitting = Fitting::Keep;
        if (formats[i]) {
            // The window exists whenever a format is set, because the first pass counted that same
            // picture; hence no null check.
            progress->FileStarted(pictureIndex++, copy.source);
            // Added before the fitting, which may shrink copy.size. The total given to Start is of
            // original sizes, so a picture of 5,000,000 bytes fitted to 300,000 still advances the
            // progress by 5,000,000; a refused picture counts in full too.
            bytesDone += copy.size;
            fitting = fitter.FitPictureCopy(copy, *formats[i]);
            progress->BytesCopied(bytesDone);
        } else {
            fitting = fitter.CheckOtherFile(copy);
        }
        if (fitting != Fitting::Drop) {
            kept.push_back(std::move(copy));
        }
    }
    if (progress) {
        progress->Finished();
    }
    // Pictures fitted before a cancel are still in kept, so they stay planned.
    copies = std::move(kept);
    return fitter.TakeFitted();
}

std::string FittedFilesMessage(const std::vector<FittedFile>& fitted, const std::vector<std::filesystem::path>& arrived)
{
    std::string text;
    std::size_t listed = 0;
    std::size_t unlisted = 0;
    for (const FittedFile& file : fitted) {
        // A fitted picture can still fail to reach the card later on, and such a one is neither
        // listed nor counted among the unlisted.
        if (std::find(arrived.begin(), arrived.end(), file.source) == arrived.end()) {
            continue;
        }
        // As long a list as the failures get, and no longer.
        if (listed == FailureSummary::kListedFiles) {
            ++unlisted;
            continue;
        }
        ++listed;
        text += "\n" + boost::str(boost::format(Text(SystemText::FittedFileLine)) % NativePathToCp932Lossy(file.source) %
                                  file.sizeBefore.width % file.sizeBefore.height % file.bytesBefore %
                                  file.sizeAfter.width % file.sizeAfter.height % file.bytesAfter);
    }
    if (unlisted > 0) {
        text += "\n" + boost::str(boost::format(Text(SystemText::MoreFailures)) % unlisted);
    }
    // The header is added only when at least one line was written, which keeps the result empty
    // when nothing arrived.
    return text.empty() ? text : Text(SystemText::FittedFilesHeader) + text;
}
