// The desktop's file dialogs on a real X display: JUCE's file browser in a
// window of our own over the window that asked, modal to that window alone,
// answering later, and gone unanswered with whoever asked.
#include <gtest/gtest.h>

#include "editor/FileDialogs.h"
#include "editor/NativeWindowWatch.h"
#include "editor/NativeWindows.h"
#include "overlays/BVRDialog.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/RecordingPlatform.h"

#include <optional>

using namespace ComponentTestSupport;

namespace
{
    // Searches depth first in child order, testing each child before its descendants, and returns
    // the first match or null.
    template <typename ComponentType>
    ComponentType* findChild (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<ComponentType*> (child))
                return found;

            if (auto* found = findChild<ComponentType> (*child))
                return found;
        }

        return nullptr;
    }

    /** The chooser's window: the newest dialog window on the desktop with the title. */
    BVRDialog* findChooser (const juce::String& title)
    {
        auto& desktop = juce::Desktop::getInstance();

        // Desktop components are walked from the highest index down, so the newest visible dialog
        // with the title wins.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = dynamic_cast<BVRDialog*> (desktop.getComponent (i)))
                if (window->getName() == title && window->isVisible())
                    return window;

        return nullptr;
    }

    // Searches depth first for a TextButton whose text matches exactly, and returns the first one
    // found or null.
    juce::TextButton* findButton (juce::Component& window, const juce::String& text)
    {
        for (auto* child : window.getChildren())
        {
            if (auto* button = dynamic_cast<juce::TextButton*> (child); button != nullptr && button->getButtonText() == text)
                return button;

            if (auto* found = findButton (*child, text))
                return found;
        }

        return nullptr;
    }

    /** The window that asks: a dialog window of its own, as the settings window is. */
    struct Asker
    {
        // The constructor waits until the X server reports the window as viewable, so the chooser
        // has a mapped window to be transient for.
        Asker()
        {
            auto content = std::make_unique<juce::Component>();
            content->setSize (460, 360);
            // The content is owned by the window from here on; inside is only a plain pointer into
            // it, passed to chooseFile as the asking component.
            inside = content.get();
            window.setContent (std::move (content));
            window.setScale (1.0f);
            window.addToDesktop();
            window.setVisible (true);
            pumpUntil ([this] { return NativeWindowWatch::isViewable (*window.getPeer()); });
        }

        BVRDialog window { "SETTINGS" };
        juce::Component* inside = nullptr;
    };
}

