/*
 * Checks that BetterTextEditor::focusGained tells listeners, through the message loop, that focus
 * was lost, and that it selects no text even with select-all-on-focus on.
 */
#include <gtest/gtest.h>

#include "editor/BetterTextEditor.h"

TEST (BetterTextEditor, GainingTheFocusIsReportedAsLosingItAndSelectsNothing)
{
    struct FocusEar : juce::TextEditor::Listener
    {
        void textEditorFocusLost (juce::TextEditor&) override { ++lost; }
        int lost = 0;
    } ear;

    BetterTextEditor field ("name");
    field.setText ("Bass 1");
    field.setSelectAllWhenFocused (true);
    field.addListener (&ear);
    // Called directly, without a window or a real focus change.
    field.focusGained (juce::Component::focusChangedByMouseClick);

    // The focus message is delivered asynchronously; wait for it, not for a time.
    for (int round = 0; round < 500 && ear.lost == 0; ++round)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

    EXPECT_EQ (ear.lost, 1);
    EXPECT_TRUE (field.getHighlightedRegion().isEmpty());
    field.removeListener (&ear);
}
