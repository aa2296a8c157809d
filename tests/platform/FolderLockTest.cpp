/*
 * Checks FolderLock. A folder can be held by one lock at a time, even within one process, and a
 * zero wait fails at once while it is held. Other folders are not affected, the lock is free again
 * once its holder is destroyed, and a folder that cannot be opened is never held.
 */
#include "platform/FolderLock.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace dravik {
namespace {

using namespace std::chrono_literals;

TEST(FolderLock, OneHolderAtATimeAndFreeAgainWhenItGoes)
{
    const test::ScratchFolder folder;
    const test::ScratchFolder other;
    {
        const FolderLock first(folder.path());
        ASSERT_TRUE(first.held());
        // With 0ms the second attempt gives up at once instead of waiting for the first holder.
        EXPECT_FALSE(FolderLock(folder.path(), 0ms).held());
        EXPECT_TRUE(FolderLock(other.path(), 0ms).held()) << "another folder is free";
    }
    // first was destroyed at the end of the block above, so the folder can be locked again.
    EXPECT_TRUE(FolderLock(folder.path(), 0ms).held());
}

TEST(FolderLock, AFolderThatCannotBeOpenedIsNotLocked)
{
    const test::ScratchFolder folder;
    EXPECT_FALSE(FolderLock(folder / "missing", 0ms).held());
}

} // namespace
} // namespace dravik
