#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

/** Tests about file permissions mean nothing as root, who writes whatever
    the permissions say (and CI runs as root). Started as root, such a test
    runs itself again as "nobody" in a child process without a display, and
    its result is the child's. */
namespace UnprivilegedRun
{
    enum class Outcome { runHere, ranInChild, impossible };

    inline Outcome delegateWhenRoot()
    {
        if (geteuid() != 0)
            return Outcome::runHere;

        if (access ("/usr/bin/setpriv", X_OK) != 0)
            return Outcome::impossible;

        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto filter = std::string ("--gtest_filter=") + info->test_suite_name() + "." + info->name();

        char self[4096] = {};

        if (readlink ("/proc/self/exe", self, sizeof (self) - 1) <= 0)
            return Outcome::impossible;

        const auto child = fork();

        if (child == 0)
        {
            unsetenv ("DISPLAY");
            execl ("/usr/bin/setpriv", "setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                   self, filter.c_str(), static_cast<char*> (nullptr));
            _exit (127);
        }

        int status = 0;

        if (child < 0 || waitpid (child, &status, 0) != child)
            return Outcome::impossible;

        EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0) << "the unprivileged run failed";
        return Outcome::ranInChild;
    }
}

/** The first statement of a test that needs an unprivileged user. */
#define RUN_AS_UNPRIVILEGED_USER()                                                                          \
    switch (UnprivilegedRun::delegateWhenRoot())                                                            \
    {                                                                                                       \
        case UnprivilegedRun::Outcome::runHere:     break;                                                  \
        case UnprivilegedRun::Outcome::ranInChild:  return;                                                 \
        case UnprivilegedRun::Outcome::impossible:  GTEST_SKIP() << "needs setpriv to run as nobody"; return; \
    }
