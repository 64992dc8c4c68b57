#pragma once

#include <map>
#include <vector>

#include <juce_core/juce_core.h>

/** One entry of the undo history: what brings the state back to how it was
    before one change. Which fields count depends on the kind.
*/
struct UndoStep
{
    enum Kind
    {
        none              = 0,
        parameterChange   = 1,
        presetChange      = 2,
        presetRevert      = 3,
        abSwitch          = 4,
        copyAToB          = 5,
        copyBToA          = 6,
        presetRename      = 7,
        parameterGroup    = 8,
        attributeChange   = 9
    };

    juce::String presetName;                       // kinds 3, 7
    juce::int32 parameterIndex = 0;                // kind 1
    float normalisedValue = 0.0f;                  // kind 1
    std::vector<double> values;                    // kinds 3, 5, 6: plain values
    juce::int32 presetIndex = 0;                   // kind 2; kind 3: the record whose name presetName is
    juce::uint8 abSelection = 0;                   // kind 4: 0 = A, 1 = B
    bool abLinked = false;                         // kinds 5, 6
    std::map<juce::int32, float> parameterValues;  // kind 8: normalised values
    std::map<juce::String, juce::String> attributes; // kinds 3, 5, 6, 9
    juce::int32 kind = none;
    juce::uint32 timestamp = juce::Time::getMillisecondCounter();
};

/** A fixed ring of undo steps. The steps from the oldest up to the position
    can be undone, those from the position up to the newest can be redone.
    The ring keeps at most capacity - 1 steps.

    Nothing here locks: callers hold the controller mutex.
*/
class UndoHistory
{
public:
    UndoHistory (int capacity, int parameterCount);

    /** Replaces the ring by n new steps. */
    void allocateSteps (int n);

    /** Stores a copy of the step as the newest one, dropping whatever could
        have been redone and, when the ring is full, the oldest step. */
    void push (const UndoStep& step);

    /** Withdraws the newest step (used right after a push). */
    void dropNewest();

    void pushParameterChange (juce::int32 parameterIndex, float normalisedValue);
    void pushPresetChange (juce::int32 previousPresetIndex);
    void pushPresetRevert (juce::int32 recordIndex, const juce::String& presetName, const std::vector<double>& plainValues,
                           const std::map<juce::String, juce::String>& attributes);
    void pushABSwitch (juce::uint8 previousSelection);

    /** Drops the redo part and every undoable step of kind none, keeping the
        order of the others. */
    void compact();

    bool canUndo() const noexcept               { return position != bottom; }
    bool canRedo() const noexcept               { return position != top; }

    /** The step undo would apply, or null when there is none. */
    UndoStep* getStepBeforePosition() noexcept;
    /** The step redo would apply, or null when there is none. */
    UndoStep* getStepAtPosition() noexcept;

    /** Moves the position back by one step (after an undo) or on by one
        (after a redo). */
    void retreatPosition() noexcept             { position = previousSlot (position); }
    void advancePosition() noexcept             { position = nextSlot (position); }

    int previousSlot (int slot) const noexcept  { return slot == 0 ? capacity - 1 : slot - 1; }
    int nextSlot (int slot) const noexcept      { return slot + 1 == capacity ? 0 : slot + 1; }

    UndoStep& getSlot (int slot)                { return steps[(size_t) slot]; }

    int getParameterCount() const noexcept      { return parameterCount; }
    int getTop() const noexcept                 { return top; }
    int getPosition() const noexcept            { return position; }
    int getBottom() const noexcept              { return bottom; }

    /** Number of steps that can be undone. */
    int getNumUndoable() const noexcept;

private:
    std::vector<UndoStep> steps;
    int capacity;
    int parameterCount;
    int top = 0, position = 0, bottom = 0;
};
