// What the settings window's controls do: page switching, the messages to
// the editor, links, the AAX switches, the update status and the local data.
#include "overlays/SettingsOverlay.h"

#include "core/DataFolder.h"
#include "core/SettingsStore.h"
#include "editor/UpdateEndpoint.h"
#include "overlays/LocalData.h"
#include "overlays/UpdateStatusText.h"

namespace
{
    using WindowPointer = juce::Component::SafePointer<SettingsOverlay>;

    /** The outcome in a box over the window. */
    void show (Notifier& notifier, const LocalData::Outcome& outcome, SettingsOverlay& window)
    {
        notifier.showMessage (outcome.title, outcome.message, Notifier::Icon::none, "Ok", window);
    }

    void ask (Notifier& notifier, const LocalData::Question& question, SettingsOverlay& window,
              std::function<void (bool)> onAnswer)
    {
        notifier.askToConfirm (question.title, question.message, Notifier::Icon::question, question.confirmText,
                               question.cancelText, window, std::move (onAnswer));
    }

    LocalData makeLocalData()
    {
        return LocalData (juce::File (getDataFolder ({})));
    }

    FileDialogs::Request packageDialog (const juce::String& title, bool forSaving)
    {
        // A desktop without a Desktop folder (many a Linux session) starts at
        // home: given a folder that is not there, the chooser would offer its
        // name as the file name.
        auto start = juce::File::getSpecialLocation (juce::File::userDesktopDirectory);

        if (! start.isDirectory())
            start = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

        return { title, start, "*.zip", forSaving };
    }
}

void SettingsOverlay::buttonClicked (juce::Button* button)
{
    // A radio button that its group switched off reports a click too: only
    // the one the user chose speaks.
    if (button->getRadioGroupId() != 0 && ! button->getToggleState())
        return;

    for (int i = 0; i < numPages; ++i)
        if (button == &tabButtons[i])
            return showPage (i);

    // Controls whose value the editor reads back when their message arrives.
    const std::pair<juce::Button*, const char*> messages[] = {
        { &linearButton, "changeSettings_sliderMode" },
        { &velocityButton, "changeSettings_sliderMode" },
        { &mouseToggle, "changeSettings_sliderIncrementMode" },
        { &invertButtonsToggle, "changeSettings_sliderIncrementMode" },
        { &scale100Button, "changeSettings_scale" },
        { &scale125Button, "changeSettings_scale" },
        { &scale150Button, "changeSettings_scale" },
        { &highestQualityToggle, "changeSettings_useHighestQualityRendering" },
        { &autoCheckToggle, "changeSettings_checkForUpdate" }
    };

    // The two mouse-button toggles are one setting seen from both sides.
    if (button == &mouseToggle)
        invertButtonsToggle.setToggleState (! mouseToggle.getToggleState(), juce::dontSendNotification);
    else if (button == &invertButtonsToggle)
        mouseToggle.setToggleState (! invertButtonsToggle.getToggleState(), juce::dontSendNotification);

    for (const auto& [control, message] : messages)
    {
        if (button == control)
        {
            sendActionMessage (message);
            repaint();
            return;
        }
    }

    const std::pair<juce::Button*, const char*> links[] = {
        { &downloadButton, UpdateEndpoint::productPageAddress },
        { &websiteButton, UpdateEndpoint::productPageAddress },
        { &manualButton, UpdateEndpoint::userManualAddress },
        { &tutorialButton, UpdateEndpoint::videoTutorialAddress },
        { &bugReportButton, UpdateEndpoint::bugReportAddress },
        { &facebookButton, UpdateEndpoint::facebookAddress },
        { &twitterButton, UpdateEndpoint::twitterAddress }
    };

    for (const auto& [control, address] : links)
        if (button == control)
            return openAddress (address);

    if (button == &supportButton)
        platform.launcher.openAddress (UpdateEndpoint::makeSupportMail (JucePlugin_Name),
                                       LaunchProblem::showWhenNotOpened (showProblem, LaunchProblem::mailTo (UpdateEndpoint::supportMailAddress)));
    else if (button == &checkNowButton)
    {
        statusText.setText ("Searching...", juce::dontSendNotification);
        sendActionMessage ("infoOverlay_checkForUpdate");
    }
    else if (button == &aaxSteppedToggle)
        storeAaxSwitch (aaxSteppedToggle, "AAX_stepped_force_old_behavior", "Old step mode is now ",
                        ". Please reload the affected session.");
    else if (button == &aaxLegacyIdToggle)
        storeAaxSwitch (aaxLegacyIdToggle, "AAX_useLegacyPluginID", "Legacy Plugin ID support is now ",
                        ". Please restart Pro Tools and reload the affected session.");
    else if (button == &exportButton)
        exportLocalData();
    else if (button == &importButton)
        importLocalData();
    else if (button == &deleteDataButton)
        deleteLocalData();
    else if (button == &viewDataButton)
        viewLocalData();
}

