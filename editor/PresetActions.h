#pragma once

#include "core/ParamStateController.h"

/**
    What the editor's toolbar, menus and preset dialogs do to an instance's
    presets, A/B states and undo history. Each action holds the controller
    mutex from its first read to its last write, and the configuration-file
    lock inside it where it touches the user preset file; the caller
    resynchronises the host afterwards, once both are released.

    An action that cannot write the user preset file changes nothing (state,
    presets and history stay as they were) and says why. Message thread.
*/
namespace PresetActions
{
    /** How an action that may be refused ended. */
    struct Result
    {
        /** Why nothing changed, for the user; empty when the action ran. */
        juce::String refusal;

        /** The preset got a new name (the overwrite action). */
        bool renamed = false;

        bool ran() const noexcept    { return refusal.isEmpty(); }
    };

    /** Loads the nearest available preset before (direction -1) or after (+1)
        the current one (a factory preset, or a stored user slot), as one undo
        step. False, leaving everything as it was, when there is none. */
    bool stepPreset (ParamStateController&, int direction);

    /** Makes the other A/B state live, every parameter's value and default
        included, as one undo step. */
    void switchABState (ParamStateController&);

    /** Copies state A into B (or B into A), loading it when the target is the
        active state, and unlinks the states; one undo step. */
    void copyABState (ParamStateController&, bool aToB);

    /** Whether the user preset file has a free user slot now; false when its
        lock cannot be had. */
    bool hasFreeUserSlot (ParamStateController&);

    /** Stores the live state as a new user preset with the name in the first
        free slot and makes it current. */
    Result createUserPreset (ParamStateController&, const juce::String& name);

    /** Renames record recordIndex when the name differs and stores the live
        state in it; refused when that record is no longer the current one. */
    Result overwriteUserPreset (ParamStateController&, int recordIndex, const juce::String& name);

    /** Deletes user preset recordIndex from the file, purges its steps from the
        history and returns to the preset the user came from (or preset 0);
        refused when that record is no longer the current one. A factory preset
        is not deleted. */
    Result deleteUserPreset (ParamStateController&, int recordIndex);

    /** Removes the stored default from the file and brings preset 0 back to
        its factory values, as one undo step; preset 0 becomes current. */
    Result revertDefaultPreset (ParamStateController&);

    /** Stores the live state as preset 0 (keeping its name) and makes it current. */
    Result storeLiveStateAsDefault (ParamStateController&);
}
