/*
 * Tests findToolsFolder, which scans a colon-separated list of folders for the first one holding
 * both gfix and gbak as runnable files. When no folder in the list qualifies, it falls back to an
 * installed folder.
 */
#include "maintenance/ToolsFolder.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace dravik {
namespace {

class ToolsFolderTest : public testing::Test {
protected:
    // Creates the folder if needed, writes a tiny shell script into it, then sets its mode, so
    // runnable and non-runnable copies can be made.
    void tool(const std::string& folder, const char* name, mode_t mode)
    {
        ::mkdir((scratch / folder).c_str(), 0755);
        test::writeBytes(scratch / folder + "/" + name, "#!/bin/sh\n");
        ::chmod((scratch / folder + "/" + name).c_str(), mode);
    }

    test::ScratchFolder scratch;
};

TEST_F(ToolsFolderTest, TheFirstFolderOfPathWithBothToolsRunnable)
{
    tool("only-gfix", "gfix", 0755);
    tool("not-runnable", "gfix", 0644);
    tool("not-runnable", "gbak", 0644);
    tool("both", "gfix", 0755);
    tool("both", "gbak", 0755);
    tool("later", "gfix", 0755);
    tool("later", "gbak", 0755);
    ::mkdir((scratch / "folders").c_str(), 0755);
    ::mkdir((scratch / "folders/gfix").c_str(), 0755);
    ::mkdir((scratch / "folders/gbak").c_str(), 0755);
    // The list mixes a folder with one tool, a folder with tools that are not runnable, a relative
    // entry, an empty entry and folders named like the tools. All are passed over until "both/",
    // which is returned as written, trailing slash included, ahead of "later".
    const std::string path = scratch / "only-gfix:" + scratch / "not-runnable:relative/bin::"
        + scratch / "folders:" + scratch / "both/:" + scratch / "later";
    EXPECT_EQ(findToolsFolder(path), scratch / "both/");
}

TEST_F(ToolsFolderTest, WithoutThemOnPathTheInstalledFoldersAreTried)
{
    // The installed tools of the Debian package.
    EXPECT_EQ(findToolsFolder(""), "/usr/bin/");
    // A list whose only folder lacks the tools falls back the same way as an empty one.
    EXPECT_EQ(findToolsFolder(scratch.path()), "/usr/bin/");
}

} // namespace
} // namespace dravik