void SettingsOverlay::sliderValueChanged (juce::Slider* slider)
{
    // Every step of a drag, so the editor stores every value on the way.
    if (slider == &sensitivitySlider)
        sendActionMessage ("changeSettings_mouseSensitivity");
}

void SettingsOverlay::openAddress (const juce::String& address)
{
    if (address.isNotEmpty())
        platform.launcher.openAddress (juce::URL (address), LaunchProblem::showWhenNotOpened (showProblem, LaunchProblem::webPage (address)));
}

void SettingsOverlay::storeAaxSwitch (juce::ToggleButton& toggle, const juce::String& key,
                                      const juce::String& noticeStart, const juce::String& noticeEnd)
{
    const bool on = toggle.getToggleState();

    if (! SettingsStore::set (settings, "on_load", key, on ? "1" : "0"))
    {
        toggle.setToggleState (! on, juce::dontSendNotification);
        platform.notifier.showMessage ("Flag not updated",
                                       "The setting could not be stored: the settings file of " + juce::String (JucePlugin_Name)
                                         + " cannot be written.",
                                       Notifier::Icon::none, "OK", *this);
        return;
    }

    // There is no AAX build here, so no host cache file is deleted.
    platform.notifier.showMessage ("Flag updated", noticeStart + (on ? "active" : "inactive") + noticeEnd,
                                   Notifier::Icon::none, "OK", *this);
}

void SettingsOverlay::updateStatusText (const juce::String& errorText)
{
    const bool updateAvailable = editor.recheckUpdateAvailable();
    updateMarker.setVisible (updateAvailable);

    const auto status = UpdateStatusText::make (errorText, readSetting ("last_update_check", "version"),
                                                readSetting ("last_update_check", "time"), updateAvailable,
                                                juce::Time::currentTimeMillis());

    statusText.setText (status.text, juce::dontSendNotification);

    if (status.checkEnabled.has_value())
        checkNowButton.setEnabled (*status.checkEnabled);

    if (status.downloadEnabled.has_value())
        downloadButton.setEnabled (*status.downloadEnabled);
}

//==============================================================================
// The file chooser and the boxes belong to this window: they go with it, the
// chooser unanswered, a confirmation answering no. A confirmation answers
// later: it holds the window by a safe pointer, captures everything else by
// value, and reaches the platform's objects, which outlive every editor, by
// reference.

void SettingsOverlay::exportLocalData()
{
    const auto localData = makeLocalData();

    if (const auto problem = localData.checkExportable())
        return show (platform.notifier, *problem, *this);

    askForPackage (packageDialog ("File to be exported", true), [this, localData] (const juce::File& chosen)
    {
        show (platform.notifier, localData.exportTo (chosen), *this);
    });
}

void SettingsOverlay::importLocalData()
{
    askForPackage (packageDialog ("Select local data package to be imported", false),
                   [this, localData = makeLocalData()] (const juce::File& chosen)
                   {
                       show (platform.notifier, localData.importFrom (chosen), *this);
                   });
}

void SettingsOverlay::askForPackage (const FileDialogs::Request& request, std::function<void (const juce::File&)> onChosen)
{
    // One chooser at a time; a new one replaces the one open.
    openChooser = platform.fileDialogs.chooseFile (request, *this, [this, onChosen] (const juce::File& chosen)
    {
        openChooser.reset();

        if (chosen != juce::File())
            onChosen (chosen);
    });
}

void SettingsOverlay::deleteLocalData()
{
    auto& notifier = platform.notifier;
    const WindowPointer window (this);

    // Nothing is deleted unless both questions are confirmed while the window is open.
    ask (notifier, LocalData::firstDeletionQuestion (platform.identity.getFullName()), *this,
         [localData = makeLocalData(), &notifier, window] (bool confirmed)
         {
             if (! confirmed || window == nullptr)
                 return;

             ask (notifier, LocalData::secondDeletionQuestion(), *window, [localData, &notifier, window] (bool sure)
             {
                 if (sure && window != nullptr)
                     show (notifier, localData.deleteAll(), *window);
             });
         });
}

void SettingsOverlay::viewLocalData()
{
    const auto localData = makeLocalData();

    if (! localData.canShowFolder())
        return;

    const auto folder = localData.getDataFolder();
    platform.launcher.revealFolder (folder, LaunchProblem::showWhenNotOpened (showProblem, LaunchProblem::folder (folder)));
}
