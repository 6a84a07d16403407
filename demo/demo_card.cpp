/*
 * Fills an empty or missing folder with a small sample card: pictures and tones as data files, and
 * MGR files that register their names. MakeDemoCard checks the target and the model definition
 * before it writes anything, then WriteCard makes the card folders and, after them, the user
 * folders with their list. Paths come from a CFolderDef built on a section of the model. An item's
 * position in its list serves as both its data file number and its MGR slot. A failed write is
 * passed up as false, and MakeDemoCard then removes what was written.
 */
#include "demo_card.h"

#include "demo_media.h"

#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"
#include "core/system_texts.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
constexpr const char* kUserFolderDataExtension = "dat";

struct DemoItem {
    // Points to a string literal. The name lists below keep these pointers after the DemoItem or
    // DemoFolder they came from is gone, so a name built at run time would dangle.
    const char* utf8Name;
    std::string extension;
    std::string bytes;
};

// A card folder or a user folder with its items, numbered from 0 in order.
struct DemoFolder {
    const char* utf8Name;
    std::vector<DemoItem> items;
};

// The demo's own texts are all in CP932; an empty text would match no section.
std::string Cp932(const char* utf8)
{
    return Utf8ToCp932(utf8).value_or(std::string());
}

DemoItem Picture(const char* utf8Name, PicturePattern pattern, Rgb first, Rgb second)
{
    return {utf8Name, "png", EncodePng(PaintPicture(pattern, first, second, kPictureWidth, kPictureHeight))};
}

DemoItem Tone(const char* utf8Name, const std::vector<ToneNote>& notes)
{
    return {utf8Name, "wav", EncodeWavTone(notes)};
}

// Each folder name here is also, in CP932, the name of the model section that defines the folder.
// A folder added here needs such a section, or HasDemoSections rejects the model.
std::vector<DemoFolder> CardFolders()
{
    return {
        {"画像",
         {Picture("富士山 Mt. Fuji", PicturePattern::Gradient, {70, 130, 220}, {245, 245, 255}),
          Picture("Sunset 夕焼け", PicturePattern::Gradient, {255, 150, 40}, {90, 30, 110}),
          Picture("ねこ the cat", PicturePattern::Stripes, {250, 200, 120}, {120, 80, 40})}},
        {"着信音",
         {Tone("ベル Bell", {{880, 600}}),
          Tone("Chime チャイム", {{660, 250}, {880, 250}, {1320, 400}})}},
    };
}

// These names need no section of their own: all user folders share one section and differ by
// number, and the name is only registered in the list's MGR file.
std::vector<DemoFolder> UserFolders()
{
    return {
        {"旅行",
         {Picture("京都 Kyoto 2024", PicturePattern::Checks, {200, 30, 40}, {250, 230, 200}),
          Picture("Beach 海辺", PicturePattern::Stripes, {40, 170, 200}, {240, 220, 160})}},
        {"仕事", {Picture("ホワイトボード whiteboard", PicturePattern::Checks, {250, 250, 250}, {30, 60, 160})}},
    };
}

