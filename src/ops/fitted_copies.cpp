/*
 * Keeps numbered files in a private folder that is made on the first Write and removed by the
 * destructor, so returned paths are good only while the object lives.
 */
#include "ops/fitted_copies.h"

#include "image/private_file_write.h"
#include "ops/private_folder.h"

#include <system_error>
#include <utility>

namespace fs = std::filesystem;

FittedCopies::FittedCopies(fs::path parent) : m_parent(std::move(parent)) {}

FittedCopies::~FittedCopies()
{
    if (!m_folder.empty()) {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
}

std::optional<fs::path> FittedCopies::Write(std::span<const std::uint8_t> bytes, const std::string& extension)
{
    if (m_folder.empty()) {
        m_folder = NewPrivateFolder(m_parent, "quillfern-fit-").value_or(fs::path());
        if (m_folder.empty()) {
            return std::nullopt;
        }
    }
    // The counter rises even when the write fails, so no name is used twice.
    const fs::path file = m_folder / (std::to_string(++m_files) + "." + extension);
    if (!WritePrivateFileAtomically(file, bytes)) {
        return std::nullopt;
    }
    return file;
}
