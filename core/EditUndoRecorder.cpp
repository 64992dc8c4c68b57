/*
 * Decides whether an editor edit extends the step just before the history position or starts a new
 * step, using the time since that step last absorbed an edit. Only parameterChange and
 * parameterGroup steps are extended. Each absorbed edit moves the step's timestamp to now, so a
 * steady stream of edits keeps extending one step.
 */
#include "core/EditUndoRecorder.h"

namespace
{
bool covers (const UndoStep& step, int parameterIndex)
{
    if (step.kind == UndoStep::parameterChange)
        return step.parameterIndex == parameterIndex;

    return step.parameterValues.count (parameterIndex) != 0;
}

void mergeInto (UndoStep& step, int parameterIndex, float previousValue)
{
    // A single-parameter step that meets a second parameter becomes a group and keeps the first
    // parameter's stored value.
    if (step.kind == UndoStep::parameterChange && step.parameterIndex != parameterIndex)
    {
        step.kind = UndoStep::parameterGroup;
        step.parameterValues = { { step.parameterIndex, step.normalisedValue } };
        step.parameterIndex = 0;
        step.normalisedValue = 0.0f;
    }

    if (step.kind == UndoStep::parameterGroup)
        step.parameterValues.emplace (parameterIndex, previousValue);
}
} // namespace

bool EditUndoRecorder::record (UndoHistory& history, int parameterIndex, float previousValue, juce::uint32 now)
{
    if (auto* last = history.getStepBeforePosition();
        last != nullptr && (last->kind == UndoStep::parameterChange || last->kind == UndoStep::parameterGroup))
    {
        // Unsigned subtraction stays right across a wrap of the counter: last 4294967290 and now
        // 10 give elapsed 16.
        const juce::uint32 elapsed = now - last->timestamp;

        if (elapsed <= mergeWindowMs)
        {
            mergeInto (*last, parameterIndex, previousValue);
            last->timestamp = now;
            return false;
        }

        // Beyond 49 ms only a parameter the step already covers extends it, up to 999 ms; an edit
        // to another parameter 500 ms later starts a new step.
        if (elapsed <= continuationWindowMs && covers (*last, parameterIndex))
        {
            last->timestamp = now;
            return false;
        }
    }

    history.pushParameterChange (parameterIndex, previousValue);
    history.getStepBeforePosition()->timestamp = now;
    return true;
}
