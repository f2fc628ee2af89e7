#pragma once

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace quorvane {

// Root passes every permission check, so under root (as in CI) a permission case runs its body
// in a child process as the unprivileged user "nobody", after giving it the test's folder.
// The child's failures are printed by the child and reported here through its exit status.
template <class Body>
void AsUnprivilegedUser(const std::string& folder, Body body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t Nobody = 65534;
    ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0) << folder;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(Nobody) != 0 || setuid(Nobody) != 0) _exit(2);
        body();
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged run ended abnormally";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (status 2: it could not become nobody)";
}

}  // namespace quorvane
