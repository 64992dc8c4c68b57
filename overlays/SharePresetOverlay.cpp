/*
 * Builds the share code from the state text the constructor receives, keeps it in shareCode and
 * shows it in the read-only code editor. When a preset name is given, it is inserted as an
 * attribute after the text's first word. Each edit of the name field rebuilds the code from the
 * previous code, not from the original text, so the static builder has to replace an attribute it
 * inserted earlier instead of adding a second one. The copy button puts shareCode on the
 * clipboard. The e-mail button opens a mailto URL from makeMail and reports through the problem
 * callback when nothing opened.
 */
#include "overlays/SharePresetOverlay.h"

#include "editor/FontMakers.h"
#include "overlays/TypedNames.h"

namespace
{
    // JucePlugin_Name is the plug-in name from JUCE's build settings; it fills the e-mail's
    // subject and body.
    const juce::String pluginName (JucePlugin_Name);
    const juce::String nameAttribute ("_preset_name=");
}

SharePresetOverlay::SharePresetOverlay (const juce::String& stateText, PlatformServices platformServices,
                                        ShowLaunchProblem problemShower)
    : WindowOverlay ("SHARE PRESET"), platform (platformServices), showProblem (std::move (problemShower))
{
    for (auto* button : { &copyButton, &emailButton })
    {
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
        button->setLookAndFeel (&overlayLookAndFeel);
        addAndMakeVisible (button);
    }

    codeEditor.setMultiLine (true, true);
    codeEditor.setReadOnly (true);
    codeEditor.setSelectAllWhenFocused (true);
    codeEditor.setLookAndFeel (&codeEditorSkin);
    addAndMakeVisible (codeEditor);

    // The allowed characters contain no double quote, so an inserted name always ends at the next
    // quote, which buildShareCode relies on when it replaces it.
    presetNameEditor.setInputRestrictions (TypedNames::maxLength, TypedNames::allowedCharacters);
    presetNameEditor.setWantsKeyboardFocus (true);
    presetNameEditor.addListener (this);
    presetNameEditor.setTextToShowWhenEmpty ("Preset Name (optional)", juce::Colours::grey);
    presetNameEditor.setLookAndFeel (&overlayLookAndFeel);
    addAndMakeVisible (presetNameEditor);

    setSize (scaled (440.5f), scaled (370.5f));

    // shareCode must be set before buildShareCode runs, because it reads it; the name field is
    // still empty here, so any name attribute already in the text is removed.
    shareCode = stateText;
    codeEditor.setText (buildShareCode(), juce::dontSendNotification);
}

SharePresetOverlay::~SharePresetOverlay() = default;

juce::String SharePresetOverlay::buildShareCode() const
{
    return buildShareCode (shareCode, presetNameEditor.getText());
}

juce::String SharePresetOverlay::buildShareCode (const juce::String& code, const juce::String& name)
{
    // Example: for the code <Prog a="1"/> and the name Lead, the prefix is <Prog, the suffix is
    // a="1"/>, and the result is <Prog _preset_name="Lead" a="1"/>.
    const auto firstSpace = code.indexOfChar (' ');
    const auto prefix = firstSpace > 0 ? code.substring (0, firstSpace) : juce::String();
    juce::String suffix;

    if (code.contains (" " + nameAttribute + "\""))
    {
        // The name inserted earlier ends at the second quote of the text.
        const auto open = code.indexOfChar ('"');
        const auto close = code.indexOfChar (open + 1, '"');
        // Renaming that result to Bass takes everything after the second quote as the suffix,
        // giving <Prog _preset_name="Bass" a="1"/>, so the old name is replaced rather than
        // repeated.
        suffix = close >= 0 ? code.substring (close + 1) : code;
    }
    else
    {
        // A text with no space leaves the prefix empty and the suffix whole, so the name attribute
        // then comes first.
        suffix = code.substring (prefix.length());
    }

    if (name.isEmpty())
        return prefix + suffix;

    return prefix + " " + nameAttribute + "\"" + name + "\"" + suffix;
}

juce::URL SharePresetOverlay::makeMail (const juce::String& code)
{
    const juce::String body = "This e-mail contains a " + pluginName + " Preset. To load it, just copy and paste the code "
                              "below into a " + pluginName + " instance.\n\n"
                              "-------- copy code below this line --------\n\n"
                            + code + "\n\n"
                              "-------- copy code above this line --------\n\n\n";

    return juce::URL ("mailto:").withParameter ("subject", pluginName + " Preset").withParameter ("body", body);
}

void SharePresetOverlay::textEditorTextChanged (juce::TextEditor&)
{
    // Rebuilt from the current code, which already carries the previous name, not from the state
    // text given to the constructor.
    shareCode = buildShareCode();
    codeEditor.setText (shareCode);
}

void SharePresetOverlay::buttonClicked (juce::Button* button)
{
    if (button == &copyButton)
    {
        // Selecting everything shows the user exactly what went to the clipboard.
        codeEditor.setHighlightedRegion ({ 0, shareCode.length() });
        platform.clipboard.copyText (shareCode);
    }
    else if (button == &emailButton)
    {
        // The launch callback reports through showProblem only when no mail program opened.
        platform.launcher.openAddress (makeMail (shareCode), LaunchProblem::showWhenNotOpened (showProblem, LaunchProblem::shareMail()));
    }
}

void SharePresetOverlay::setScale (float newScale)
{
    WindowOverlay::setScale (newScale);
    // The size is given in scaled units, so a new scale needs a new size.
    setSize (scaled (440.5f), scaled (370.5f));
}

void SharePresetOverlay::paint (juce::Graphics& g)
{
    paintWindow (g, title);

    const auto x = scaled (15.5f);
    const auto width = getWidth() - scaled (30.5f);
    drawShadowedLine (g, "Copy & paste the following code to share or recall the current plug-in state.",
                      x, textY + scaled (30.5f), width, juce::Colours::black);
    drawShadowedLine (g, "Optional: By specifying a preset name, this code will automatically try to create a user "
                         "preset (when pasted).",
                      x, textY + scaled (49.5f), width, juce::Colours::black);
}

void SharePresetOverlay::resized()
{
    WindowOverlay::resized();

    const auto codeFont = makeRegularFont (13.0f * scale);
    codeEditor.setScrollBarThickness (scaled (8.5f));
    codeEditor.setFont (codeFont);
    // setFont alone affects only text added afterwards; applyFontToAllText restyles the text the
    // editor already holds.
    codeEditor.applyFontToAllText (codeFont);

    // The name follows the scale as the window's other texts do.
    const auto nameFont = makeRegularFont (14.0f * scale);
    presetNameEditor.setFont (nameFont);
    presetNameEditor.applyFontToAllText (nameFont);

    const auto W = getWidth(), H = getHeight();
    // The two buttons share the width that is left after three gaps: the left margin, the gap
    // between them and the right margin.
    const auto buttonWidth = (W - scaled (45.5f)) / 2;

    presetNameEditor.setBounds (scaled (15.5f), scaled (75.5f), W - scaled (30.5f), scaled (20.5f));
    copyButton.setBounds (scaled (15.5f), H - scaled (41.5f), buttonWidth, scaled (26.5f));
    emailButton.setBounds (copyButton.getRight() + scaled (15.5f), H - scaled (41.5f), buttonWidth, scaled (26.5f));
    codeEditor.setBounds (scaled (12.5f), scaled (104.5f), W - scaled (24.5f), scaled (215.5f));
}
