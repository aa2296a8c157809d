/*
 * folderOf keeps everything up to and including the last '/', or nothing when there is no '/'.
 * executableFolder must give an absolute folder that ends in '/'.
 */
#include "platform/ExecutableFolder.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

TEST(ExecutableFolder, CutsAfterTheLastSeparator)
{
    EXPECT_EQ(folderOf("/opt/dravik/bin/dravik"), "/opt/dravik/bin/");
    EXPECT_EQ(folderOf("/dravik"), "/");
    EXPECT_EQ(folderOf("dravik"), "");
}

TEST(ExecutableFolder, NamesTheFolderOfThisTestProgram)
{
    const std::string folder = executableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(folder.front(), '/');
}

} // namespace
} // namespace dravik
