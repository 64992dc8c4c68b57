/*
 * Keeps undo steps in a ring of capacity slots with three indices: bottom is the oldest step,
 * position is where the next step is written, and top is the end of the redo part. push writes at
 * position and cuts off the redo part. Undo and redo read getStepBeforePosition or
 * getStepAtPosition and then move the position with retreatPosition or advancePosition. compact
 * rebuilds the ring from slot 0.
 */
#include "core/UndoHistory.h"

UndoHistory::UndoHistory (int capacityToUse, int numParameters)
    : capacity (juce::jmax (2, capacityToUse)),
      parameterCount (juce::jmax (0, numParameters))
{
    allocateSteps (capacity);
}

void UndoHistory::allocateSteps (int n)
{
    steps.assign ((size_t) juce::jmax (0, n), UndoStep{});

    const auto now = juce::Time::getMillisecondCounter();

    // Each slot starts as kind none, and all of them get the same timestamp.
    for (auto& step : steps)
        step.timestamp = now;
}

void UndoHistory::push (const UndoStep& step)
{
    top = position;
    steps[(size_t) top] = step;
    top = nextSlot (top);
    position = top;

    // The write has reached the oldest step, so that step is dropped: with capacity 4 and bottom
    // 0, the fourth push writes slot 3, top wraps to 0 and bottom moves to 1, which leaves three
    // undoable steps.
    if (position == bottom)
        bottom = nextSlot (bottom);
}

void UndoHistory::dropNewest()
{
    if (top == bottom)
        return;

    top = previousSlot (top);
    position = top;
}

void UndoHistory::pushParameterChange (juce::int32 parameterIndex, float normalisedValue)
{
    UndoStep step;
    step.kind = UndoStep::parameterChange;
    step.parameterIndex = parameterIndex;
    step.normalisedValue = normalisedValue;
    push (step);
}

void UndoHistory::pushPresetChange (juce::int32 previousPresetIndex)
{
    UndoStep step;
    step.kind = UndoStep::presetChange;
    step.presetIndex = previousPresetIndex;
    push (step);
}

void UndoHistory::pushPresetRevert (juce::int32 recordIndex, const juce::String& presetName,
                                    const std::vector<double>& plainValues,
                                    const std::map<juce::String, juce::String>& attributes)
{
    UndoStep step;
    step.kind = UndoStep::presetRevert;
    step.presetIndex = recordIndex;
    step.presetName = presetName;
    step.values = plainValues;
    step.attributes = attributes;
    push (step);
}

void UndoHistory::pushABSwitch (juce::uint8 previousSelection)
{
    UndoStep step;
    step.kind = UndoStep::abSwitch;
    step.abSelection = previousSelection;
    push (step);
}

void UndoHistory::compact()
{
    top = position;

    auto oldSteps = std::move (steps);
    allocateSteps (capacity);

    int kept = 0;

    for (int slot = bottom; slot != top; slot = nextSlot (slot))
        if (oldSteps[(size_t) slot].kind != UndoStep::none)
            steps[(size_t) kept++] = std::move (oldSteps[(size_t) slot]);

    bottom = 0;
    top = position = kept;
}

UndoStep* UndoHistory::getStepBeforePosition() noexcept
{
    return canUndo() ? &steps[(size_t) previousSlot (position)] : nullptr;
}

UndoStep* UndoHistory::getStepAtPosition() noexcept
{
    return canRedo() ? &steps[(size_t) position] : nullptr;
}

int UndoHistory::getNumUndoable() const noexcept
{
    return (position - bottom + capacity) % capacity;
}
