/*
 * Tests DataItemReplySlots, which hands out reply arrays from a fixed set of slots so a reply
 * keeps its values while newer ones are made, without allocating. handOut fills a slot from given
 * numbers. beginReply and publishReply build a reply ahead of time, and handOutNewest returns the
 * newest one published.
 */
#include <gtest/gtest.h>

#include "core/DataItemReplySlots.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/VarNumbers.h"

#include <vector>

TEST (DataItemReplySlots, RepliesKeepTheirValuesUntilTwoNewerOnesWereHandedOut)
{
    DataItemReplySlots slots (2);
    std::vector<juce::var> replies;
    // Reserved before counting starts, so the vector's own growth is not counted as an allocation.
    replies.reserve (12);

    {
        const AllocationCounter allocations;

        for (int i = 0; i < 12; ++i)
            replies.push_back (slots.handOut ({ (double) i, -(double) i }));

        EXPECT_EQ (allocations.getCount(), 0);
    }

    for (size_t i = 0; i + 2 < replies.size(); ++i)
    {
        // Three replies in a row never share an array, so the two before the newest keep their
        // values.
        EXPECT_NE (replies[i].getArray(), replies[i + 1].getArray());
        EXPECT_NE (replies[i].getArray(), replies[i + 2].getArray());
    }

    const auto size = replies.size();
    EXPECT_EQ (asDoubles (replies[size - 1]), (std::vector<double> { 11.0, -11.0 }));
    EXPECT_EQ (asDoubles (replies[size - 2]), (std::vector<double> { 10.0, -10.0 }));
}

TEST (DataItemReplySlots, ReplyMadeAheadIsHandedOutUntilANewerOneIsPublished)
{
    DataItemReplySlots slots;
    // Before any publishReply, handOutNewest is expected to give a void var.
    EXPECT_TRUE (slots.handOutNewest().isVoid()) << "nothing published yet";

    const auto publish = [&slots] (double number)
    {
        auto& reply = slots.beginReply();
        reply.resize (1);
        reply.getReference (0) = number;
        slots.publishReply();
    };

    publish (1.0);
    const auto first = slots.handOutNewest();
    publish (2.0);
    EXPECT_EQ (asDoubles (slots.handOutNewest()), (std::vector<double> { 2.0 }));

    // Handing out the same reply again still protects the one before it.
    const auto second = slots.handOutNewest();
    publish (3.0);
    publish (4.0);
    EXPECT_EQ (asDoubles (first), (std::vector<double> { 1.0 }));
    EXPECT_EQ (asDoubles (second), (std::vector<double> { 2.0 }));
    EXPECT_EQ (asDoubles (slots.handOutNewest()), (std::vector<double> { 4.0 }));
}
