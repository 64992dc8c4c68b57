/*
 * Shows a file chooser in a BVRDialog over the asking window and answers once with the chosen file
 * or juce::File(). chooseFile builds a ChooserWindow, whose ChooserPanel holds the browser and its
 * buttons. The panel reports through its finished callback, which is cleared on first use. In save
 * mode, choosing an existing file first asks for confirmation through the Notifier. ChooserWindow
 * hides the dialog and posts the answer, checking on arrival that the dialog, and so the
 * ChooserWindow, still exists.
 */
#include "editor/FileDialogs.h"

#include "overlays/BVRDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    // Unscaled panel size: at scale 2 the panel is 1201 by 901 pixels.
    constexpr float designWidth = 600.5f, designHeight = 450.5f;

    /** The browser with its confirm and cancel buttons; reports once, with the
        chosen file or juce::File(). */
    class ChooserPanel : public juce::Component,
                         private juce::FileBrowserListener
    {
    public:
        using Finished = std::function<void (const juce::File&)>;

        ChooserPanel (const FileDialogs::Request& request, float scale, Notifier& notifierToUse, Finished onFinished)
            : forSaving (request.forSaving),
              notifier (notifierToUse),
              filter (request.patterns, "*", {}),
              browser (juce::FileBrowserComponent::canSelectFiles
                         | (request.forSaving ? juce::FileBrowserComponent::saveMode : juce::FileBrowserComponent::openMode),
                       request.startFolder, &filter, nullptr),
              finished (std::move (onFinished))
        {
            okButton.setButtonText (forSaving ? "Save" : "Open");
            cancelButton.setButtonText ("Cancel");
            okButton.onClick = [this] { confirm(); };
            // Cancel reports an empty file.
            cancelButton.onClick = [this] { report ({}); };

            for (auto* button : { &okButton, &cancelButton })
            {
                // The buttons never take keyboard focus when clicked.
                button->setWantsKeyboardFocus (false);
                addAndMakeVisible (button);
            }

            browser.addListener (this);
            addAndMakeVisible (browser);
            setSize ((int) (designWidth * scale), (int) (designHeight * scale));
            // OK gets its first enabled state here, before any selection event arrives.
            selectionChanged();
        }

        ~ChooserPanel() override
        {
            browser.removeListener (this);
        }

        void resized() override
        {
            // 8 px margin, a 28 px button row with an 8 px gap above it, and two 90 px buttons at
            // the right with Cancel outermost.
            auto area = getLocalBounds().reduced (8);
            auto buttons = area.removeFromBottom (28);
            area.removeFromBottom (8);
            browser.setBounds (area);

            cancelButton.setBounds (buttons.removeFromRight (90));
            buttons.removeFromRight (8);
            okButton.setBounds (buttons.removeFromRight (90));
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (juce::Colour (0xffeeeeeeu));
        }

    private:
        void selectionChanged() override
        {
            // OK is enabled only while the browser's current file is valid.
            okButton.setEnabled (browser.currentFileIsValid());
        }

        void fileClicked (const juce::File&, const juce::MouseEvent&) override {}
        void browserRootChanged (const juce::File&) override {}

        /** A double click on a file, or Return in the name field. */
        void fileDoubleClicked (const juce::File&) override
        {
            // The enabled state is recomputed first, since the double click may arrive without a
            // fresh selection event.
            selectionChanged();

            if (okButton.isEnabled())
                confirm();
        }

        void confirm()
        {
            const auto chosen = browser.getSelectedFile (0);

            // In open mode, or for a file that does not yet exist, the choice is reported at once.
            if (! forSaving || ! chosen.exists())
                return report (chosen);

            // The question belongs to this panel: gone with it, it answers nothing.
            notifier.askToConfirm ("File already exists",
                                   "There's already a file called: " + chosen.getFullPathName()
                                     + "\n\nAre you sure you want to overwrite it?",
                                   Notifier::Icon::warning, "Overwrite", "Cancel", *this,
                                   [panel = juce::Component::SafePointer<ChooserPanel> (this), chosen] (bool overwrite)
                                   {
                                       // The SafePointer is null once the panel is deleted, so a
                                       // late answer does nothing.
                                       if (panel != nullptr && overwrite)
                                           panel->report (chosen);
                                   });
        }

        void report (const juce::File& file)
        {
            // Clearing finished makes any later report, such as Cancel after a confirm, do
            // nothing.
            if (auto onFinished = std::exchange (finished, nullptr))
                onFinished (file);
        }

        const bool forSaving;
        Notifier& notifier;

        // The browser's thread reads the filter: it is built before the browser and goes after it.
        juce::WildcardFileFilter filter;
        juce::FileBrowserComponent browser;
        juce::TextButton okButton, cancelButton;
        Finished finished;
    };

    /** The chooser's window over the window that asked. The answer is posted,
        so that whoever asked may delete the chooser when it arrives; a chooser
        deleted meanwhile answers nothing. */
    class ChooserWindow : public FileDialogs::Open,
                          private BVRDialog::Listener
    {
    public:
        ChooserWindow (const FileDialogs::Request& request, juce::Component& owner, Notifier& notifier,
                       std::function<void (const juce::File&)> answer)
            : onChosen (std::move (answer)),
              window (std::make_unique<BVRDialog> (request.title))
        {
            const auto* ownerWindow = dynamic_cast<BVRDialog*> (owner.getTopLevelComponent());
            // The owner's scale is used only if its top-level window is a BVRDialog with a
            // positive scale; otherwise it is 1.0.
            const auto scale = ownerWindow != nullptr && ownerWindow->getScale() > 0.0f ? ownerWindow->getScale() : 1.0f;

            window->setScale (scale);
            // The panel's report goes through post, like a closed window.
            window->setContent (std::make_unique<ChooserPanel> (request, scale, notifier, [this] (const juce::File& f) { post (f); }));
            window->addListener (this);
            window->showOver (owner);
        }

    private:
        // Closing the dialog counts as cancelling, with an empty file.
        void dialogClosed (BVRDialog*) override    { post ({}); }

        void post (const juce::File& file)
        {
            // The dialog is hidden at once but destroyed only with this object.
            window->setVisible (false);

            juce::MessageManager::callAsync ([this, shown = juce::Component::SafePointer<BVRDialog> (window.get()), file]
            {
                // The window lives exactly as long as this object.
                if (shown == nullptr)
                    return;

                // Only the first answer passes, for example a report followed by a close.
                if (auto answer = std::exchange (onChosen, nullptr))
                    answer (file);
            });
        }

        std::function<void (const juce::File&)> onChosen;
        std::unique_ptr<BVRDialog> window;
    };
}

std::unique_ptr<FileDialogs::Open> JuceFileDialogs::chooseFile (const Request& request, juce::Component& owner,
                                                                std::function<void (const juce::File&)> onChosen)
{
    // The chooser shows as soon as it is built. Deleting the returned object closes it and stops
    // any pending answer.
    return std::make_unique<ChooserWindow> (request, owner, notifier, std::move (onChosen));
}
