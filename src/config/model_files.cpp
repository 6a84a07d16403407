#include "config/model_files.h"

#include "config/ascii_case.h"
#include "core/cp932.h"
#include "core/ini_file.h"

#include <optional>

namespace {

// The title of a CP932 file name when its last extension is "ini" in any case,
// as the Windows wildcard *.ini matches it.
std::optional<std::string> ModelTitleOf(const std::string& fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot == 0 || ToLowerAscii(fileName.substr(dot + 1)) != "ini") {
        return std::nullopt;
    }
    return fileName.substr(0, dot);
}

} // namespace

std::vector<std::string> ListModelNames(const std::filesystem::path& modelDir)
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(modelDir, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_directory(typeError)) {
            continue;
        }
        const std::optional<std::string> fileName = NativePathToCp932(entry->path().filename());
        if (!fileName) {
            continue;
        }
        if (std::optional<std::string> title = ModelTitleOf(*fileName)) {
            names.push_back(std::move(*title));
        }
    }
    return names;
}

std::shared_ptr<CIniFile> LoadModelDefinition(const std::filesystem::path& modelDir, const std::string& model)
{
    auto definition = std::make_shared<CIniFile>();
    const std::optional<std::filesystem::path> fileName = Cp932ToNativePath(model + ".ini");
    // Settings name the model too; a name with a folder part must not load a file elsewhere.
    if (fileName && *fileName == fileName->filename()) {
        definition->Load(modelDir / *fileName);
    }
    return definition;
}
