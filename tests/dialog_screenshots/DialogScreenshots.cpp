// Opens each preset and instance dialog over the product editor, every page
// of the settings window, two message boxes over it, the share window, and a
// help tip over its frequency knob, at UI scales 1 and 1.5, and writes what
// the X server shows of them as PNGs. Then checks a few pixels of each
// picture: the dialog's grey body below its title bar, the settings window's
// chosen tab, the box's title band, the share code's dark text, the tip's
// white bubble and dark title text.
//
//     dialog_screenshots [output folder]
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"
#include "core/DataFolder.h"
#include "editor/NativeWindowWatch.h"
#include "plot/MagnitudePlot.h"
#include "overlays/SharePresetOverlay.h"
#include "core/SettingsStore.h"
#include "tests/support/GLPlotHarness.h"
#include "tests/support/XErrorRecorder.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/TemporaryHome.h"

#include <iostream>

namespace
{
using Id = BrisvaneLabsEditor::MenuId;

/** The product editor with its help button in reach. */
struct Editor : BvrSilvaranAudioProcessorEditor
{
    using BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor;

    void setHelpMode (bool on)
    {
        helpButton.setToggleState (on, juce::dontSendNotification);
        buttonClicked (&helpButton);
    }

    void openSettings()                         { buttonClicked (&settingsButton); }

    juce::DocumentWindow* getDialog() const     { return overlayDialog.get(); }
    AbstractOverlay* getOverlay() const         { return currentOverlay; }
    DynamicHelpOverlay* getHelp() const         { return helpOverlay.get(); }
};

bool near (juce::Colour c, juce::Colour expected, int tolerance)
{
    return std::abs (c.getRed() - expected.getRed()) <= tolerance && std::abs (c.getGreen() - expected.getGreen()) <= tolerance
        && std::abs (c.getBlue() - expected.getBlue()) <= tolerance;
}

bool anyDark (const juce::Image& image, juce::Rectangle<int> area)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (image.getPixelAt (x, y).getBrightness() < 0.3f)
                return true;

    return false;
}

bool save (const juce::Image& image, const juce::File& file)
{
    if (! ScreenCapture::writePng (image, file))
    {
        std::cerr << "dialog_screenshots: could not write " << file.getFullPathName() << "\n";
        return false;
    }

    std::cout << "dialog_screenshots: wrote " << file.getFullPathName() << "\n";
    return true;
}

bool report (const juce::String& what, bool passed)
{
    std::cout << "  " << (passed ? "ok     " : "FAILED ") << what << "\n";
    return passed;
}

// How long a window may take to reach the screen: a bound for a machine that
// has stalled, not a wait (the pictures are taken as soon as they are there).
constexpr int shownWithinMs = 60000;

/** Whether the screen's picture of a window of ours is what the window paints
    now: all but a few of the pixels it paints opaquely (a blinking caret)
    alike. Not yet on the screen, or still showing what it painted before, it
    is not. */
bool showsWindow (const juce::Image& onScreen, juce::Component& window)
{
    const auto painted = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);

    if (! onScreen.isValid() || onScreen.getBounds() != painted.getBounds())
        return false;

    int compared = 0, differing = 0;

    for (int y = 0; y < onScreen.getHeight(); ++y)
        for (int x = 0; x < onScreen.getWidth(); ++x)
            if (const auto colour = painted.getPixelAt (x, y); colour.isOpaque())
            {
                ++compared;
                differing += near (onScreen.getPixelAt (x, y), colour, 8) ? 0 : 1;
            }

    return compared > 0 && differing * 200 <= compared;
}

/** Takes the screen's picture of a window of ours once the window shows there
    as it paints itself now. False, with the picture taken all the same, when
    it never does. */
bool grabWhenShown (juce::Component& window, const juce::String& what, juce::Image& picture)
{
    const auto shown = GLPlotHarness::runUntil ([&]
    {
        picture = ScreenCapture::grab (window.getScreenBounds());
        return showsWindow (picture, window);
    }, shownWithinMs);

    return report (what + ": the window shows on the screen", shown);
}

