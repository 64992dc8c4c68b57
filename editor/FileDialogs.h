#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <vector>

namespace juce { class FileChooser; }

/** Asks the user for one file to open or to save. Message thread: every
    call returns at once and the answer arrives later on the message thread,
    also when whoever asked has gone meanwhile (the callback must not
    assume it has not). */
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

    virtual ~FileDialogs() = default;

    /** onChosen receives the chosen file, or juce::File() when the user cancelled. */
    virtual void chooseFile (const Request&, std::function<void (const juce::File&)> onChosen) = 0;
};

/** JUCE's own file dialogs (juce::FileChooser without the desktop's native
    programs), on top of the plug-in's windows. The choosers it opened live
    here until they have answered. */
class JuceFileDialogs : public FileDialogs
{
public:
    JuceFileDialogs();
    ~JuceFileDialogs() override;

    void chooseFile (const Request&, std::function<void (const juce::File&)> onChosen) override;

private:
    void forget (juce::FileChooser*);

    std::vector<std::unique_ptr<juce::FileChooser>> openChoosers;
};
