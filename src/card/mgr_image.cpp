#include "card/mgr_image.h"

#include "core/cp932.h"

#include <algorithm>
#include <functional>
#include <string_view>

void FillEmptyMgrImage(MgrImage& image, int index)
{
    image.fill(0);
    for (int slot = 0; slot < kMgrSlotCount; ++slot) {
        const std::size_t base = MgrSlotOffset(slot);
        const auto number = static_cast<std::uint32_t>(index * kMgrSlotCount + slot);
        for (std::size_t i = 0; i < 4; ++i) {
            // Highest byte first: index 12 and slot 34 give 1234, stored as 00 00 04 D2.
            image[base + MgrEntry::kNumberOffset + i] = static_cast<std::uint8_t>(number >> (8 * (3 - i)));
        }
        image[base + MgrEntry::kCodeOffset] = MgrEntry::kCode;
        std::copy(MgrEntry::kLocale.begin(), MgrEntry::kLocale.end(), image.begin() + base + MgrEntry::kLocaleOffset);
    }
}

MgrImageDigest DigestOf(const MgrImage& image)
{
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
}

std::string ReadMgrName(const MgrImage& image, int slot)
{
    const std::size_t base = MgrSlotOffset(slot);
    // The length byte can say up to 255; the cap keeps the search inside the slot, whose name
    // field ends at 24 + 72 = 96.
    const std::size_t length = std::min<std::size_t>(image[base + MgrEntry::kNameLengthOffset], MgrEntry::kNameCapacity);
    const auto first = image.begin() + base + MgrEntry::kNameOffset;
    const auto last = std::find(first, first + length, std::uint8_t{0});
    return std::string(first, last);
}

std::size_t MgrNameCutLength(std::string_view name, int limit)
{
    std::size_t wanted = std::min(name.size(), MgrEntry::kNameCapacity);
    if (limit >= 0) {
        wanted = std::min(wanted, static_cast<std::size_t>(limit));
    }
    // Every lead byte has its high bit set: up to the first such byte every
    // character is a single byte.
    const auto single = [](char byte) { return static_cast<unsigned char>(byte) < 0x80; };
    std::size_t cut = static_cast<std::size_t>(
        std::find_if_not(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(wanted), single) - name.begin());
    while (cut < wanted) {
        const std::size_t characterLength = IsCp932LeadByte(static_cast<unsigned char>(name[cut])) ? 2 : 1;
        if (cut + characterLength > wanted) {
            break;
        }
        cut += characterLength;
    }
    return cut;
}

void WriteMgrName(MgrImage& image, int slot, std::string_view name, int limit)
{
    const std::size_t base = MgrSlotOffset(slot);
    const auto field = image.begin() + base + MgrEntry::kNameOffset;
    // Clearing the whole field keeps the tail of a longer former name out of the image.
    std::fill(field, field + MgrEntry::kNameCapacity, std::uint8_t{0});
    const std::size_t length = MgrNameCutLength(name, limit);
    std::copy(name.begin(), name.begin() + length, field);
    image[base + MgrEntry::kNameLengthOffset] = static_cast<std::uint8_t>(length);
}
