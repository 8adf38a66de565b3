/*
 * Checks that Choose returns its second text in Chinese and its first in English, then restores
 * the shared version.
 */
#include <gtest/gtest.h>

#include "game/ui/Language.h"

using game::Language;
using game::LanguageEnum;

TEST(Language, ChineseByDefaultEnglishWhenSwitched) {
    ASSERT_EQ(Language::version, LanguageEnum::chinese);
    EXPECT_EQ(Language::Choose(" And ", "且"), "且");
    Language::version = LanguageEnum::english;
    EXPECT_EQ(Language::Choose(" And ", "且"), " And ");
    Language::version = LanguageEnum::chinese;
}
