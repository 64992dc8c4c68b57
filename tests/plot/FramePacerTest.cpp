#include "plot/FramePacer.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double interval = 10.0;

    /** A pacer on a clock the test moves by hand, counting the frames it lets
        through. Its timer is real: the message loop runs it. */
    struct PacedFrames
    {
        double now = 1000.0;
        int frames = 0;
        FramePacer pacer { interval, [this] { ++frames; }, [this] { return now; } };

        /** Runs the message loop until the waiting request went through, or
            for a generous number of rounds; the clock stays where it is. */
        void runMessageLoop (int rounds = 200)
        {
            for (int i = 0; i < rounds && pacer.isWaiting(); ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        }
    };
}

TEST (FramePacer, TheFirstRequestDrawsAtOnce)
{
    PacedFrames paced;
    paced.pacer.request();

    EXPECT_EQ (paced.frames, 1);
    EXPECT_FALSE (paced.pacer.isWaiting());
}

TEST (FramePacer, RequestsWithinTheIntervalWaitAndShareOneFrame)
{
    PacedFrames paced;
    paced.pacer.request();

    paced.now += 0.25 * interval;
    paced.pacer.request();
    EXPECT_EQ (paced.frames, 1) << "a request within the interval draws nothing yet";
    EXPECT_TRUE (paced.pacer.isWaiting());

    paced.now += 0.25 * interval;
    paced.pacer.request();
    paced.pacer.request();
    EXPECT_EQ (paced.frames, 1);

    paced.now += interval;
    paced.runMessageLoop();
    EXPECT_FALSE (paced.pacer.isWaiting());
    EXPECT_EQ (paced.frames, 2) << "the waiting requests draw once together";

    paced.runMessageLoop (20);
    EXPECT_EQ (paced.frames, 2) << "and nothing more is drawn without a request";
}

TEST (FramePacer, ATimerThatFiresBeforeTheIntervalEndedDrawsNothingYet)
{
    PacedFrames paced;
    paced.pacer.request();
    paced.now += 0.5 * interval;
    paced.pacer.request();

    // The clock stands still: however often the timer fires, the interval
    // has not ended and the pacer waits on.
    paced.runMessageLoop (10);
    EXPECT_EQ (paced.frames, 1);
    EXPECT_TRUE (paced.pacer.isWaiting());

    paced.now += 0.5 * interval;
    paced.runMessageLoop();
    EXPECT_FALSE (paced.pacer.isWaiting());
    EXPECT_EQ (paced.frames, 2);
}

TEST (FramePacer, ARequestAnIntervalAfterTheLastFrameDrawsAtOnce)
{
    // From the frame let through, not from the request that waited for it.
    const struct { double sinceLastFrame; int framesAtOnce; } cases[] =
    {
        { 0.0,                  1 },
        { interval - 0.5,       1 },
        { interval,             2 },
        { 3.0 * interval,       2 },
    };

    for (const auto& c : cases)
    {
        PacedFrames paced;
        paced.pacer.request();
        paced.now += c.sinceLastFrame;
        paced.pacer.request();

        EXPECT_EQ (paced.frames, c.framesAtOnce) << c.sinceLastFrame;
        EXPECT_EQ (paced.pacer.isWaiting(), c.framesAtOnce == 1) << c.sinceLastFrame;
    }
}

TEST (FramePacer, ALongerIntervalWaitsForItsOwnEndUnlessAQuickerRequestComes)
{
    PacedFrames paced;
    paced.pacer.request();

    // A routine change waits out three intervals, not one.
    paced.now += 1.5 * interval;
    paced.pacer.request (3.0 * interval);
    EXPECT_EQ (paced.frames, 1);
    EXPECT_TRUE (paced.pacer.isWaiting());

    paced.runMessageLoop (10);
    EXPECT_EQ (paced.frames, 1) << "the clock stands before the longer interval's end";

    // A change that follows the user's hand is due already: it draws at once,
    // and takes the routine one with it.
    paced.pacer.request();
    EXPECT_EQ (paced.frames, 2);
    EXPECT_FALSE (paced.pacer.isWaiting());

    // An interval shorter than the pacer's own counts as its own.
    paced.now += 0.5 * interval;
    paced.pacer.request (0.1 * interval);
    EXPECT_EQ (paced.frames, 2);
    paced.now += 0.5 * interval;
    paced.runMessageLoop();
    EXPECT_EQ (paced.frames, 3);
}
