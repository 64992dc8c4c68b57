/*
 * Checks LockFreeEvent as a single pending signal. wait (0) polls and takes it, repeated signals
 * collapse into one, and reset drops it. A signal from another thread wakes a waiter that has a
 * timeout and one that waits with -1.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/LockFreeEvent.h"

TEST (LockFreeEvent, ASignalIsTakenOnceAndSignalsNobodyTookCountAsOne)
{
    LockFreeEvent event;
    EXPECT_FALSE (event.wait (0));

    event.signal();
    event.signal();
    EXPECT_TRUE (event.wait (0));
    EXPECT_FALSE (event.wait (0)) << "two signals before a wait count as one";

    event.signal();
    event.reset();
    EXPECT_FALSE (event.wait (1)) << "reset drops the signal";
}

TEST (LockFreeEvent, WakesAThreadThatWaitsWithOrWithoutATimeOut)
{
    for (const int timeoutMs : { 60000, -1 })
    {
        LockFreeEvent started, event;
        bool woken = false;

        std::thread waiter ([&]
        {
            started.signal();
            woken = event.wait (timeoutMs);
        });

        ASSERT_TRUE (started.wait (60000));
        event.signal();
        waiter.join();

        EXPECT_TRUE (woken) << timeoutMs;
    }
}
