#pragma once

#include "editor/BetterTextEditor.h"
#include "overlays/DialogOverlay.h"

/**
    A dialog in which the user types a name: the family's text and buttons,
    a labelled name field (see TypedNames) and a rule, checked after every
    change of the text, that enables the confirm button. Return confirms
    exactly when the confirm button could, and does nothing otherwise.

    The field takes the keyboard focus only when the user clicks into it, and
    gives it back when the entry ends (confirm, cancel, Return or Escape).
    Message thread only.
*/
class NameEntryOverlay : public DialogOverlay,
                         public juce::TextEditor::Listener
{
public:
    ~NameEntryOverlay() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** Enables the confirm button by the dialog's rule. */
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override;
    void textEditorEscapeKeyPressed (juce::TextEditor&) override;

    juce::TextEditor& getNameField() noexcept   { return nameField; }

    /** The field's text without white space at either end. */
    juce::String getTrimmedName() const         { return nameField.getText().trim(); }

protected:
    NameEntryOverlay (const juce::String& title, Design design, const juce::String& fieldLabel);

    /** Whether the name, trimmed, may be confirmed. */
    virtual bool acceptsName (const juce::String& trimmedName) = 0;

    BetterTextEditor nameField;

private:
    void endEntry();

    const juce::String fieldLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameEntryOverlay)
};
