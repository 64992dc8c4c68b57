#pragma once

#include "editor/PlatformServices.h"

#include <vector>

/** In-memory stand-ins for the desktop: the clipboard is a string, every
    address, folder and message is recorded, and a confirmation is answered
    at once with `confirmAnswer`. */
struct RecordingPlatform
{
    struct RecordingClipboard : Clipboard
    {
        void copyText (const juce::String& newText) override  { text = newText; }
        juce::String getText() override                       { return text; }

        juce::String text;
    };

    struct RecordingLauncher : DesktopLauncher
    {
        bool openAddress (const juce::URL& address) override  { addresses.add (address.toString (true)); return true; }
        void revealFolder (const juce::File& folder) override { folders.add (folder.getFullPathName()); }

        juce::StringArray addresses, folders;
    };

    struct RecordingNotifier : Notifier
    {
        /** One shown message with everything it was shown with. */
        struct Shown
        {
            juce::String title, message;
            Icon icon;
            juce::String buttonText;
            juce::Component* owner;
        };

        void showMessage (const juce::String& title, const juce::String& message, Icon icon,
                          const juce::String& buttonText, juce::Component* owner) override
        {
            messages.add (title + ": " + message);
            shown.push_back ({ title, message, icon, buttonText, owner });
        }

        void askToConfirm (const juce::String& title, const juce::String& message,
                           const juce::String&, std::function<void (bool)> onAnswer) override
        {
            messages.add (title + ": " + message);
            onAnswer (confirmAnswer);
        }

        juce::StringArray messages;
        std::vector<Shown> shown;
        bool confirmAnswer = true;
    };

    PlatformServices services() { return { clipboard, launcher, notifier }; }

    RecordingClipboard clipboard;
    RecordingLauncher launcher;
    RecordingNotifier notifier;
};
