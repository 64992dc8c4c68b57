#pragma once

#include "editor/Notifier.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace juce { class Component; }

/** Asks the user for one file to open or to save, in a dialog that belongs
    to the window that asked. Message thread: every call returns at once and
    the answer arrives later on the message thread. */
class FileDialogs
{
public:
    struct Request
    {
        juce::String title;
        juce::File startFolder;
        juce::String patterns;   // such as "*.zip"
        bool forSaving = false;  // a save dialog warns before replacing an existing file
    };

    /** An open file dialog. Deleting it closes the dialog without an answer. */
    class Open
    {
    public:
        virtual ~Open() = default;
    };

    virtual ~FileDialogs() = default;

    /** Opens a dialog over `owner` (a component of the window it belongs to)
        and hands it to the caller, who keeps it as long as the question
        stands: the dialog lives no longer than that, and an answer comes only
        while it is kept. onChosen receives the chosen file, or juce::File()
        when the user cancelled; it may delete the dialog. */
    virtual std::unique_ptr<Open> chooseFile (const Request&, juce::Component& owner,
                                              std::function<void (const juce::File&)> onChosen) = 0;
};

/** JUCE's file browser (juce::FileBrowserComponent) in a dialog window of our
    own over the window that asked, modal to that window alone; it asks
    before replacing a file through the notifier, in a box over itself.
    Neither JUCE's process-wide modal state nor the desktop's programs are
    used, and nothing outlives the window that asked. */
class JuceFileDialogs : public FileDialogs
{
public:
    /** The notifier outlives every dialog. */
    explicit JuceFileDialogs (Notifier& notifierToUse) : notifier (notifierToUse) {}

    std::unique_ptr<Open> chooseFile (const Request&, juce::Component& owner,
                                      std::function<void (const juce::File&)> onChosen) override;

private:
    Notifier& notifier;
};