/** Every page that has a tab, opened as the user does; "AAX Config" has none. */
bool shootSettingsPages (Editor& editor, float scale, const juce::File& folder)
{
    const auto percent = juce::String (juce::roundToInt (scale * 100));
    const std::pair<SettingsOverlay::Page, const char*> pages[] = {
        { SettingsOverlay::slidersPage, "sliders" }, { SettingsOverlay::graphicsPage, "graphics" },
        { SettingsOverlay::processingPage, "processing" }, { SettingsOverlay::localDataPage, "local_data" },
        { SettingsOverlay::updatesPage, "updates" }, { SettingsOverlay::helpPage, "help" },
        { SettingsOverlay::aboutPage, "about" },
    };

    bool allPassed = true;
    editor.openSettings();

    for (const auto& [page, name] : pages)
    {
        auto* settings = dynamic_cast<SettingsOverlay*> (editor.getOverlay());

        if (settings == nullptr)
            return report ("the settings window opens", false);

        // The click arrives in a message of its own, and the tab then shows
        // itself pressed for a moment: the picture waits for the page and the
        // tab let go.
        auto& tab = settings->tabButtons[page];
        tab.triggerClick();

        if (! GLPlotHarness::runUntil ([&] { return SettingsOverlay::getLastSettingsPage() == page
                                                    && tab.getState() != juce::Button::buttonDown; },
                                       shownWithinMs))
            allPassed = report (juce::String ("settings page ") + name + " shows", false);

        juce::Image image;
        allPassed = grabWhenShown (*editor.getDialog(), juce::String ("settings page ") + name, image) && allPassed;
        allPassed = save (image, folder.getChildFile (juce::String ("settings_") + name + "_" + percent + ".png")) && allPassed;

        // The chosen tab is drawn apart from the others: its middle differs from the first unchosen tab's.
        const auto tabCentre = [&] (int index)
        {
            const auto tab = editor.getDialog()->getLocalArea (&settings->tabButtons[index], settings->tabButtons[index].getLocalBounds());
            return image.getPixelAt (tab.getX() + (int) (4 * scale), tab.getCentreY());
        };

        const auto other = page == SettingsOverlay::slidersPage ? SettingsOverlay::graphicsPage : SettingsOverlay::slidersPage;
        allPassed = report (juce::String ("settings page ") + name + ": its tab is marked",
                            ! near (tabCentre (page), tabCentre (other), 10))
                 && allPassed;
    }

    editor.getDialog()->closeButtonPressed();
    return allPassed;
}

/** The visible window of ours with this title, newest first; null when there is none. */
juce::Component* findWindow (const juce::String& title)
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = desktop.getNumComponents(); --i >= 0;)
        if (auto* window = desktop.getComponent (i); window->getName() == title && window->isVisible())
            return window;

    return nullptr;
}

juce::Button* findButton (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
            return button;

        if (auto* found = findButton (*child, text))
            return found;
    }

    return nullptr;
}

/** Two message boxes over the settings window, as the "Local Data" page shows
    them: an export without local data (one button) and the first question of
    a deletion (two buttons, the question icon). Each is answered by its last
    button. */