bool WriteDataFile(const std::filesystem::path& path, const std::string& bytes)
{
    if (path.empty()) {
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the stream, so a write that fails only at that point is
    // still noticed. A file that could not be opened also ends up as a failed stream.
    out.close();
    return !out.fail();
}

bool MakeFolder(const CFolderDef& folder)
{
    const std::filesystem::path path = folder.GetFolderPath();
    std::error_code error;
    // create_directories returns false without an error when the folder is already there, which
    // counts as success here.
    return !path.empty() && (std::filesystem::create_directories(path, error) || !error);
}

// The demo's folders all hold fewer than 100 items, so MGR file 0 registers all of them.
bool WriteMgrFile(const CFolderDef& folder, const std::vector<const char*>& utf8Names)
{
    CMgrFile mgr = CMgrFile::CreateFresh(0, folder.m_header);
    for (int slot = 0; slot < static_cast<int>(utf8Names.size()); ++slot) {
        mgr.SetInUse(slot);
        mgr.SetName(slot, Cp932(utf8Names[static_cast<std::size_t>(slot)]), folder.m_maxNameLength);
    }
    const std::filesystem::path mgrPath = folder.GetMgrFilePath(0);
    return !mgrPath.empty() && mgr.Write(mgrPath);
}

bool WriteFolderItems(const CFolderDef& folder, const std::vector<DemoItem>& items)
{
    if (!MakeFolder(folder)) {
        return false;
    }
    std::vector<const char*> names;
    for (const DemoItem& item : items) {
        // Taken before the name is added, so the first item gets 0. Three pictures become data
        // files 0 to 2, and their names then go to slots 0 to 2.
        const int number = static_cast<int>(names.size());
        if (!WriteDataFile(folder.GetDataFilePath(item.extension, number), item.bytes)) {
            return false;
        }
        names.push_back(item.utf8Name);
    }
    // The MGR file comes last, so it registers only items whose data files have been written.
    return WriteMgrFile(folder, names);
}

// The user-folder list registers each user folder under the number that names its card folder.
bool WriteUserFolders(const CIniFile& model, const std::filesystem::path& cardFolder)
{
    const std::string& section = Text(SystemText::UserFolderSection);
    // The last argument is -1 for the list itself, as for card folders; a user folder passes its
    // own number there, with the same section.
    const CFolderDef list(model, section, cardFolder, -1);
    if (!MakeFolder(list)) {
        return false;
    }
    std::vector<const char*> names;
    for (const DemoFolder& userFolder : UserFolders()) {
        // One number ties three things together: the user folder's own definition, its data file
        // in the list, and its slot in the list's MGR file. Here 旅行 is 0 and 仕事 is 1.
        const int number = static_cast<int>(names.size());
        // The list's own data file of each user folder carries the date the tree shows beside its name.
        if (!WriteFolderItems(CFolderDef(model, section, cardFolder, number), userFolder.items)
            || !WriteDataFile(list.GetDataFilePath(kUserFolderDataExtension, number), {})) {
            return false;
        }
        names.push_back(userFolder.utf8Name);
    }
    return WriteMgrFile(list, names);
}

bool WriteCard(const CIniFile& model, const std::filesystem::path& cardFolder)
{
    for (const DemoFolder& folder : CardFolders()) {
        if (!WriteFolderItems(CFolderDef(model, Cp932(folder.utf8Name), cardFolder, -1), folder.items)) {
            return false;
        }
    }
    return WriteUserFolders(model, cardFolder);
}

bool HasDemoSections(const CIniFile& model)
{
    std::vector<std::string> wanted{Text(SystemText::UserFolderSection)};
    for (const DemoFolder& folder : CardFolders()) {
        wanted.push_back(Cp932(folder.utf8Name));
    }
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& section) {
        // Binary search needs sectionNames sorted by the plain string order of std::string; in
        // another order, present sections could be missed.
        return std::binary_search(model.sectionNames.begin(), model.sectionNames.end(), section);
    });
}

bool IsEmptyOrMissingFolder(const std::filesystem::path& folder)
{
    // A path that cannot be examined counts as in use, and so does one that is not a folder. Only
    // a clear "not there" or a readable empty folder passes.
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) {
        return !error;
    }
    return std::filesystem::is_directory(folder, error) && std::filesystem::is_empty(folder, error) && !error;
}

// Leaves the card folder as it was found: gone, or there and empty.
void RemoveWrittenCard(const std::filesystem::path& cardFolder, bool folderWasMade)
{
    std::error_code ignored;
    if (folderWasMade) {
        std::filesystem::remove_all(cardFolder, ignored);
        return;
    }
    // Removing every entry is right only because MakeDemoCard found the folder empty before
    // writing; do not call this for a folder that held anything earlier.
    for (const auto& entry : std::filesystem::directory_iterator(cardFolder, ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
}

} // namespace

DemoCardResult MakeDemoCard(const std::filesystem::path& iniFolder, const std::filesystem::path& cardFolder)
{
    if (!IsEmptyOrMissingFolder(cardFolder)) {
        return DemoCardResult::CardFolderInUse;
    }
    CIniFile model;
    // The model is checked before the card folder is created, so an unusable definition leaves the
    // disk as it was.
    if (!model.Load(iniFolder / (std::string(kDemoModel) + ".ini")) || !HasDemoSections(model)) {
        return DemoCardResult::ModelDefinitionUnusable;
    }
    std::error_code error;
    // True only when this call made the folder. The cleanup needs it to choose between removing
    // the folder and just emptying it.
    const bool folderWasMade = std::filesystem::create_directories(cardFolder, error);
    if (error) {
        return DemoCardResult::WriteFailed;
    }
    if (!WriteCard(model, cardFolder)) {
        RemoveWrittenCard(cardFolder, folderWasMade);
        return DemoCardResult::WriteFailed;
    }
    return DemoCardResult::Made;
}
