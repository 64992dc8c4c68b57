#include "editor/FileDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

JuceFileDialogs::JuceFileDialogs() = default;
JuceFileDialogs::~JuceFileDialogs() = default;

void JuceFileDialogs::chooseFile (const Request& request, std::function<void (const juce::File&)> onChosen)
{
    using Browser = juce::FileBrowserComponent;
    const int flags = Browser::canSelectFiles
                    | (request.forSaving ? Browser::saveMode | Browser::warnAboutOverwriting : Browser::openMode);

    // JUCE's own dialog, never zenity or kdialog: to start those JUCE changes
    // the host process's working directory and environment (setenv is not
    // safe while the host's other threads run), and their window would open
    // behind the settings window, which stays on top.
    openChoosers.push_back (std::make_unique<juce::FileChooser> (request.title, request.startFolder, request.patterns, false));
    auto* chooser = openChoosers.back().get();

    chooser->launchAsync (flags, [this, chooser, onChosen = std::move (onChosen)] (const juce::FileChooser& answered)
    {
        if (onChosen)
            onChosen (answered.getResult());

        // The chooser is still running this callback: it goes afterwards.
        juce::MessageManager::callAsync ([this, chooser] { forget (chooser); });
    });
}

void JuceFileDialogs::forget (juce::FileChooser* chooser)
{
    openChoosers.erase (std::remove_if (openChoosers.begin(), openChoosers.end(),
                                        [chooser] (const auto& open) { return open.get() == chooser; }),
                        openChoosers.end());
}
