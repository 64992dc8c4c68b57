#pragma once

#include "editor/PlatformServices.h"

#include <utility>
#include <vector>

/** In-memory stand-ins for the desktop: the clipboard is a string, every
    address, folder and message is recorded (an address or folder opens, or
    fails at once when `launcher.opens` is false), a confirmation is answered
    at once with `confirmAnswer`, a file dialog with `chosenFile` (or held
    until the test answers it, while its asker keeps it), and the user is a
    fixed account. */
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
        void openAddress (const juce::URL& address, Ended onEnded) override
        {
            addresses.add (address.toString (true));
            answer (onEnded);
        }

        void revealFolder (const juce::File& folder, Ended onEnded) override
        {
            folders.add (folder.getFullPathName());
            answer (onEnded);
        }

        /** Says at once whether the desktop could open it: `opens`. */
        void answer (const Ended& onEnded) const
        {
            if (onEnded)
                onEnded (opens);
        }

        juce::StringArray addresses, folders;
        bool opens = true;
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
                          const juce::String& buttonText, juce::Component& owner) override
        {
            messages.add (title + ": " + message);
            shown.push_back ({ title, message, icon, buttonText, &owner });
        }

        /** One confirmation with everything it was asked with. */
        struct Asked
        {
            juce::String title, message;
            Icon icon;
            juce::String confirmText, cancelText;
            juce::Component* owner;
        };

        void askToConfirm (const juce::String& title, const juce::String& message, Icon icon,
                           const juce::String& confirmText, const juce::String& cancelText,
                           juce::Component& owner, std::function<void (bool)> onAnswer) override
        {
            messages.add (title + ": " + message);
            asked.push_back ({ title, message, icon, confirmText, cancelText, &owner });
            onAnswer (confirmAnswer);
        }

        juce::StringArray messages;
        std::vector<Shown> shown;
        std::vector<Asked> asked;
        bool confirmAnswer = true;
    };

    struct RecordingFileDialogs : FileDialogs
    {
        /** The open dialog as its asker holds it: deleted, it can no longer be answered. */
        struct Handle : Open
        {
            explicit Handle (RecordingFileDialogs& d) : dialogs (d)   { dialogs.open = this; }

            ~Handle() override
            {
                if (dialogs.open == this)
                {
                    dialogs.open = nullptr;
                    dialogs.pending = nullptr;
                }
            }

            RecordingFileDialogs& dialogs;
        };

        std::unique_ptr<Open> chooseFile (const Request& request, juce::Component& owner,
                                          std::function<void (const juce::File&)> onChosen) override
        {
            requests.push_back (request);
            owners.push_back (&owner);
            pending = std::move (onChosen);
            auto handle = std::make_unique<Handle> (*this);

            if (answerAtOnce)
                answer (chosenFile);

            return handle;
        }

        /** Answers the open dialog, as the user would; juce::File() cancels. */
        void answer (const juce::File& file)
        {
            if (auto onChosen = std::exchange (pending, nullptr))
                onChosen (file);
        }

        std::vector<Request> requests;
        std::vector<juce::Component*> owners;
        std::function<void (const juce::File&)> pending;
        Handle* open = nullptr;
        juce::File chosenFile;
        bool answerAtOnce = true;
    };

    struct FixedIdentity : UserIdentity
    {
        juce::String getLoginName() override                   { return loginName; }
        juce::String getFullName() override                    { return fullName; }
        juce::String getOwnerName (const juce::File&) override { return ownerName; }

        juce::String loginName { "tester" }, fullName { "Test User" }, ownerName { "tester" };
    };

    PlatformServices services() { return { clipboard, launcher, notifier, fileDialogs, identity }; }

    RecordingClipboard clipboard;
    RecordingLauncher launcher;
    RecordingNotifier notifier;
    RecordingFileDialogs fileDialogs;
    FixedIdentity identity;
};
