#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The byte layout of an MGR file, the contract with the phone: a 32-byte
// header and 100 entry slots of 96 bytes, numbers big-endian.

inline constexpr std::size_t kMgrHeaderSize = 32;
inline constexpr int kMgrSlotCount = 100;
// A folder has MGR files 00 to 99, so its items are numbered 0 to 9999.
inline constexpr int kMgrFileCount = 100;
inline constexpr int kFolderItemLimit = kMgrFileCount * kMgrSlotCount;

// Offsets within one 96-byte entry slot.
struct MgrEntry {
    static constexpr std::size_t kSize = 96;
    static constexpr std::size_t kNumberOffset = 0;
    static constexpr std::size_t kInUseOffset = 7;
    static constexpr std::size_t kCodeOffset = 11;
    static constexpr std::size_t kLocaleOffset = 12;
    static constexpr std::size_t kNameLengthOffset = 23;
    static constexpr std::size_t kNameOffset = 24;
    static constexpr std::size_t kNameCapacity = 72;

    static constexpr std::uint8_t kInUse = 1;
    static constexpr std::uint8_t kCode = 0x11;
    static constexpr std::string_view kLocale = "ja-JP";
};

inline constexpr std::size_t kMgrImageSize = kMgrHeaderSize + MgrEntry::kSize * kMgrSlotCount;
static_assert(kMgrImageSize == 9632);

using MgrImage = std::array<std::uint8_t, kMgrImageSize>;

// Where slot s starts in the image.
constexpr std::size_t MgrSlotOffset(int slot)
{
    return kMgrHeaderSize + MgrEntry::kSize * static_cast<std::size_t>(slot);
}

constexpr bool IsValidMgrSlot(int slot)
{
    return slot >= 0 && slot < kMgrSlotCount;
}

constexpr bool IsMgrSlotInUse(const MgrImage& image, int slot)
{
    return IsValidMgrSlot(slot) && image[MgrSlotOffset(slot) + MgrEntry::kInUseOffset] == MgrEntry::kInUse;
}

// A digest of the image's bytes, alike for equal images within one run of
// the program: images that differ almost never share one, so a match is
// worth comparing byte for byte and a mismatch needs no comparing at all.
using MgrImageDigest = std::size_t;
MgrImageDigest DigestOf(const MgrImage& image);

// All zero, then in every slot its item number (index × 100 + slot), the code
// byte and the locale; the header is left zero.
void FillEmptyMgrImage(MgrImage& image, int index);

// The slot's name: the first name-length bytes (never more than 72), up to the
// first zero byte among them. The slot must be valid.
std::string ReadMgrName(const MgrImage& image, int slot);

// How many leading bytes of name are stored under the byte limit (negative =
// no limit of its own): never more than 72, and never ending in the lead byte
// of a double-byte character, which the phone would show as garbage.
std::size_t MgrNameCutLength(std::string_view name, int limit);

// Clears the name field and stores the cut name and its length. The slot must be valid.
void WriteMgrName(MgrImage& image, int slot, std::string_view name, int limit);
