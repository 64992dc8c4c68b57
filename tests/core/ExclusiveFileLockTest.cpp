#include <gtest/gtest.h>

#include "core/ExclusiveFileLock.h"

TEST (ExclusiveFileLock, TwoLockObjectsOnOneFileExcludeEachOtherInOneProcess)
{
    // Two plug-in modules in one host each have their own lock object.
    const juce::TemporaryFile temp (".lock");
    ExclusiveFileLock first (temp.getFile()), second (temp.getFile());

    ASSERT_TRUE (first.enter (0));
    EXPECT_FALSE (second.enter (0)) << "the second module got in while the first held the lock";
    EXPECT_FALSE (second.enter (30));

    first.exit();
    EXPECT_TRUE (second.enter (0)) << "released by the holder";
    EXPECT_FALSE (first.enter (0));

    second.exit();
    EXPECT_TRUE (first.enter (0));
}
