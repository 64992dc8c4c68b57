// The desktop's file dialogs on a real X display: JUCE's own chooser, modal
// and on top like the settings window it opens from, answering later, and
// leaving the host process's working directory alone.
#include <gtest/gtest.h>

#include "editor/FileDialogs.h"
#include "tests/support/ComponentTestSupport.h"

#include <optional>

using namespace ComponentTestSupport;

namespace
{
    juce::FileChooserDialogBox* findOpenChooser()
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* box = dynamic_cast<juce::FileChooserDialogBox*> (desktop.getComponent (i)))
                if (box->isVisible())
                    return box;

        return nullptr;
    }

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
}

TEST (JuceFileDialogs, JucesOwnChooserOnTopAnswersLaterAndLeavesTheWorkingDirectory)
{
    const juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto workingDirectory = juce::File::getCurrentWorkingDirectory();

    // Something always on top, as the settings window is.
    juce::Component onTop;
    onTop.setAlwaysOnTop (true);
    onTop.setBounds (10, 10, 100, 100);
    onTop.addToDesktop (0);
    onTop.setVisible (true);

    JuceFileDialogs dialogs;

    struct Case { const char* what; juce::String typed; int button; juce::File expected; };
    const Case cases[] = {
        { "cancelled", {}, 0, juce::File() },
        { "a name typed", "package.zip", 1, folder.getFile().getChildFile ("package.zip") },
    };

    for (const auto& c : cases)
    {
        std::optional<juce::File> answer;
        dialogs.chooseFile ({ "File to be exported", folder.getFile(), "*.zip", true },
                            [&] (const juce::File& chosen) { answer = chosen; });
        pump();

        auto* box = findOpenChooser();
        ASSERT_NE (box, nullptr) << c.what;
        EXPECT_EQ (box->getName(), "File to be exported") << c.what;
        EXPECT_TRUE (box->isCurrentlyModal()) << c.what;
        EXPECT_TRUE (box->isAlwaysOnTop()) << c.what;
        EXPECT_FALSE (answer.has_value()) << c.what;

        if (c.typed.isNotEmpty())
            findChild<juce::FileBrowserComponent> (*box)->setFileName (c.typed);

        box->exitModalState (c.button);
        ASSERT_TRUE (pumpUntil ([&] { return answer.has_value(); })) << c.what;
        EXPECT_EQ (*answer, c.expected) << c.what;
        EXPECT_EQ (juce::File::getCurrentWorkingDirectory(), workingDirectory) << c.what;

        pumpUntil ([] { return findOpenChooser() == nullptr; });
    }
}
