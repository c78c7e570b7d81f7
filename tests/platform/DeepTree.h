#pragma once
// Trees far deeper than a path can name, made and taken apart through directory descriptors, and
// a lowered limit of open descriptors for the length of a test.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace shelfmap::test {

// Makes root/d/d/.../d, `levels` directories deep, each holding a file "f.txt" of one byte.
inline void MakeDeepTree(const std::filesystem::path& root, int levels) {
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 1; level <= levels; ++level) {
        ASSERT_EQ(mkdirat(fd, "d", 0755), 0) << level;
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        close(fd);
        ASSERT_GE(next, 0) << level;
        fd = next;
        const int file = openat(fd, "f.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(file, 0) << level;
        ASSERT_EQ(write(file, "x", 1), 1);
        close(file);
    }
    close(fd);
}

// Cuts a deep tree made by MakeDeepTree into pieces of at most 100 levels side by side in root,
// so that removing it by path (as the test's home is removed) never meets a path too long.
inline void CutDeepTree(const std::filesystem::path& root) {
    const int rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(rootFd, 0);
    int fd = dup(rootFd);
    for (int level = 1, piece = 0;; ++level) {
        const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (next < 0) break;
        if (level % 100 == 0) {
            const std::string name = "piece" + std::to_string(++piece);
            ASSERT_EQ(renameat(fd, "d", rootFd, name.c_str()), 0);
        }
        close(fd);
        fd = next;
    }
    close(fd);
    close(rootFd);
}

// Lowers the soft limit of open descriptors for as long as it lives.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t soft) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = soft;
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit saved_{};
};

} // namespace shelfmap::test
