/*
 * Tests the editor's keyboard behaviour while it sits inside a host's native X window. Each
 * fixture test first calls openInHost, which waits for the host window to map and take the focus,
 * embeds a new editor and waits until its opening curtain is gone. Clicks then go through the
 * editor's peer, with a timestamp that rises across all tests. The cases check that no control
 * takes or keeps the focus, that a dial's text entry holds it only while editing, and that keys
 * the editor does not use reach the host window; HostKeys' mapping to X key symbols is checked
 * separately.
 */
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "editor/HostKeys.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/support/NativeHostWindow.h"

using ComponentTestSupport::pump;
using ComponentTestSupport::pumpUntil;

namespace
{
class EditorKeysTest : public ::testing::Test
{
protected:
    // The scale is stored before openInHost makes the editor, so every test lays out at scale 1.
    EditorKeysTest()
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", "1.00");
    }

    ~EditorKeysTest() override
    {
        // Out of the host's window before the window goes, as a host does it.
        editor.reset();
    }

    /** The editor embedded in a host's native window, as a plug-in wrapper embeds it. */
    BvrSilvaranAudioProcessorEditor& openInHost()
    {
        // The host must be mapped and focused before the editor is embedded, so the focus checks
        // start from the host holding it.
        pumpUntil ([this] { return host.isViewable(); });
        host.activate();
        pumpUntil ([this] { return host.hasFocus(); });
        editor = std::make_unique<BvrSilvaranAudioProcessorEditor> (processor);
        // The host's native window becomes the editor's parent, instead of a desktop window of the
        // editor's own.
        editor->addToDesktop (0, (void*) host.window);
        editor->setVisible (true);

        // The curtain over the first ticks goes at the fourth.
        const auto withCurtain = editor->getNumChildComponents();
        // The count taken just after showing includes the curtain, so the wait ends once one child
        // is gone.
        pumpUntil ([this, withCurtain] { return editor->getNumChildComponents() < withCurtain; });
        return *editor;
    }

    /** A press and release near the control's top, through the window's peer
        (a dial's centre holds its value text, which opens a text entry). */
    void click (juce::Component& target)
    {
        const auto area = editor->getLocalArea (&target, target.getLocalBounds());
        // Centred in x and 6 pixels below the top, or at half the height for controls under 12
        // rows: a 40-row dial is hit at row 6, an 8-row button at row 4.
        clickAt ({ area.getCentreX(), area.getY() + juce::jmin (6, area.getHeight() / 2) });
    }

    void clickAtCentre (juce::Component& target)
    {
        clickAt (editor->getLocalArea (&target, target.getLocalBounds()).getCentre());
    }

    void clickAt (juce::Point<int> position)
    {
        auto* peer = editor->getPeer();
        const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        // Each click starts a second after the last one, and its release comes 50 ms after its
        // press.
        time += 1000;

        for (const auto& [mods, at] : { std::pair { left, time }, std::pair { juce::ModifierKeys(), time + 50 } })
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                    juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, at);

        // Lets focus changes and the text entry's opening run before the caller looks at the
        // focus.
        pump (20);
    }

    // No focus at all, or focus on the editor itself, counts as no control keeping it.
    static bool keepsNoFocus (juce::Component* focused, juce::Component& e)
    {
        return focused == nullptr || focused == &e;
    }

    // Members are destroyed in reverse order: the editor first, then the processor it uses, and
    // the host window last.
    NativeHostWindow host;
    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<BvrSilvaranAudioProcessorEditor> editor;
    // Mouse events of every test in one increasing time line: JUCE counts
    // clicks across them.
    static inline juce::int64 time = juce::Time::currentTimeMillis();
};

/** Every component of the tree below `root`. */
void collect (juce::Component& root, std::vector<juce::Component*>& all)
{
    // Depth first; the root itself is not added.
    for (auto* child : root.getChildren())
    {
        all.push_back (child);
        collect (*child, all);
    }
}
} // namespace

