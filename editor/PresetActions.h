#pragma once

#include "core/ParamStateController.h"

/**
    What the editor's toolbar, menus and preset dialogs do to an instance's
    presets, A/B states and undo history. Each action holds the controller
    mutex from its first read to its last write, and the configuration-file
    lock inside it where it touches the user preset file; the caller
    resynchronises the host afterwards, once both are released.

    An action that cannot write the user preset file changes nothing (state,
    presets and history stay as they were) and says why: among others when
    the configuration-file lock is busy (busyText), or when the slot it was
    opened for no longer holds what the user saw (staleText). Message thread.
*/
namespace PresetActions
{
    /** What the user is told while another holder keeps the configuration-file lock. */
    inline const juce::String busyText { "Presets are being changed by another plug-in. Try again." };

    /** What the user is told when the file or the slot changed since the menu or dialog opened. */
    inline const juce::String staleText { "This preset was changed in another instance. Nothing was saved." };

    /** What the user saw of a preset slot when a menu or a dialog opened for
        it: a write for it goes ahead only while the slot has that name and
        the user preset file that stamp. */
    struct Target
    {
        int recordIndex = -1;
        juce::String name;
        RegularFile::Stamp fileStamp;
    };

    /** Follows the user preset file, then notes the slot of recordIndex. */
    Target takeTarget (ParamStateController&, int recordIndex);

    /** The same for the current preset. */
    Target takeCurrentTarget (ParamStateController&);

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

    /** Whether the user preset file has a free user slot, looked at under
        the configuration-file lock. */
    enum class FreeSlot { yes, no, busy };
    FreeSlot hasFreeUserSlot (ParamStateController&);

    /** Stores the live state as a new user preset with the name in the first
        free slot and makes it current; refused when the file already has a
        preset of that name. */
    Result createUserPreset (ParamStateController&, const juce::String& name);

    /** Renames the target's record when the name differs and stores the live
        state in it; refused when that record is no longer the current one or
        not a user slot. */
    Result overwriteUserPreset (ParamStateController&, const Target&, const juce::String& name);

    /** Deletes the target's user preset from the file, purges its steps from
        the history and returns to the preset the user came from (or preset
        0); refused when that record is no longer the current one. A factory
        preset is not deleted. */
    Result deleteUserPreset (ParamStateController&, const Target&);

    /** Removes the stored default (the target, preset 0) from the file and
        brings preset 0 back to its factory values, as one undo step; preset 0
        becomes current. */
    Result revertDefaultPreset (ParamStateController&, const Target&);

    /** Stores the live state as preset 0 (the target, keeping its name) and
        makes it current. */
    Result storeLiveStateAsDefault (ParamStateController&, const Target&);
}
