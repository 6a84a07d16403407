#include "core/cp932.h"
#include "core/ini_file.h"
#include "ops/app_state.h"
#include "ops/model_selection.h"
#include "ops/session.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(ModelList, ListsTheModelsInByteOrderOfTheirCp932Titles)
{
    const TempDir program;
    // Created out of order; 表 is 0x95 0x5C and ｱ 0xB1 in CP932. No two names differ by case
    // alone, which a FAT card could not hold apart; byte order still puts capitals first.
    for (const char8_t* name : {u8"ｱ", u8"c", u8"表", u8"a", u8"D", u8"B"}) {
        program.WriteFile(std::filesystem::path("ini") / (std::u8string(name) + u8".ini"), "[S]\r\n");
    }
    AppState state;
    InitProgramEnvironment(state, program.path());

    ASSERT_TRUE(FillModelList(state));

    EXPECT_EQ(state.models,
              (std::vector<std::string>{"B", "D", "a", "c", Utf8ToCp932("表").value(), Utf8ToCp932("ｱ").value()}));
}

// An installed copy reads the user's own definitions before the shipped ones.
TEST(ModelList, AModelInSeveralFoldersIsListedOnceAndLoadedFromTheFirst)
{
    const TempDir user;
    const TempDir shipped;
    user.WriteFile("A.ini", "[S]\r\nFROM=user\r\n");
    shipped.WriteFile("A.ini", "[S]\r\nFROM=shipped\r\n");
    shipped.WriteFile("B.ini", "[S]\r\nFROM=shipped\r\n");
    AppState state;
    state.files.modelDirs = {user.path(), shipped.path()};

    ASSERT_TRUE(FillModelList(state));
    EXPECT_EQ(state.models, (std::vector<std::string>{"A", "B"}));

    for (const auto& [model, from] : {std::pair{"A", "user"}, std::pair{"B", "shipped"}}) {
        state.model = model;
        LoadModelDefinition(state);
        EXPECT_EQ(state.modelDef->GetString("S", "FROM"), from) << model;
    }
}
