#pragma once

#include "core/ParamStateController.h"

/** The tooltip text of an undo step, as the undo and redo buttons show it;
    empty for an empty step. Call with the controller mutex held. */
juce::String describeUndoStep (ParamStateController& controller, const UndoStep& step);
