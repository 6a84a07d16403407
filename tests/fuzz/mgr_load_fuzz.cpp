// An MGR file of any length and content loads without harm, its slots read
// as its bytes say, and looking at it leaves the file as it was.
#include "fuzz_check.h"

#include "card/mgr_file.h"
#include "card/mgr_image.h"
#include "temp_dir.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteBytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FUZZ_CHECK(!out.fail());
}

// The name of a slot as the layout defines it, read from the raw entry bytes.
void CheckNameOfEntry(const std::string& name, const std::uint8_t* entry)
{
    const std::size_t length = std::min<std::size_t>(entry[MgrEntry::kNameLengthOffset], MgrEntry::kNameCapacity);
    const std::uint8_t* field = entry + MgrEntry::kNameOffset;
    const std::size_t expected = static_cast<std::size_t>(std::find(field, field + length, 0) - field);
    FUZZ_CHECK(name.size() == expected);
    FUZZ_CHECK(std::memcmp(name.data(), field, expected) == 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempDir folder("quillfern-fuzz-mgr-");
    const std::filesystem::path file = folder.path() / "FUZZ00.MGR";
    const std::string_view bytes = FuzzText(data, size);
    WriteBytes(file, bytes);

    const bool whole = size >= kMgrImageSize;
    const int index = static_cast<int>(size % kMgrSlotCount);
    // A short file still shows what was read (the folder tree lists it), over the empty image.
    MgrImage expected{};
    FillEmptyMgrImage(expected, index);
    std::copy_n(data, std::min(size, expected.size()), expected.begin());
    {
        const CMgrFile mgr = CMgrFile::Load(file, index);
        FUZZ_CHECK(mgr.IsLoaded() == whole);
        for (int slot = -1; slot <= kMgrSlotCount; ++slot) {
            const bool inUse = mgr.IsInUse(slot);
            const std::string name = mgr.GetName(slot);
            if (!IsValidMgrSlot(slot)) {
                FUZZ_CHECK(!inUse && name.empty());
                continue;
            }
            const std::uint8_t* entry = expected.data() + MgrSlotOffset(slot);
            FUZZ_CHECK(inUse == (entry[MgrEntry::kInUseOffset] == MgrEntry::kInUse));
            FUZZ_CHECK(name == ReadMgrName(expected, slot));
            CheckNameOfEntry(name, entry);
        }
    }
    FUZZ_CHECK(ReadFileBytes(file) == bytes);
    return 0;
}
