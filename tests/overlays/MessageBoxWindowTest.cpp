// The message box on a real X display: a frameless window of ours over the
// window it belongs to, drawn at that window's scale, answering once.
#include <gtest/gtest.h>

#include "editor/NativeWindowWatch.h"
#include "editor/XErrorTrap.h"
#include "overlays/MessageBoxWindow.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/ScreenBehind.h"

#include <optional>

using namespace ComponentTestSupport;
using namespace ScreenBehind;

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

    const MessageBoxWindow::Contents done { "Local data export complete", "The data folder was exported.",
                                            juce::MessageBoxIconType::NoIcon, { "Ok" } };

    /** Whether the screen shows the box's card: its white rim and its face inside. */
    bool cardShows (const BVRDialog& box)
    {
        const auto image = ScreenCapture::grab (box.getScreenBounds());
        const auto h = box.getHeight();
        return isNear (image.getPixelAt (5, h / 2), juce::Colour (0xffeeeeeeu)) && isNear (image.getPixelAt (2, h / 2), juce::Colours::white);
    }

    /** Points of the box's window outside its card: the window's corners, the
        rim's rounded corners and the faint shadow's columns. */
    std::vector<juce::Point<int>> outsideTheCard (const BVRDialog& box)
    {
        const auto w = box.getWidth(), h = box.getHeight();
        return { { 0, 0 }, { w - 1, h - 1 }, { 2, 2 }, { w - 3, h - 3 }, { 1, h / 2 }, { w - 2, h / 2 } };
    }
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
        EXPECT_EQ (box->createComponentSnapshot (box->getLocalBounds()).getPixelAt (0, 0).getAlpha(), 0) << c.how;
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

// X shows a see-through window's clear pixels black while no compositing
// manager runs: the box is then cut to its card; with one, it stays whole.
TEST (MessageBoxWindow, ShowsOnlyItsRoundedCardWithoutACompositingManagerAndWhollyWithOne)
{
    ASSERT_FALSE (compositingManagerRuns());

    for (const bool compositing : { false, true })
    {
        for (const auto scale : { 1.0f, 1.5f })
        {
            const auto where = juce::String (compositing ? "with" : "without") + " a compositing manager at " + juce::String (scale);
            std::optional<CompositingManagerStandIn> manager;

            if (compositing)
                manager.emplace();

            // The box takes its owner's scale from the owner's skin.
            LookAndFeelOverlay ownerSkin;
            ownerSkin.scale = scale;
            Backdrop backdrop;
            backdrop.setLookAndFeel (&ownerSkin);
            ASSERT_TRUE (backdrop.show ({ 100, 100, 800, 500 })) << where;

            MessageBoxWindow::open (backdrop, done, nullptr);
            auto* box = waitForBox (done.title);
            ASSERT_NE (box, nullptr) << where;
            ASSERT_TRUE (pumpUntil ([&] { return cardShows (*box); })) << "no card " << where;

            // The whole window painted and on the screen: until then the server shows what was behind it.
            box->repaint();
            box->getPeer()->performAnyPendingRepaintsNow();
            XSync (static_cast<Display*> (XErrorTrap::getDisplay()), False);

            const auto wrong = pointsNotShowing (backdrop, box->getScreenBounds(), outsideTheCard (*box), ! compositing);
            EXPECT_TRUE (wrong.empty()) << where << ", wrong at " << describe (wrong);
            saveToLookAt (box->getScreenBounds(), juce::String ("message_box_") + (compositing ? "composited_" : "")
                                                  + juce::String (juce::roundToInt (scale * 100)));

            box->userTriedToCloseWindow();
            backdrop.setLookAndFeel (nullptr);
        }
    }
}

TEST (MessageBoxWindow, ABoxShowingIsCutWhenTheCompositingManagerEndsAndMadeWholeWhenOneStarts)
{
    std::optional<CompositingManagerStandIn> manager (std::in_place);
    Backdrop backdrop;
    ASSERT_TRUE (backdrop.show ({ 100, 100, 800, 500 }));

    MessageBoxWindow::open (backdrop, done, nullptr);
    auto* box = waitForBox (done.title);
    ASSERT_NE (box, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return cardShows (*box); }));

    std::vector<juce::Point<int>> wrong;
    const auto outsideShows = [&] (bool behind)
    {
        return pumpUntil ([&] { return (wrong = pointsNotShowing (backdrop, box->getScreenBounds(), outsideTheCard (*box), behind)).empty(); });
    };

    EXPECT_TRUE (outsideShows (false)) << "with the manager, what was behind shows at " << describe (wrong);

    manager.reset();
    EXPECT_TRUE (outsideShows (true)) << "once the manager ended, the window shows at " << describe (wrong);
    saveToLookAt (box->getScreenBounds(), "message_box_manager_ended");

    manager.emplace();
    EXPECT_TRUE (outsideShows (false)) << "once a manager started again, what was behind shows at " << describe (wrong);

    // Nothing watches once no box shows.
    EXPECT_TRUE (compositingManagerWatched());
    box->userTriedToCloseWindow();
    EXPECT_FALSE (compositingManagerWatched());
}
