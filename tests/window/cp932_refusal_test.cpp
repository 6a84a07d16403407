/*
 * Runs a table of texts through Cp932RefusalMessage and compares the whole result, so the wording,
 * the order of first appearance and the U+ numbers are all pinned.
 */
#include "window/cp932_refusal.h"

#include <gtest/gtest.h>

TEST(Cp932Refusal, NamesEachCharacterCp932CannotHoldOnceWithItsNumber)
{
    const std::string prefix = "次の文字はminiSDカードに保存できないため、入力できません: ";
    const struct {
        const char* name;
        std::string text;
        // Nullopt means nothing is refused. The last case has eleven distinct characters: ten are
        // listed, and U+010A becomes the ellipsis.
        std::optional<std::string> expected;
    } cases[] = {
        {"Japanese and ASCII", "富士山 Mt. Fuji ｶﾅ", std::nullopt},
        {"a look-alike CP932 holds as another", "\u301C\u2212", std::nullopt},
        {"nothing", "", std::nullopt},
        {"an emoji twice and an accent", "a😀b😀é", prefix + "「😀」(U+1F600)「é」(U+00E9)"},
        {"a character that draws as nothing", "x\u200By", prefix + "「\u200B」(U+200B)"},
        {"more than ten", "ĀāĂăĄąĆćĈĉĊ",
         prefix + "「Ā」(U+0100)「ā」(U+0101)「Ă」(U+0102)「ă」(U+0103)「Ą」(U+0104)「ą」(U+0105)"
                  "「Ć」(U+0106)「ć」(U+0107)「Ĉ」(U+0108)「ĉ」(U+0109)…"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cp932RefusalMessage(c.text), c.expected) << c.name;
    }
}
