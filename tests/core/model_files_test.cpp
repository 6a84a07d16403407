/*
 * Tests how model definitions are found and loaded from a folder of ini files. ListModelNames
 * turns file names into CP932 titles, and LoadModelDefinition takes such a title back to its file.
 * Each test builds its own program folder, with or without an ini folder in it.
 */
#include "config/model_files.h"
#include "core/ini_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Path = std::filesystem::path;

// 表 in CP932 and as a native name.
const std::string kHyo = "\x95\x5C";
// The second CP932 byte of this name, 0x5C, is also the backslash, so code that splits the title
// byte by byte would take it for a path separator.
const Path kHyoIni(u8"表.ini");

TEST(ModelFiles, ListsTheIniFileTitlesInEnumerationOrder)
{
    const TempDir program;
    const std::map<Path, std::string> models = {{"A.ini", "A"}, {"B.INI", "B"}, {"C.d.Ini", "C.d"}, {kHyoIni, kHyo}};
    for (const auto& [fileName, title] : models) {
        program.WriteFile(Path("ini") / fileName, "[S]\n");
    }
    // Names that must not be listed: ".ini" is a bare stem without an extension for
    // std::filesystem, and "x.ini.bak" has the extension ".bak".
    for (const char* other : {"notes.txt", "ini", ".ini", "x.ini.bak"}) {
        program.WriteFile(Path("ini") / other, "");
    }
    std::filesystem::create_directories(program.path() / "ini" / "folder.ini");

    // Directory order is unspecified, so the expected order is read from the same folder instead
    // of being written down.
    std::vector<std::string> enumerated;
    for (const auto& entry : std::filesystem::directory_iterator(program.path() / "ini")) {
        const auto model = models.find(entry.path().filename());
        if (model != models.end()) {
            enumerated.push_back(model->second);
        }
    }
    ASSERT_EQ(enumerated.size(), models.size());
    EXPECT_EQ(ListModelNames(program.path() / "ini"), enumerated);
}

TEST(ModelFiles, NoModelFolderGivesNoModels)
{
    const TempDir program;
    EXPECT_TRUE(ListModelNames(program.path() / "ini").empty());
}

TEST(ModelFiles, LoadsTheModelFileByItsCp932Name)
{
    const TempDir program;
    program.WriteFile(Path("ini") / kHyoIni, "[Pic]\r\nFOLDER=\\PIC\\\r\n");
    const std::shared_ptr<CIniFile> definition = LoadModelDefinition(program.path() / "ini", kHyo);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->sectionNames, std::vector<std::string>{"Pic"});
    EXPECT_EQ(definition->GetString("Pic", "FOLDER"), "\\PIC\\");
}

TEST(ModelFiles, MissingOrOutsideModelFilesGiveAnEmptyDefinition)
{
    const TempDir program;
    program.WriteFile("outside.ini", "[Pic]\r\n");
    program.WriteFile(Path("ini") / "sub" / "inner.ini", "[Pic]\r\n");
    // The two middle names lead to files that do exist, so an empty result shows they were
    // refused. "\x95" is a CP932 lead byte without its second byte.
    for (const char* model : {"missing", "../outside", "sub/inner", "\x95"}) {
        const std::shared_ptr<CIniFile> definition = LoadModelDefinition(program.path() / "ini", model);
        ASSERT_NE(definition, nullptr) << model;
        EXPECT_TRUE(definition->sections.empty()) << model;
        EXPECT_TRUE(definition->sectionNames.empty()) << model;
    }
}

} // namespace
