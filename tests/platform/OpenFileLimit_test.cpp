/*
 * Checks that the soft limit on open descriptors, first lowered to 256, ends at the hard limit,
 * which itself must not move.
 */
#include "platform/OpenFileLimit.h"

#include "DeepTree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace shelfmap {
namespace {

TEST(OpenFileLimit, TheSoftLimitIsRaisedToTheHardLimit) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &before), 0);
    // Raising the limit from 256 can show nothing unless the hard limit lies above it.
    if (before.rlim_max <= 256) GTEST_SKIP() << "the hard limit leaves nothing to raise";
    test::DescriptorLimit lowered(256);
    RaiseOpenFileLimit();
    rlimit after{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &after), 0);
    EXPECT_EQ(after.rlim_cur, before.rlim_max);
    EXPECT_EQ(after.rlim_max, before.rlim_max);
}

} // namespace
} // namespace shelfmap
