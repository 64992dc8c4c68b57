// The message box on a real X display: a frameless window of ours over the
// window it belongs to, drawn at that window's scale, answering once.
#include <gtest/gtest.h>

#include "editor/NativeWindowWatch.h"
#include "overlays/MessageBoxWindow.h"
#include "tests/support/ComponentTestSupport.h"

using namespace ComponentTestSupport;

namespace
{
    /** The window a box belongs to: a dialog window shown on the screen. */
    struct Owner
    {
        explicit Owner (float scale = 1.0f)
        {
            auto content = std::make_unique<juce::Component>();
            content->setSize (460, 360);
            inside = content.get();
            window.setScale (scale);
            window.setContent (std::move (content));
            window.addToDesktop();
            window.setVisible (true);
            pumpUntil ([this] { return NativeWindowWatch::isViewable (*window.getPeer()); });
        }

        BVRDialog window { "SETTINGS" };
        juce::Component* inside = nullptr;
    };

    /** The box shown with this title, once it is there; null when it is not. */
    BVRDialog* waitForBox (const juce::String& title)
    {
        BVRDialog* found = nullptr;

        pumpUntil ([&]
        {
            auto& desktop = juce::Desktop::getInstance();

            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* box = dynamic_cast<MessageBoxWindow*> (desktop.getComponent (i)); box != nullptr && box->getName() == title)
                    found = box;

            return found != nullptr;
        });

        return found;
    }

    std::vector<juce::TextButton*> buttonsOf (BVRDialog& box)
    {
        std::vector<juce::TextButton*> buttons;

        for (auto* child : box.getContentComponent()->getChildren())
            if (auto* button = dynamic_cast<juce::TextButton*> (child))
                buttons.push_back (button);

        return buttons;
    }

    const MessageBoxWindow::Contents question { "Deletion of local data", "Do you really want to proceed?",
                                                juce::MessageBoxIconType::QuestionIcon, { "Yes", "Cancel" } };
}

TEST (MessageBoxWindow, ItsButtonsTheWindowManagerAndItsOwnerGoingAnswerItOnce)
{
    struct Case { const char* how; std::function<void (BVRDialog&, std::unique_ptr<Owner>&)> answer; int result; };
    const Case cases[] = {
        { "first button", [] (BVRDialog& box, auto&) { buttonsOf (box)[0]->triggerClick(); }, 1 },
        { "last button", [] (BVRDialog& box, auto&) { buttonsOf (box)[1]->triggerClick(); }, 0 },
        { "closed by the window manager", [] (BVRDialog& box, auto&) { box.userTriedToCloseWindow(); }, 0 },
        { "its owner gone", [] (BVRDialog&, std::unique_ptr<Owner>& owner) { owner.reset(); }, 0 },
    };

    for (const auto& c : cases)
    {
        auto owner = std::make_unique<Owner>();
        std::vector<int> answers;
        MessageBoxWindow::open (*owner->inside, question, [&] (int result) { answers.push_back (result); });
        auto* box = waitForBox (question.title);
        ASSERT_NE (box, nullptr) << c.how;
        const juce::Component::SafePointer<BVRDialog> shown (box);

        // Its own window over its owner's, see-through around its card,
        // without a frame, a task-bar entry or JUCE's modal state.
        ASSERT_NE (box->getPeer(), nullptr) << c.how;
        EXPECT_EQ (box->getPeer()->getStyleFlags() & juce::ComponentPeer::windowAppearsOnTaskbar, 0) << c.how;
        EXPECT_FALSE (box->isOpaque()) << c.how;
        EXPECT_EQ (box->getContentComponent()->getBounds(), box->getLocalBounds()) << c.how;
        EXPECT_TRUE (box->blocks (owner->window)) << c.how;
        EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0) << c.how;
        EXPECT_TRUE (answers.empty()) << c.how;

        c.answer (*box, owner);
        EXPECT_TRUE (pumpUntil ([&] { return ! answers.empty() && shown == nullptr; })) << c.how;
        pump (50);
        EXPECT_EQ (answers, std::vector<int> { c.result }) << c.how;
    }
}

TEST (MessageBoxWindow, DrawsAtItsOwnersScaleAndKeepsItsSizeWhateverTheDefaultSkin)
{
    LookAndFeelOverlay defaultSkin, laterSkin;
    juce::Desktop::getInstance().setDefaultLookAndFeel (&defaultSkin);

    {
        Owner owner (1.5f);
        MessageBoxWindow::open (*owner.inside, question, nullptr);
        auto* box = waitForBox (question.title);
        ASSERT_NE (box, nullptr);

        EXPECT_EQ (box->getScale(), 1.5f);

        for (auto* button : buttonsOf (*box))
            EXPECT_EQ (button->getHeight(), 33) << button->getButtonText();

        // An editor made or gone sets another default skin: the box stays as it is.
        const auto bounds = box->getBounds();
        juce::Desktop::getInstance().setDefaultLookAndFeel (&laterSkin);
        pump();
        EXPECT_EQ (box->getBounds(), bounds);
    }

    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}
