#pragma once

#include <chrono>
#include <filesystem>

// Writes a PCM WAV file of silence (8 kHz, 16-bit, mono) that lasts the time given,
// so playback tests need no committed sound and no sound card.
void WriteSilentWave(const std::filesystem::path& path, std::chrono::milliseconds length);
