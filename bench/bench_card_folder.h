#pragma once

#include "core/ini_file.h"

#include <cstdlib>
#include <filesystem>
#include <string>

// What the card benchmarks share: one picture folder of a model, and a disk to put it on.
inline const std::string kBenchSection = "Pic";
inline constexpr int kBenchSlotsPerMgrFile = 100;

inline CIniFile PictureFolderModel()
{
    CIniFile model;
    model.SetString(kBenchSection, "FOLDER", "PIC");
    model.SetString(kBenchSection, "MGR_FILE", "M%02d.mgr");
    model.SetString(kBenchSection, "EXTENTION", "jpg");
    model.SetString(kBenchSection, "DATA_FILE", "P%04d.jpg");
    model.SetString(kBenchSection, "MGR_HEADER", std::string(64, '0'));
    return model;
}

// QUILLFERN_BENCH_DIR, or /var/tmp, which is a disk where /tmp may be memory.
inline std::filesystem::path BenchDiskFolder()
{
    const char* chosen = std::getenv("QUILLFERN_BENCH_DIR");
    return chosen != nullptr && *chosen != '\0' ? std::filesystem::path(chosen) : std::filesystem::path("/var/tmp");
}