TEST (JuceFileDialogs, TheChooserAnswersLaterOverTheWindowThatAskedAndBlocksOnlyIt)
{
    // TemporaryFile only provides a path, which createDirectory turns into a real folder.
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto existing = folder.getFile().getChildFile ("old.zip");
    ASSERT_TRUE (existing.replaceWithText ("zip"));
    // Recorded here so each case can check that the chooser leaves the process's working directory
    // unchanged.
    const auto workingDirectory = juce::File::getCurrentWorkingDirectory();

    Asker asker;
    RecordingPlatform::RecordingNotifier notifier;
    JuceFileDialogs dialogs { notifier };

    // A default-constructed expected file stands for the cancelled answer.
    struct Case { const char* what; juce::String typed; const char* button; juce::File expected; };
    const Case cases[] = {
        { "cancelled", {}, "Cancel", juce::File() },
        { "a name typed", "package.zip", "Save", folder.getFile().getChildFile ("package.zip") },
    };

    // The asker's child count is recorded so each case can check that the chooser leaves nothing
    // behind in the window that asked.
    const auto childrenBefore = asker.window.getNumChildComponents();

    for (const auto& c : cases)
    {
        std::optional<juce::File> answer;
        // chooseFile returns a handle to the open chooser. Resetting the handle is what closes the
        // chooser.
        auto open = dialogs.chooseFile ({ "File to be exported", folder.getFile(), "*.zip", true }, *asker.inside,
                                        [&] (const juce::File& chosen) { answer = chosen; });
        ASSERT_TRUE (pumpUntil ([] { return findChooser ("File to be exported") != nullptr; })) << c.what;
        auto* chooser = findChooser ("File to be exported");

        // Modal to the window that asked, through no process-wide modal state.
        EXPECT_TRUE (chooser->blocks (asker.window)) << c.what;
        // The chooser blocks only the asking window, so JUCE's modal manager must hold no
        // components at all.
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << c.what;
        EXPECT_FALSE (chooser->isAlwaysOnTop()) << c.what;
        ASSERT_NE (chooser->getPeer(), nullptr) << c.what;
        // The chooser's native window must be transient for the top-level window holding the
        // asker, so it stays over that window.
        EXPECT_EQ (NativeWindows::getTransientFor ((unsigned long) chooser->getPeer()->getNativeHandle()),
                   NativeWindows::findTopLevel ((unsigned long) asker.window.getPeer()->getNativeHandle())) << c.what;
        // chooseFile returns before any answer; the callback only fires later, from the message
        // loop.
        EXPECT_FALSE (answer.has_value()) << c.what;

        if (c.typed.isNotEmpty())
            findChild<juce::FileBrowserComponent> (*chooser)->setFileName (c.typed);

        findButton (*chooser, c.button)->triggerClick();
        // The answer arrives through the callback after the click, so the test pumps the loop
        // until it has been set.
        ASSERT_TRUE (pumpUntil ([&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ (*answer, c.expected) << c.what;
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), workingDirectory) << c.what;

        // The asker lets it go; the window it blocked works again.
        open.reset();
        // Resetting the handle removes the chooser window from the desktop.
        EXPECT_EQ (findChooser ("File to be exported"), nullptr) << c.what;
        // The same child count as before shows that nothing of the chooser stays inside the asking
        // window.
        EXPECT_EQ (asker.window.getNumChildComponents(), childrenBefore) << c.what;
    }
}

TEST (JuceFileDialogs, AChooserLetGoBeforeItWasAnsweredNeverAnswers)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    Asker asker;
    RecordingPlatform::RecordingNotifier notifier;
    JuceFileDialogs dialogs { notifier };
    bool answered = false;

    // Answered, and let go before the answer arrived; and let go while open.
    for (const bool clicked : { true, false })
    {
        auto open = dialogs.chooseFile ({ "Select local data package to be imported", folder.getFile(), "*.zip", false },
                                        *asker.inside, [&] (const juce::File&) { answered = true; });
        // No pumping is needed before this lookup: the chooser window is already on the desktop
        // when chooseFile returns.
        auto* chooser = findChooser ("Select local data package to be imported");
        ASSERT_NE (chooser, nullptr);

        // Cancel is clicked, but the handle is reset before the loop runs, so the answer must be
        // dropped rather than delivered.
        if (clicked)
            findButton (*chooser, "Cancel")->triggerClick();

        open.reset();
        // These rounds give any queued answer time to arrive; answered must still be false
        // afterwards.
        pump (100);
        EXPECT_FALSE (answered) << clicked;
        EXPECT_EQ (findChooser ("Select local data package to be imported"), nullptr) << clicked;
    }
}

TEST (JuceFileDialogs, ReplacingAFileIsAskedInABoxOverTheChooser)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto existing = folder.getFile().getChildFile ("old.zip");
    ASSERT_TRUE (existing.replaceWithText ("zip"));

    Asker asker;
    RecordingPlatform::RecordingNotifier notifier;
    JuceFileDialogs dialogs { notifier };
    std::optional<juce::File> answer;
    auto open = dialogs.chooseFile ({ "File to be exported", folder.getFile(), "*.zip", true }, *asker.inside,
                                    [&] (const juce::File& chosen) { answer = chosen; });
    auto* chooser = findChooser ("File to be exported");
    ASSERT_NE (chooser, nullptr);
    // This name matches the file created above, so Save has to ask before it replaces the file.
    findChild<juce::FileBrowserComponent> (*chooser)->setFileName ("old.zip");

    // Declined, the chooser stays and answers nothing; confirmed, it answers the file.
    for (const bool replace : { false, true })
    {
        // The notifier returns this value as the answer of the confirmation box.
        notifier.confirmAnswer = replace;
        findButton (*chooser, "Save")->triggerClick();
        // Each Save click asks once, so the box count is 1 after the declined round and 2 after
        // the confirmed one.
        ASSERT_TRUE (pumpUntil ([&] { return notifier.asked.size() == (replace ? 2u : 1u); })) << replace;
        EXPECT_EQ (notifier.asked.back().title, "File already exists") << replace;
        EXPECT_EQ (notifier.asked.back().icon, Notifier::Icon::warning) << replace;
        // The box is owned by a component inside the chooser, so it opens over the chooser, not
        // over the asking window.
        EXPECT_TRUE (chooser->isParentOf (notifier.asked.back().owner)) << replace;
        pump (100);
        // A declined replacement leaves the chooser open with no answer; a confirmed one answers
        // with the existing file.
        EXPECT_EQ (answer.has_value(), replace) << replace;
    }

    ASSERT_TRUE (answer.has_value());
    EXPECT_EQ (*answer, existing);
}
