#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The grip drawn in the editor's lower-right corner: a faint triangle. It
    takes no clicks; the editor itself resizes on drags in its corner and
    edges. Message thread only.
*/
class ResizeHandle : public juce::Button
{
public:
    ResizeHandle();

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResizeHandle)
};
