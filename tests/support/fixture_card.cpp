/*
 * Builds a small card folder inside a temporary directory and fills it with MGR and data files.
 * The constructor writes the model text to an ini file and loads it through CIniFile, and Folder
 * combines that model with the card root into a CFolderDef. WriteMgr and WriteDataFile take their
 * target paths from such a CFolderDef, so a caller asks for the folder first. SlotsInMgrBytes goes
 * the other way and decodes raw bytes without CMgrFile.
 */
#include "fixture_card.h"

#include "card/mgr_file.h"
#include "config/folder_def.h"
#include "core/cp932.h"
#include "core/ini_file.h"

#include <fstream>

namespace {

constexpr const char* kHeader = "5146000000000000000000000000000000000000000000000000000000000001";

} // namespace

FixtureCard::FixtureCard()
    : m_root(m_dir.path() / "card")
{
    std::filesystem::create_directories(m_root);
    // Load needs a mutable object, so the model is filled here and only then moved into m_model,
    // which points to const.
    auto model = std::make_shared<CIniFile>();
    model->Load(m_dir.WriteFile("FIXTURE.ini", ModelText()));
    m_model = std::move(model);
}

std::string FixtureCard::ModelText()
{
    // The line brings its own CRLF and is also appended after "USER_" at the end of the text,
    // which makes the key USER_MGR_HEADER there.
    const std::string header = std::string("MGR_HEADER=") + kHeader + "\r\n";
    return "[B]\r\nFOLDER=\\B\r\nMGR_FILE=BMGR%02d.MGR\r\nEXTENTION=jpg\r\nDATA_FILE=B%04d.jpg\r\n" + header
           + "[A]\r\nFOLDER=\\A\r\nMGR_FILE=AMGR%02d.MGR\r\nEXTENTION=png\r\nDATA_FILE=A%04d.png\r\n" + header
           + "[" + Utf8ToCp932("ﾕｰｻﾞｰﾌｫﾙﾀﾞ").value() + "]\r\n"
           + "FOLDER=\\U\r\nMGR_FILE=UMGR%02d.MGR\r\nEXTENTION=txt\r\nDATA_FILE=U%04d.txt\r\n" + header
           + "USER_FOLDER=\\U\\F%03d\r\nUSER_MGR_FILE=FMGR%02d.MGR\r\nUSER_EXTENTION=jpg\r\n"
             "USER_DATA_FILE=F%04d.jpg\r\nUSER_" + header;
}

CFolderDef FixtureCard::Folder(const std::string& section, int userIndex) const
{
    return CFolderDef(*m_model, section, m_root, userIndex);
}

void FixtureCard::WriteMgr(const CFolderDef& folder, int index, const Slots& slots) const
{
    std::filesystem::create_directories(folder.GetFolderPath());
    CMgrFile file = CMgrFile::CreateFresh(index, folder.m_header);
    for (const auto& [slot, name] : slots) {
        file.SetInUse(slot);
        file.SetName(slot, name, -1);
    }
    file.Write(folder.GetMgrFilePath(index));
}

std::filesystem::path FixtureCard::WriteDataFile(const CFolderDef& folder, int itemNumber) const
{
    std::filesystem::create_directories(folder.GetFolderPath());
    // The extension table must hold at least one entry, because begin() is dereferenced without a
    // check.
    const std::filesystem::path path = folder.GetDataFilePath(folder.m_extensionTable.begin()->first, itemNumber);
    // The unnamed stream is destroyed at the end of the statement, so the file is closed before
    // its path is returned.
    std::ofstream(path, std::ios::binary) << "data";
    return path;
}

// Offsets written out here, not taken from the code under test: header 32
// bytes, slots of 96 bytes, in-use flag at 7, name length at 23, name at 24.
FixtureCard::Slots SlotsInMgrBytes(const std::string& bytes)
{
    FixtureCard::Slots slots;
    // Only slots that lie whole in the bytes are read: slot 0 needs 128 bytes and slot 1 needs
    // 224, so 200 bytes yield slot 0 at most.
    for (int slot = 0; slot < 100 && bytes.size() >= 32 + 96 * static_cast<std::size_t>(slot + 1); ++slot) {
        const std::size_t start = 32 + 96 * static_cast<std::size_t>(slot);
        if (bytes[start + 7] == 1) {
            // Through a signed char, a length above 127 would become negative and then a huge
            // count for substr.
            const auto length = static_cast<unsigned char>(bytes[start + 23]);
            slots.emplace_back(slot, bytes.substr(start + 24, length));
        }
    }
    return slots;
}
