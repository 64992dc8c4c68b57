#pragma once

#include <array>
#include <atomic>

/** Hands values from one writer thread to one reader thread without either
    ever waiting for the other.

    Three slots: the writer owns one, the reader owns one, and the third is
    shared. The writer fills its slot, marks it fresh and swaps it with the
    shared one; the reader marks its slot consumed and swaps it with the
    shared one, and finds a fresh slot there exactly when something was
    published since its last pull. When the writer publishes twice before a
    pull, the reader gets the newer value only; a slot is never written and
    read at the same time.

    Each swap is an acquire-release exchange: it publishes everything written
    to the slot given away and makes visible everything written to the slot
    received. The fresh flags are plain: a slot's flag is touched only by the
    side that owns the slot at that moment.
*/
template <typename Value>
class TripleBuffer
{
public:
    /** Writer thread: the slot to fill. Its old contents are whatever was
        there (a value published two swaps ago or one the reader consumed). */
    Value& getWriteSlot() noexcept          { return writeSlot->value; }

    /** Writer thread: hands the filled slot over, replacing any value the
        reader has not taken yet. */
    void publish() noexcept
    {
        writeSlot->fresh = true;
        writeSlot = shared.exchange (writeSlot, std::memory_order_acq_rel);
    }

    /** Reader thread: the newest published value, or nullptr when nothing was
        published since the last pull. The value stays the reader's until the
        next pull. */
    Value* pull() noexcept
    {
        readSlot->fresh = false;
        readSlot = shared.exchange (readSlot, std::memory_order_acq_rel);
        return readSlot->fresh ? &readSlot->value : nullptr;
    }

private:
    struct Slot
    {
        Value value {};
        bool fresh = false;
    };

    std::array<Slot, 3> slots;
    Slot* writeSlot = &slots[0];
    std::atomic<Slot*> shared { &slots[1] };
    Slot* readSlot = &slots[2];
};
