#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

// The PNG file layout: an 8-byte signature, then chunks of a 4-byte
// big-endian length, a 4-byte type, the data and a CRC-32 of type and data.
inline constexpr std::size_t kPngSignatureSize = 8;
inline constexpr std::size_t kPngChunkOverhead = 12;
inline constexpr std::size_t kPngHeaderDataSize = 13;

// The CRC-32 PNG chunks carry (the ISO 3309 polynomial).
std::uint32_t PngCrc(std::span<const std::uint8_t> bytes);

// Appends one chunk of that type with its length and CRC.
void AppendPngChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data);

// Calls visit for each chunk whose CRC is right, in file order, until visit
// returns false or the chunks end. False when the bytes are no PNG or a chunk
// before the stop is cut off or has a wrong CRC.
bool ForEachPngChunk(std::span<const std::uint8_t> bytes,
                     const std::function<bool(std::string_view type, std::span<const std::uint8_t> data)>& visit);
