/*
 * A dialog overlay with a labelled name field whose confirm button is enabled only while the
 * trimmed text passes acceptsName. The button, Return and Escape each drop the field's focus
 * through endEntry first.
 */
#include "overlays/NameEntryOverlay.h"

#include "editor/FontMakers.h"
#include "overlays/TypedNames.h"

NameEntryOverlay::NameEntryOverlay (const juce::String& title, Design design, const juce::String& label)
    : DialogOverlay (title, std::move (design)),
      nameField ({}),
      fieldLabel (label)
{
    // Length and characters are limited as they are typed.
    nameField.setInputRestrictions (TypedNames::maxLength, TypedNames::allowedCharacters);
    nameField.setWantsKeyboardFocus (true);
    nameField.addListener (this);
    nameField.setLookAndFeel (&overlayLookAndFeel);
    addAndMakeVisible (nameField);

    // Lays out at once, so the field has its bounds and font before the first paint.
    resized();
}

NameEntryOverlay::~NameEntryOverlay()
{
    // Cleared before destruction, so the field keeps no pointer to the look-and-feel.
    nameField.setLookAndFeel (nullptr);
}

void NameEntryOverlay::paint (juce::Graphics& g)
{
    DialogOverlay::paint (g);
    drawShadowedText (g, fieldLabel, textX, textY + scaled (67.5f), scaled (110.5f), scaled (21.5f), 14.0f * scale,
                      false, juce::Justification::centredLeft, true, juce::Colour (0xff000000u));
}

void NameEntryOverlay::resized()
{
    DialogOverlay::resized();

    nameField.setBounds (getWidth() - margin - scaled (232.5f), scaled (66.5f), scaled (230.5f), scaled (20.5f));

    // The name already in the field takes the font too, so it matches what is typed.
    nameField.applyFontToAllText (makeRegularFont (14.0f * scale), true);
}

void NameEntryOverlay::buttonClicked (juce::Button* button)
{
    endEntry();
    DialogOverlay::buttonClicked (button);
}

void NameEntryOverlay::textEditorTextChanged (juce::TextEditor&)
{
    // The button follows every change, so a refused name cannot be confirmed by a click.
    confirmButton.setEnabled (acceptsName (getTrimmedName()));
}

void NameEntryOverlay::textEditorReturnKeyPressed (juce::TextEditor&)
{
    // The rule itself, not the button: the button follows the text only once
    // the text-change notification has arrived.
    if (! acceptsName (getTrimmedName()))
        return;

    endEntry();
    confirm();
}

void NameEntryOverlay::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    endEntry();
}

void NameEntryOverlay::endEntry()
{
    // false means only the field's own focus counts, not that of a child.
    if (nameField.hasKeyboardFocus (false))
        nameField.giveAwayKeyboardFocus();
}
