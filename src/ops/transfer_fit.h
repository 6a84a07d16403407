#pragma once

#include "image/image.h"
#include "ops/transfer_plan.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CFolderDef;
class FailureSummary;
class FittedCopies;
class Interaction;

// A picture that goes to the card fitted to the phone, as it was and as it goes.
struct FittedFile {
    std::filesystem::path source;
    Size sizeBefore;
    std::uint64_t bytesBefore = 0;
    Size sizeAfter;
    std::uint64_t bytesAfter = 0;
};

// Fits the copies to the folder's phone limits before they are numbered:
// each picture (by its extension) is fitted into the box and under the byte
// limit, in the format of the data file it becomes, and a fitted one then
// copies from its file in fittedCopies, sized as that; a picture that fits
// as it is stays as it is. A picture that cannot be fitted and any other file
// past the byte limit are noted in left with why, and taken out. The PC files
// are only read. Runs under a progress window; once the user cancels, the
// file then due and all after it are taken out, named as cancelled. Returns
// the fitted pictures.
std::vector<FittedFile> FitToPhone(std::vector<PlannedCopy>& copies, const CFolderDef& folder, Interaction& ui,
                                   FittedCopies& fittedCopies, FailureSummary& left);

// The message naming each fitted picture that reached the card (of the
// arrived sources) with its size before and after; empty when none did.
std::string FittedFilesMessage(const std::vector<FittedFile>& fitted,
                               const std::vector<std::filesystem::path>& arrived);
