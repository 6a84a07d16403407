#include "card/card_items.h"

#include "card/card_folder_names.h"
#include "card/mgr_file.h"
#include "config/card_path.h"
#include "config/folder_def.h"
#include "core/file_tests.h"

CardItemReading::CardItemReading(const CFolderDef& folder, IncompleteMgrFile incomplete)
    : m_incomplete(incomplete)
{
    // Names are asked for only up to the first one the pattern cannot make: that one ends the
    // folder as a missing file does, and asking further would log failures for files never read.
    // Only the files found are made paths.
    const std::vector<std::filesystem::path::string_type> mgrTexts = folder.GetMgrFilePathTexts(kMgrFileCount);
    const FolderPathJoiner joiner(folder.GetFolderPath());
    std::vector<std::optional<platform::NativeName>> inFolder;
    std::vector<platform::NativeName> wanted;
    for (const std::filesystem::path::string_type& text : mgrTexts) {
        inFolder.push_back(joiner.NameInFolder(text));
        if (inFolder.back()) {
            wanted.push_back(*inFolder.back());
        }
    }
    // One reading of the folder gives both the data files and the MGR files' names.
    CardFolderNames names(joiner.Folder(), wanted);
    m_dataFiles.emplace(folder, [&](platform::NativeName name) { names.Add(name); });
    for (std::size_t index = 0; index < mgrTexts.size(); ++index) {
        // The listing tells which of the folder's own MGR files are there; only
        // one a pattern places elsewhere is asked of the system. The phone keeps
        // MGR files contiguous from 0; files behind a gap are not its own.
        if (!inFolder[index]) {
            std::filesystem::path elsewhere(mgrTexts[index]);
            if (!PathExists(elsewhere)) {
                break;
            }
            m_mgrFiles.push_back(std::move(elsewhere));
            continue;
        }
        const std::optional<platform::NativeName> listed = names.FindName(*inFolder[index]);
        if (!listed) {
            break;
        }
        m_mgrFiles.push_back(joiner.Join(*listed));
    }
}

std::size_t CardItemReading::MostItems() const
{
    return m_mgrFiles.size() * static_cast<std::size_t>(kMgrSlotCount);
}

bool CardItemReading::ForEachItem(const std::function<void(CardItem&&)>& onItem,
                                  std::map<int, MgrImageDigest>* digestsRead) const
{
    bool whole = true;
    MgrImage image;
    for (int index = 0; index < static_cast<int>(m_mgrFiles.size()); ++index) {
        const MgrFileRead read = ReadMgrFile(m_mgrFiles[static_cast<std::size_t>(index)], index, image);
        // Gone since the listing, or a link pointing nowhere: the end, as for a missing file.
        if (read == MgrFileRead::Missing) {
            break;
        }
        whole = whole && read == MgrFileRead::Whole;
        if (read == MgrFileRead::Whole && digestsRead != nullptr) {
            (*digestsRead)[index] = DigestOf(image);
        }
        if (read != MgrFileRead::Whole && m_incomplete == IncompleteMgrFile::Skip) {
            continue;
        }
        for (int slot = 0; slot < kMgrSlotCount; ++slot) {
            if (!IsMgrSlotInUse(image, slot)) {
                continue;
            }
            const int number = index * kMgrSlotCount + slot;
            // A missing data file shows as the time 0.
            onItem(CardItem{number, ReadMgrName(image, slot),
                            m_dataFiles->TimesOf(number).value_or(platform::FileTimes{}),
                            m_dataFiles->DataFileOf(number), m_dataFiles->SizeOf(number)});
        }
    }
    return whole;
}

bool ReadCardItems(const CFolderDef& folder, IncompleteMgrFile incomplete,
                   const std::function<void(CardItem&&)>& onItem, std::map<int, MgrImageDigest>* digestsRead)
{
    return CardItemReading(folder, incomplete).ForEachItem(onItem, digestsRead);
}