bool shootMessageBoxes (Editor& editor, float scale, const juce::File& folder)
{
    struct Box { const char* title; const char* name; juce::Button& (*control) (SettingsOverlay&); const char* answer; };
    const Box boxes[] = {
        { "Can't find local data", "box_message", [] (SettingsOverlay& s) -> juce::Button& { return s.exportButton; }, "Ok" },
        { "Deletion of local data", "box_question", [] (SettingsOverlay& s) -> juce::Button& { return s.deleteDataButton; }, "Cancel" },
    };

    const auto percent = juce::String (juce::roundToInt (scale * 100));
    bool allPassed = true;
    editor.openSettings();

    for (const auto& box : boxes)
    {
        auto* settings = dynamic_cast<SettingsOverlay*> (editor.getOverlay());

        if (settings == nullptr)
            return report ("the settings window opens", false);

        // No local data to export.
        juce::File (getDataFolder ("global.conf")).deleteFile();
        box.control (*settings).triggerClick();
        juce::Component* window = nullptr;

        if (! GLPlotHarness::runUntil ([&] { return (window = findWindow (box.title)) != nullptr; }, shownWithinMs))
            return report (juce::String (box.title) + " shows", false);

        juce::Image image;
        allPassed = grabWhenShown (*window, box.name, image) && allPassed;
        allPassed = save (image, folder.getChildFile (juce::String (box.name) + "_" + percent + ".png")) && allPassed;

        // The card's title band: the gradient's light top below the white rim.
        allPassed = report (juce::String (box.name) + ": the card's title band",
                            near (image.getPixelAt (image.getWidth() / 2, 4), juce::Colour (0xffeeeeeeu), 6))
                 && allPassed;

        auto* answer = findButton (*window, box.answer);

        if (answer == nullptr)
            return report (juce::String (box.name) + ": its button " + box.answer, false);

        answer->triggerClick();
        allPassed = report (juce::String (box.name) + " goes when answered",
                            GLPlotHarness::runUntil ([&] { return findWindow (box.title) == nullptr; }, shownWithinMs))
                 && allPassed;
    }

    editor.getDialog()->closeButtonPressed();
    return allPassed;
}

/** The share window with a preset name typed: the name goes into the code. */
bool shootShareWindow (Editor& editor, float scale, const juce::File& folder)
{
    editor.showOverlay (Id::shareStateItem, nullptr);
    auto* share = dynamic_cast<SharePresetOverlay*> (editor.getOverlay());

    if (share == nullptr)
        return report ("the share window opens", false);

    // The code follows the name in a message of its own: the picture waits for it.
    share->presetNameEditor.setText ("Wide Bass", true);
    bool allPassed = GLPlotHarness::runUntil ([&] { return share->codeEditor.getText().contains ("Wide Bass"); }, shownWithinMs);
    report ("share: the name goes into the code", allPassed);

    juce::Image image;
    allPassed = grabWhenShown (*editor.getDialog(), "share", image) && allPassed;
    const auto percent = juce::String (juce::roundToInt (scale * 100));
    allPassed = save (image, folder.getChildFile ("share_" + percent + ".png")) && allPassed;

    const auto code = editor.getDialog()->getLocalArea (&share->codeEditor, share->codeEditor.getLocalBounds());
    allPassed = report ("share: the code is written in the code field",
                        anyDark (image, code.withTrimmedTop ((int) (2 * scale)).withHeight ((int) (16 * scale))))
             && allPassed;

    editor.getDialog()->closeButtonPressed();
    return allPassed;
}

