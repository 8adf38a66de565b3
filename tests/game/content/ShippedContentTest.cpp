// The shipped content folder through every reader and its rules: the game starts on it.
#include <gtest/gtest.h>

#include "engine/core/DataFiles.h"
#include "game/scene/ContentCheck.h"

namespace {

TEST(ShippedContent, EveryFileKeepsEveryRule) {
    const std::string folder = engine::DataFiles::Folder("content");
    ASSERT_FALSE(folder.empty());
    const std::vector<std::string> problems = game::ContentCheck::Folder(folder);
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

}  // namespace