TEST_F (EditorKeysTest, NoControlWantsOrKeepsTheKeyboardFocus)
{
    auto& e = openInHost();

    std::vector<juce::Component*> all;
    collect (e, all);

    for (auto* c : all)
        EXPECT_FALSE (c->getWantsKeyboardFocus()) << c->getName() << " " << typeid (*c).name();

    // Each listed control is clicked in turn; after each click the focus must be nowhere or on the
    // editor.
    for (auto* control : std::initializer_list<juce::Component*> { &e.freqSlider, &e.mixSlider, &e.slopeSlider, &e.widthSlider,
                                                                  &e.energySlider, &e.bypassButton, &e.dynamicButton,
                                                                  &e.minPhaseButton, &e.linPhaseButton, &e.reflectButton,
                                                                  &e.evenButton, &e.oddButton, &e.analyserInButton,
                                                                  &e.analyserOutButton })
    {
        click (*control);
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        // A click on a bar's value text opens its text entry, which holds the
        // focus until the entry ends.
        if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        {
            // Return ends the entry, which must hand the focus back before the check below.
            e.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
            pump (20);
            focused = juce::Component::getCurrentlyFocusedComponent();
        }

        EXPECT_TRUE (keepsNoFocus (focused, e)) << control->getName();
    }
}

TEST_F (EditorKeysTest, ADialsTextEntryHoldsTheFocusOnlyWhileTextIsEntered)
{
    auto& e = openInHost();
    juce::Label* valueBox = nullptr;

    // The last Label among the dial's children is taken as its value box.
    for (auto* child : e.freqSlider.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            valueBox = label;

    ASSERT_NE (valueBox, nullptr);
    ASSERT_TRUE (host.hasFocus());
    // Clicks at the centre, unlike click(), so the value text is hit and its entry opens.
    clickAtCentre (*valueBox);
    ASSERT_TRUE (valueBox->isBeingEdited());
    EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), valueBox->getCurrentTextEditor());

    e.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump (20);
    EXPECT_FALSE (valueBox->isBeingEdited());
    EXPECT_TRUE (keepsNoFocus (juce::Component::getCurrentlyFocusedComponent(), e));
}

TEST_F (EditorKeysTest, KeysTheEditorDoesNotUseGoToTheHostsWindow)
{
    auto& e = openInHost();
    // Drains what the host received earlier, so each case sees only its own key.
    host.takeKeyPresses();

    struct Case { juce::KeyPress key; bool usedByEditor; unsigned long symbolAtHost; };

    const Case cases[] {
        { juce::KeyPress (' '), false, XK_space },
        { juce::KeyPress (juce::KeyPress::leftKey), false, XK_Left },
        { juce::KeyPress (juce::KeyPress::escapeKey), false, XK_Escape },   // outside full screen
        { juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 0), true, 0 },
        { juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 0), true, 0 },
    };

    for (const auto& c : cases)
    {
        // keyPressed reports every case as handled, whether the editor uses the key or passes it
        // on.
        EXPECT_TRUE (e.keyPressed (c.key, &e)) << c.key.getTextDescription();
        const auto atHost = host.takeKeyPresses();

        // Copy and paste stay in the editor; the other keys arrive at the host exactly once, as
        // the matching X key symbol.
        if (c.usedByEditor)
            EXPECT_TRUE (atHost.empty()) << c.key.getTextDescription();
        else
            EXPECT_EQ (atHost, std::vector<KeySym> { c.symbolAtHost }) << c.key.getTextDescription();
    }
}

TEST (HostKeys, KeySymbolsOfJucesKeyCodes)
{
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (' ')), (unsigned long) XK_space);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress ('a')), (unsigned long) XK_a);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (juce::KeyPress::escapeKey)), (unsigned long) XK_Escape);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (juce::KeyPress::upKey)), (unsigned long) XK_Up);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (juce::KeyPress::F5Key)), (unsigned long) XK_F5);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (juce::KeyPress::returnKey)), (unsigned long) XK_Return);
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (juce::KeyPress::deleteKey)), (unsigned long) XK_Delete);
    // A character with no X symbol of its own maps to 0x1000000 plus its code point, the X11 rule
    // for Unicode key symbols.
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress (0x20ac)), 0x10020acul);          // the euro sign
    EXPECT_EQ (HostKeys::keySymbolOf (juce::KeyPress()), 0ul);
}
