/*
 * Builds a complete WAV file in memory, header and zero samples, and writes it out in one go.
 */
#include "wave_file.h"

#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr std::uint32_t kRate = 8000;
constexpr std::uint16_t kBytesPerSample = 2;

void Put(std::string& bytes, std::uint32_t value, int width)
{
    for (int i = 0; i < width; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

void WriteSilentWave(const std::filesystem::path& path, std::chrono::milliseconds length)
{
    // 16 bytes a millisecond: 250 ms give 4000, and the count is even, so no sample is cut.
    const auto dataBytes = static_cast<std::uint32_t>(kRate * kBytesPerSample * length.count() / 1000);
    // Little-endian RIFF: the chunk sizes, then "fmt " (PCM, 1 channel) and "data".
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk, 8 for
    // the data head.
    Put(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    Put(bytes, 16, 4);
    Put(bytes, 1, 2);
    Put(bytes, 1, 2);
    Put(bytes, kRate, 4);
    Put(bytes, kRate * kBytesPerSample, 4);
    Put(bytes, kBytesPerSample, 2);
    Put(bytes, 8 * kBytesPerSample, 2);
    bytes += "data";
    Put(bytes, dataBytes, 4);
    bytes.append(dataBytes, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}
