#pragma once

#include <gtest/gtest.h>

#include "tests/support/XErrorRecorder.h"

/** Makes every test fail that saw an X error between its start and its end,
    with the request codes in the message. Call after InitGoogleTest and
    before RUN_ALL_TESTS; installs the recorder. */
inline void failTestsOnXErrors()
{
    // Ahead of the result printer, so such a test is reported as failed.
    struct FailOnErrors : ::testing::EmptyTestEventListener
    {
        void OnTestStart (const ::testing::TestInfo&) override   { XErrorRecorder::takeErrors(); }

        void OnTestEnd (const ::testing::TestInfo&) override
        {
            for (const auto& line : XErrorRecorder::takeErrors())
                ADD_FAILURE() << line.toStdString();
        }
    };

    XErrorRecorder::install();

    auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
    auto* printer = listeners.Release (listeners.default_result_printer());
    listeners.Append (new FailOnErrors());

    if (printer != nullptr)
        listeners.Append (printer);
}