bool shoot (float scale, const juce::File& folder)
{
    // Each scale starts without user presets.
    juce::File (getDataFolder ({})).deleteRecursively();

    BvrSilvaranAudioProcessor processor;
    SettingsStore::set (processor.getController(), "ui_scale", "scale", juce::String (scale, 2));
    processor.getController().addUserPreset ("Bass 1");

    Editor editor (processor);
    editor.setTopLeftPosition (40, 40);
    editor.addToDesktop (0);
    editor.setVisible (true);
    editor.toFront (true);

    // Dialogs open centred over the editor's window once the X server has it.
    if (! GLPlotHarness::runUntil ([&] { return editor.getPeer() != nullptr && NativeWindowWatch::isViewable (*editor.getPeer()); },
                                   shownWithinMs))
        return report ("the editor shows", false);

    const auto percent = juce::String (juce::roundToInt (scale * 100));
    bool allPassed = true;

    const std::pair<int, const char*> dialogs[] = {
        { Id::createPresetItem, "create" }, { Id::overwritePresetItem, "overwrite" }, { Id::deletePresetItem, "delete" },
        { Id::storeDefaultItem, "overwrite_default" }, { Id::revertDefaultItem, "revert_default" },
        { Id::instanceNameItem, "rename_instance" },
    };

    for (const auto& [id, name] : dialogs)
    {
        editor.showOverlay (id, nullptr);
        juce::Image image;
        allPassed = grabWhenShown (*editor.getDialog(), name, image) && allPassed;
        allPassed = save (image, folder.getChildFile (juce::String ("dialog_") + name + "_" + percent + ".png")) && allPassed;

        const auto titleBar = (int) (30.5f * scale);
        allPassed = report (juce::String (name) + ": grey body below a " + juce::String (titleBar) + " px title bar",
                            near (image.getPixelAt (image.getWidth() / 2, titleBar + 1 + (int) (10 * scale)),
                                  juce::Colour (0xffeeeeeeu), 6))
                 && allPassed;
    }

    allPassed = shootSettingsPages (editor, scale, folder) && allPassed;
    allPassed = shootMessageBoxes (editor, scale, folder) && allPassed;
    allPassed = shootShareWindow (editor, scale, folder) && allPassed;

    // All slots in use: the notice.
    for (int i = 1; i < processor.getParamManager().userPresetCount; ++i)
        processor.getController().addUserPreset ("P" + juce::String (i));

    editor.showOverlay (Id::createPresetItem, nullptr);
    juce::Image noSlot;
    allPassed = grabWhenShown (*editor.getDialog(), "no slot", noSlot) && allPassed;
    allPassed = save (noSlot, folder.getChildFile ("dialog_no_slot_" + percent + ".png")) && allPassed;
    editor.getDialog()->closeButtonPressed();

    // A help tip over the frequency knob. Tips show only while the editor's
    // window has the focus, which went with the closed dialogs.
    editor.toFront (true);
    GLPlotHarness::runUntil ([&] { return editor.getPeer()->isFocused(); }, shownWithinMs);
    editor.setHelpMode (true);
    const auto knob = editor.getLocalArea (&editor.freqSlider, editor.freqSlider.getLocalBounds());
    juce::Desktop::setMousePosition (editor.localPointToGlobal (knob.getCentre()));

    auto& tip = editor.getHelp()->getTip();

    if (! GLPlotHarness::runUntil ([&] { return tip.isVisible(); }, shownWithinMs))
        return report ("the help tip shows", false);

    // The tip's own window on the screen, and a frame of the editor's plot drawn since.
    juce::Image tipImage;
    allPassed = grabWhenShown (tip, "help tip", tipImage) && allPassed;
    auto& plot = editor.getDisplay().getPlot();
    const auto frames = plot.getFrameCounter();
    plot.openGLContext.triggerRepaint();

    if (! GLPlotHarness::runUntil ([&] { return plot.getFrameCounter() > frames; }, shownWithinMs))
        allPassed = report ("the editor's plot draws", false);

    const auto tipArea = tip.getScreenBounds();
    const auto image = ScreenCapture::grab (tipArea.getUnion (editor.getScreenBounds()).expanded (10));
    allPassed = save (image, folder.getChildFile ("help_tip_" + percent + ".png")) && allPassed;

    const auto margin = (int) (14.5f * scale);
    allPassed = report ("white bubble", near (tipImage.getPixelAt (tipImage.getWidth() / 2, tipImage.getHeight() - margin - 4),
                                              juce::Colours::white, 4)) && allPassed;
    allPassed = report ("dark title \"" + tip.title + "\"",
                        anyDark (tipImage, { (int) (24 * scale), (int) (22 * scale), (int) (60 * scale), (int) (20 * scale) }))
             && allPassed;

    editor.setHelpMode (false);
    return allPassed;
}
} // namespace

int main (int argc, char** argv)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    XErrorRecorder::install();

    const auto folder = ScreenCapture::pictureFolder (argc, argv, "dialog_screenshots");

    if (folder == juce::File())
        return 1;

    bool allPassed = true;

    for (const auto scale : { 1.0f, 1.5f })
        allPassed = shoot (scale, folder) && allPassed;

    return XErrorRecorder::exitCodeAfterErrors (allPassed ? 0 : 1);
}
