#pragma once

#include "editor/BetterTextEditor.h"
#include "editor/PlatformServices.h"
#include "overlays/WindowOverlay.h"
#include "skins/LfTextEditor.h"

/**
    The window that shows the plug-in's state as one line of text, the share
    code, for the user to pass on: pasted into another instance it recalls
    the state. An optional preset name goes into the code as its first
    attribute, `_preset_name`, so that the paste can create a user preset of
    that name. The code is copied to the clipboard or put into a new e-mail;
    when no mail program opens, the editor's banner says so.

    The state text is taken once, when the editor opens the window; later
    changes of the state do not reach it. Message thread only.
*/
class SharePresetOverlay : public WindowOverlay,
                           private juce::TextEditor::Listener
{
public:
    /** stateText: the state as the editor's copy command writes it. */
    SharePresetOverlay (const juce::String& stateText, PlatformServices platform, ShowLaunchProblem showProblem);
    ~SharePresetOverlay() override;

    /** The code for the current name: the state text with the name inserted,
        or replaced, right after the element name; the state text alone when
        the name field is empty. */
    juce::String buildShareCode() const;

    /** buildShareCode for a given text and name. Applied to its own result
        with the same name it gives the same code. */
    static juce::String buildShareCode (const juce::String& code, const juce::String& name);

    /** A new e-mail with the code between two marker lines. */
    static juce::URL makeMail (const juce::String& shareCode);

    const juce::String& getShareCode() const noexcept   { return shareCode; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void setScale (float newScale) override;

    LfTextEditor codeEditorSkin;
    juce::TextButton copyButton { "Copy to Clipboard" }, emailButton { "Share via e-mail" };
    juce::TextEditor codeEditor;
    BetterTextEditor presetNameEditor { "presetName" };

private:
    void textEditorTextChanged (juce::TextEditor&) override;
    void textEditorReturnKeyPressed (juce::TextEditor&) override {}

    const PlatformServices platform;
    const ShowLaunchProblem showProblem;
    juce::String shareCode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharePresetOverlay)
};
