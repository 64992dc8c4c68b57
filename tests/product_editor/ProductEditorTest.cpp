/*
 * Tests for the product editor. They drive it through a real processor whose remote peer can be a
 * fake channel that records what the editor sends and hands back replies the test has queued. Each
 * test opens an editor through the fixture, either bare, with the fake channel, or inside a host
 * window. It then changes parameters or settings on the processor and calls periodicUpdate, so the
 * editor's tick pulls the new state into its controls and display. The fixture constructor writes
 * the shared settings back to known values, so every test starts from scale 1.00, all flags off
 * and no stored default size.
 */
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/ProductSettings.h"
#include "skins/Palette.h"
#include "tests/product_editor/CountingEditor.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include <deque>

namespace
{
using namespace ProductParameters;

/** A processing side behind a peer: records what the editor sends and hands
    it the replies queued by the test. */
struct FakeDataChannel : DataInterface::RemotePeer
{
    // Every send is recorded in order with its tag and payload, and always reports success, so the
    // editor never takes a failed-send path in these tests.
    bool sendMessage (juce::int32 tag, const juce::var& payload) override
    {
        sent.push_back ({ tag, payload });
        return true;
    }

    bool receiveMessage (juce::int32& tag, juce::var& payload) override
    {
        // An empty queue returns false, which tells the reader there is nothing more this tick.
        // Otherwise replies come out first in, first out, each labelled with replyTag whatever the
        // test queued.
        if (replies.empty())
            return false;

        tag = DataInterface::replyTag;
        payload = replies.front();
        replies.pop_front();
        return true;
    }

    /** The items asked for by the last request message. */
    juce::Array<juce::var> lastRequest() const
    {
        // Searches from the newest message backwards, so a test sees the request of the most
        // recent tick. It returns an empty array when no request has been sent yet.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->first == DataInterface::requestTag)
                return *it->second.getArray();

        return {};
    }

    // A reply is a two-element array of item id and value, queued behind any earlier replies. For
    // example, reply (hostBypassItem, true) is read on the next tick that receives.
    void reply (int item, const juce::var& value)   { replies.push_back (juce::Array<juce::var> { item, value }); }

    // Kept in send order, so sent.front() is the first message the editor sent after opening.
    std::vector<std::pair<juce::int32, juce::var>> sent;
    std::deque<juce::var> replies;
};

// The host is always active and never runs as an extension, so the editor takes its plain in-host
// paths.
struct FakeHostApplication : HostApplicationState
{
    bool isActive() const override          { return true; }
    bool runsAsExtension() const override   { return false; }
};

/** The editor with the base's tick rate in reach. */
struct TestEditor : BvrSilvaranAudioProcessorEditor
{
    using BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor;
    using BrisvaneLabsEditor::frameRate;
    using BrisvaneLabsEditor::helpButton;
    using BrisvaneLabsEditor::helpOverlay;
};

/** Component alpha is kept in 8 bits. */
constexpr float dimmed = 77.0f / 255.0f;   // 0.3

/** Two analysed bins and a DC bin of the given value. */
juce::var spectrumWithDc (double dc)
{
    // The dc argument fills two neighbouring entries of the payload. The other values are fixed,
    // so a test can vary only the DC part.
    return juce::Array<juce::var> { 100.0, 200.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, dc, dc, 0.0, 0.0 };
}

// Members are declared channel first and editor last, so the implicit destruction order tears down
// the editor before the processor and the processor before the channel it may point to.
class ProductEditorTest : public ::testing::Test
{
protected:
    ProductEditorTest()
    {
        // The settings persist across fixture instances, as ProductMenuTest's SetUp notes for the
        // shared settings document. Each flag is therefore written back to "0" here rather than
        // relying on a fresh start.
        auto& controller = processor.getController();

        for (const auto& flag : { ProductSettings::fastAnimations, ProductSettings::highContrast,
                                  ProductSettings::slopeInDecibels, ProductSettings::freezeOnPress })
            SettingsStore::set (controller, flag.section, flag.key, "0");

        // A stored default of 0 x 0 counts as no custom default. Openings therefore fall back to
        // the built-in size, 734 x 539 at scale 1.
        ProductSettings::storeDefaultSize (controller, 0, 0);
        // Scale "1.00" is what makes a first opening 734 x 539. Tests that need another scale
        // write it before calling open.
        SettingsStore::set (controller, "ui_scale", "scale", "1.00");
    }

    ~ProductEditorTest() override
    {
        // The editor goes first so it never runs against a processor whose peer was just cleared.
        // The peer is detached before any member is destroyed.
        editor.reset();
        processor.setRemotePeer (nullptr);
    }

    TestEditor& open (bool withFakeChannel = false)
    {
        // Without the flag the processor keeps whatever peer it already has, so a test that never
        // asks for the channel sees no fake replies.
        if (withFakeChannel)
            processor.setRemotePeer (&channel);

        // A new editor is built before the old one in the unique_ptr is released. Tests that
        // reopen call editor.reset() first, so only one editor of the processor exists at a time.
        editor = std::make_unique<TestEditor> (processor, host);
        return *editor;
    }

    /** The editor in a stand-in for the host's window, for what needs a window around it. */
    TestEditor& openInHostWindow()
    {
        // The window must exist before the editor is added to it. Full-screen tests later check
        // that the editor comes back to this same parent.
        hostWindow = std::make_unique<HostWindow>();
        auto& e = open();
        hostWindow->addAndMakeVisible (e);
        return e;
    }

    /** A mouse event on the editor at (x, y). */
    juce::MouseEvent mouseAt (int x, int y, juce::ModifierKeys mods)
    {
        // The same float point serves as position and mouse-down position, and the editor is both
        // event and originating component, so coordinates are the editor's own. The click count is
        // 1.
        const juce::Point<float> p ((float) x, (float) y);
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, editor.get(), editor.get(), now, p, now, 1, false);
    }

    // Values are normalised. For example, set (bypass, 1.0f) turns the switch on as parameterOn
    // reads it, and set (freq, 0.75f) puts frequency three quarters along its range.
    void set (int index, float normalised)     { processor.setParameterFromEditor (index, normalised); }
    bool parameterOn (int index)              { return processor.getParamManager().getParameter (index).getValueBool(); }

    FakeDataChannel channel;
    FakeHostApplication host;
    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<HostWindow> hostWindow;
    std::unique_ptr<TestEditor> editor;
};
} // namespace

TEST_F (ProductEditorTest, ControlsCarryTheirTextsInTheirStackingOrder)
{
    auto& e = open();
    auto& plot = e.getDisplay().getPlot();

    // The controls expected inside the plot, listed back to front because JUCE keeps index 0 of a
    // child list at the back.
    std::vector<juce::Component*> ours { &e.resizeHandle, &e.bypassButton, &e.dynamicButton, &e.reflectButton,
                                         &e.freqSlider, &e.mixSlider, &e.slopeSlider, &e.evenButton, &e.oddButton,
                                         &e.linPhaseButton, &e.minPhaseButton, &e.widthSlider, &e.widthLabel,
                                         &e.energyLabel, &e.energySlider };
    std::vector<juce::Component*> stacked;

    // Only plot children that appear in ours are kept, in the plot's order, so the equality below
    // checks both membership and stacking order.
    for (auto* child : plot.getChildren())
        if (std::find (ours.begin(), ours.end(), child) != ours.end())
            stacked.push_back (child);

    EXPECT_EQ (stacked, ours);

    const auto indexInEditor = [&e] (juce::Component& c) { return e.getIndexOfChildComponent (&c); };
    // These three buttons are children of the editor itself, not of the plot. A lower index puts a
    // component nearer the back, so all three sit behind the display.
    EXPECT_LT (indexInEditor (e.analyserInButton), indexInEditor (e.analyserOutButton));
    EXPECT_LT (indexInEditor (e.analyserOutButton), indexInEditor (e.fullScreenButton));
    EXPECT_LT (indexInEditor (e.fullScreenButton), indexInEditor (e.getDisplay()));

    juce::StringArray texts;

    for (auto* b : { &e.dynamicButton, &e.bypassButton, &e.analyserInButton, &e.analyserOutButton, &e.minPhaseButton,
                     &e.linPhaseButton, &e.reflectButton, &e.evenButton, &e.oddButton })
        texts.add (b->getButtonText());

    EXPECT_EQ (texts.joinIntoString ("|"), juce::String::fromUTF8 ("Dyn Bump|Bypass|In|Out|Min|Lin|Reflect|x\xc2\xb2|x\xc2\xb3"));
    EXPECT_EQ (e.fullScreenButton.getButtonText(), juce::String::charToString (0xf108));
    EXPECT_EQ (e.freqSlider.getName() + e.slopeSlider.getName() + e.mixSlider.getName(), "FreqSlopeMix");
    EXPECT_EQ (e.widthSlider.getName() + "|" + e.energySlider.getName(), "Gain|Energy");
    EXPECT_EQ (e.widthLabel.getText() + "|" + e.energyLabel.getText(), "Stereo Diff|Energy");
    // The sliders are bound to parameter indices, and the tick later copies each index's
    // normalised value into its slider.
    EXPECT_EQ (e.freqSlider.getParameterIndex(), freq);
    EXPECT_EQ (e.energySlider.getParameterIndex(), filterEnergyFactorNew);
    EXPECT_EQ (e.bypassButton.findColour (juce::TextButton::buttonOnColourId), Palette::accentBlue);
    EXPECT_EQ (e.reflectButton.findColour (juce::TextButton::buttonOnColourId), Palette::mint);
}

TEST_F (ProductEditorTest, FirstOpeningAtEachScaleAndBoundsFollowTheScale)
{
    struct Case { const char* stored; int width, height, freqSize, slopeSize, textBoxHeight, fullScreenOffset; };

    // Each case gives the stored scale text and the sizes a first opening must produce at that
    // scale.
    for (const auto& c : { Case { "1.00", 734, 539, 110, 78, 24, 25 }, Case { "1.25", 918, 674, 138, 98, 28, 31 },
                           Case { "1.50", 1101, 808, 166, 118, 34, 38 } })
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", c.stored);
        auto& e = open();

        EXPECT_EQ (e.getWidth(), c.width) << c.stored;
        EXPECT_EQ (e.getHeight(), c.height) << c.stored;
        EXPECT_EQ (e.freqSlider.getWidth(), c.freqSize) << c.stored;
        EXPECT_EQ (e.slopeSlider.getWidth(), c.slopeSize) << c.stored;
        EXPECT_EQ (e.freqSlider.getTextBoxHeight(), c.textBoxHeight) << c.stored;
        // The display fills the whole editor below the toolbar at every scale.
        EXPECT_EQ (e.getDisplay().getBounds(), juce::Rectangle<int> (0, e.getToolbarHeight(), c.width, c.height - e.getToolbarHeight()));
        EXPECT_EQ (e.helpButton.getX() - e.fullScreenButton.getX(), c.fullScreenOffset) << c.stored;
        // A first opening records no size for the instance; only a real size change does.
        EXPECT_FALSE (processor.getEditorProperties().hasAttribute ("width")) << c.stored;

        // The editor is destroyed before the next case so the new opening reads the newly stored
        // scale.
        editor.reset();
    }
}

TEST_F (ProductEditorTest, SizeIsLimitedRememberedAndTakenAlongToANewScale)
{
    auto& e = open();

    // Asking for the current size stores nothing, so the instance keeps following the default.
    e.setEditorSize (734, 539);                           // unchanged: nothing stored
    EXPECT_FALSE (processor.getEditorProperties().hasAttribute ("width"));

    // A too-small request is clamped to the minimum of 734 x 429 at scale 1. The clamped height,
    // not the requested 100, is what gets remembered.
    e.setEditorSize (100, 100);
    EXPECT_EQ (e.getWidth(), 734);
    EXPECT_EQ (e.getHeight(), 429);
    EXPECT_EQ (processor.getEditorProperties().getIntAttribute ("height"), 429);

    // Both sides are capped at 8192.
    e.setEditorSize (20000, 20000);
    EXPECT_EQ (e.getWidth(), 8192);
    EXPECT_EQ (e.getHeight(), 8192);

    e.setEditorSize (1000, 629);
    EXPECT_EQ (processor.getEditorProperties().getIntAttribute ("width"), 1000);
    EXPECT_EQ (processor.getEditorProperties().getIntAttribute ("height"), 629);

    // 600 pixels below a 29-pixel toolbar become 900 below a 43-pixel one.
    e.setUIScale (1.5f);
    EXPECT_EQ (e.getWidth(), 1500);
    EXPECT_EQ (e.getHeight(), 943);
    EXPECT_EQ (e.getToolbarHeight(), 43);

    juce::String stored;
    // The new scale is written to the settings as text with two decimals.
    SettingsStore::get (processor.getController(), "ui_scale", "scale", {}, stored);
    EXPECT_EQ (stored, "1.50");

    // A new editor of this instance opens at its last size.
    editor.reset();
    auto& reopened = open();
    EXPECT_EQ (reopened.getWidth(), 1500);
    EXPECT_EQ (reopened.getHeight(), 943);

    // Resetting the size from the menu also returns the scale to 1 and the size to the built-in
    // 734 x 539.
    reopened.showOverlay (ProductMenu::resetSizeId, nullptr);
    EXPECT_EQ (reopened.getUIScale(), 1.0f);
    EXPECT_EQ (reopened.getWidth(), 734);
    EXPECT_EQ (reopened.getHeight(), 539);
}

TEST_F (ProductEditorTest, DraggingTheCornerResizesAndAPressElsewhereFreezesTheAnalyser)
{
    auto& e = open();
    e.setTopLeftPosition (0, 0);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    const auto at = [this] (int x, int y, juce::ModifierKeys mods) { return mouseAt (x, y, mods); };

    // A press at (730, 535), four pixels inside the bottom-right corner, starts a resize. Dragging
    // by 50 in both directions gives 734 + 50 = 784 and 539 + 50 = 589.
    e.mouseDown (at (730, 535, left));
    e.mouseDrag (at (780, 585, left));
    EXPECT_EQ (e.getWidth(), 784);
    EXPECT_EQ (e.getHeight(), 589);
    e.mouseDrag (at (790, 585, left));                  // each step from the previous event
    EXPECT_EQ (e.getWidth(), 794);
    e.mouseUp (at (790, 585, {}));

    // A left press away from the corner freezes the analyser and turns on the crosshair only while
    // the button is held. The release undoes both.
    e.mouseDown (at (200, 100, left));
    EXPECT_TRUE (e.isAnalyserFrozen());
    EXPECT_TRUE (e.getDisplay().getPlot().isCrosshairEnabled());
    e.mouseUp (at (200, 100, {}));
    EXPECT_FALSE (e.isAnalyserFrozen());
    EXPECT_FALSE (e.getDisplay().getPlot().isCrosshairEnabled());

    // With the plot's freeze setting at "1", the same press no longer freezes.
    SettingsStore::set (processor.getController(), "plot", "freeze", "1");
    e.mouseDown (at (200, 100, left));
    EXPECT_FALSE (e.isAnalyserFrozen());
    e.mouseUp (at (200, 100, {}));
}

TEST_F (ProductEditorTest, TogglesSetTheirParametersAndTheTickShowsThem)
{
    auto& e = open();

    // Both phase buttons drive the one phase parameter: Lin sets 1 and Min sets 0.
    e.linPhaseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (processor.getParamManager().getParameter (phase).getValueInt(), 1);
    e.minPhaseButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (processor.getParamManager().getParameter (phase).getValueInt(), 0);
    e.minPhaseButton.setToggleState (false, juce::sendNotificationSync);      // Min off again: linear phase
    EXPECT_EQ (processor.getParamManager().getParameter (phase).getValueInt(), 1);

    // The tick copies the parameter back to both buttons, so exactly one of them is lit even after
    // Min was switched off by hand.
    e.periodicUpdate();
    EXPECT_FALSE (e.minPhaseButton.getToggleState());
    EXPECT_TRUE (e.linPhaseButton.getToggleState());

    struct Switch { juce::TextButton& button; int index; };

    for (const auto& s : { Switch { e.bypassButton, bypass }, Switch { e.dynamicButton, dynamic },
                           Switch { e.analyserInButton, analyserIn }, Switch { e.analyserOutButton, analyserOut },
                           Switch { e.reflectButton, reflect }, Switch { e.evenButton, even }, Switch { e.oddButton, odd } })
    {
        // For each switch: toggling the button must flip its parameter. Writing the old value back
        // to the parameter, followed by one tick, must then restore the button, so both directions
        // are covered.
        const bool before = parameterOn (s.index);
        s.button.setToggleState (! before, juce::sendNotificationSync);
        EXPECT_NE (parameterOn (s.index), before) << s.button.getButtonText();

        set (s.index, before ? 1.0f : 0.0f);
        e.periodicUpdate();
        EXPECT_EQ (s.button.getToggleState(), before) << s.button.getButtonText();
    }

    // The frequency slider shows the parameter's normalised value, so after the tick it reads 0.75
    // within float error.
    set (freq, 0.75f);
    e.periodicUpdate();
    EXPECT_NEAR (e.freqSlider.getValue(), processor.getParamManager().getParameter (freq).getValueNormalised(), 1.0e-6);
}

TEST_F (ProductEditorTest, DimmingFollowsBypassAndWhatTheEnergyScales)
{
    auto& e = open();
    // With even and odd both off there is nothing for the energy control to scale, so it and its
    // label are dimmed. Switching odd on, as below, is enough to bring the slider back.
    for (const int index : { bypass, dynamic, even, odd })
        set (index, 0.0f);
    e.periodicUpdate();

    EXPECT_EQ (e.mixSlider.getAlpha(), 1.0f);
    EXPECT_EQ (e.energySlider.getAlpha(), dimmed);          // nothing for the energy to scale
    EXPECT_EQ (e.energyLabel.getAlpha(), dimmed);

    set (odd, 1.0f);
    e.periodicUpdate();
    EXPECT_EQ (e.energySlider.getAlpha(), 1.0f);

    // Bypass dims every control listed below, sets the display's dimmed flag and leaves only
    // frequency, bypass and full screen at full alpha.
    set (bypass, 1.0f);
    e.periodicUpdate();

    for (auto* control : std::initializer_list<juce::Component*> { &e.mixSlider, &e.slopeSlider, &e.dynamicButton,
                                                                  &e.analyserInButton, &e.analyserOutButton, &e.evenButton,
                                                                  &e.oddButton, &e.widthLabel, &e.widthSlider,
                                                                  &e.energySlider, &e.energyLabel, &e.reflectButton,
                                                                  &e.minPhaseButton, &e.linPhaseButton,
                                                                  &e.getDisplay().horizontalRuler })
        EXPECT_EQ (control->getAlpha(), dimmed) << control->getName();

    for (auto* shown : std::initializer_list<juce::Component*> { &e.freqSlider, &e.bypassButton, &e.fullScreenButton })
        EXPECT_EQ (shown->getAlpha(), 1.0f) << shown->getName();

    EXPECT_TRUE (e.getDisplay().dimmed);

    e.reflectButton.setEnabled (false);
    set (bypass, 0.0f);
    e.periodicUpdate();
    EXPECT_EQ (e.reflectButton.getAlpha(), dimmed);         // disabled controls stay grey
    EXPECT_EQ (e.mixSlider.getAlpha(), 1.0f);
    EXPECT_FALSE (e.getDisplay().dimmed);
}

TEST_F (ProductEditorTest, HostBypassReportedByTheChannelDimsLikeTheBypassParameter)
{
    auto& e = open (true);
    // The bypass parameter is off, yet a host bypass reported by the channel dims the controls the
    // same way. The first tick sends the request that the queued reply answers on the second.
    set (bypass, 0.0f);
    e.periodicUpdate();
    channel.reply (BvrSilvaranAudioProcessor::hostBypassItem, true);
    e.periodicUpdate();

    EXPECT_EQ (e.mixSlider.getAlpha(), dimmed);
    EXPECT_EQ (e.bypassButton.getAlpha(), 1.0f);
}

TEST_F (ProductEditorTest, AsksForTheFilterCurveOnceAndForTheItemsItNeedsEveryTick)
{
    // Both analysers and the dynamic mode are off before opening, so the first request asks for
    // the fewest items.
    for (const int index : { analyserIn, analyserOut, dynamic })
        set (index, 0.0f);

    auto& e = open (true);
    ASSERT_FALSE (channel.sent.empty());
    // The first message after opening is a control message whose first element is 0. It is sent
    // once, before any tick.
    EXPECT_EQ (channel.sent.front().first, DataInterface::controlTag);
    EXPECT_EQ (channel.sent.front().second[0], juce::var (0));

    e.periodicUpdate();
    // With both analysers and dynamic off, each tick asks for items 0, 1, 2, 4 and 6.
    EXPECT_EQ (channel.lastRequest(), (juce::Array<juce::var> { 0, 1, 2, 4, 6 }));

    set (analyserIn, 1.0f);
    set (dynamic, 1.0f);
    e.periodicUpdate();
    // Turning the input analyser and dynamic mode on adds items 3 and 5 to the very next request.
    EXPECT_EQ (channel.lastRequest(), (juce::Array<juce::var> { 0, 1, 2, 3, 4, 5, 6 }));

    EXPECT_EQ (e.frameRate, 100);
    e.setFrameRate (25);
    // The editor keeps its tick rate at 100 whatever setFrameRate asks.
    EXPECT_EQ (e.frameRate, 100);
}

TEST_F (ProductEditorTest, ASpectrumReplyIsAnalysedOnceEvenWhileTheAnalysersAreOff)
{
    set (analyserIn, 1.0f);
    set (analyserOut, 0.0f);
    set (bypass, 0.0f);
    auto& e = open (true);
    e.periodicUpdate();                                     // asks for the spectrum

    // The input analyser is switched off before the reply is read, so the five ticks below consume
    // the spectrum while no analyser is shown.
    set (analyserIn, 0.0f);
    channel.reply (BvrSilvaranAudioProcessor::spectrumItem, spectrumWithDc (1.0));

    for (int tick = 0; tick < 5; ++tick)
        e.periodicUpdate();

    // Three DC values would start the DC level moving; one alone keeps it at silence.
    set (analyserIn, 1.0f);
    e.periodicUpdate();
    // -210 is the marker level that stands for silence here.
    EXPECT_EQ (e.getDisplay().inputLayer.markerLevel, -210.0f);

    set (bypass, 1.0f);
    e.periodicUpdate();
    // With bypass on, the output marker sits exactly 1000 below the input marker.
    EXPECT_EQ (e.getDisplay().outputLayer.markerLevel - e.getDisplay().inputLayer.markerLevel, -1000.0f);
}

TEST_F (ProductEditorTest, AFilterCurveThatArrivesWhileFrozenIsShownOnRelease)
{
    for (const int index : { analyserIn, analyserOut })
        set (index, 0.0f);

    auto& e = open (true);
    auto& curve = e.getDisplay().mainLayer;
    // A curve payload of four numbers whose first is the cutoff. Only the cutoff changes between
    // the two replies.
    const auto filterCurve = [] (double cutoff) { return juce::var (juce::Array<juce::var> { cutoff, 2.0, 0.0, 1.0 }); };
    const auto curveValues = [&curve] { return curve.getPixelValues(); };

    e.periodicUpdate();
    channel.reply (BvrSilvaranAudioProcessor::filterCurveItem, filterCurve (40.0));
    e.periodicUpdate();
    const auto at40Hz = curveValues();

    // A left press inside the plot freezes the display, as in the corner-drag test.
    e.mouseDown (mouseAt (200, 100, juce::ModifierKeys::leftButtonModifier));
    ASSERT_TRUE (e.isAnalyserFrozen());
    channel.reply (BvrSilvaranAudioProcessor::filterCurveItem, filterCurve (500.0));
    e.periodicUpdate();
    EXPECT_EQ (curveValues(), at40Hz);                      // frozen: still the old design

    e.mouseUp (mouseAt (200, 100, {}));
    e.periodicUpdate();
    EXPECT_NE (curveValues(), at40Hz);                      // the first unfrozen tick shows the new one

    const auto at500Hz = curveValues();
    // A tick with no new reply leaves the shown curve unchanged.
    e.periodicUpdate();
    EXPECT_EQ (curveValues(), at500Hz);
}

TEST_F (ProductEditorTest, TheSlopeRulerFollowsTheSlopeDisplay)
{
    auto& e = open();
    auto& slopeParameter = processor.getParamManager().getParameter (slope);

    // The marks are rebuilt from the parameter on each call, so they follow whichever slope
    // display is active at that moment.
    const auto expectedMarks = [&slopeParameter]
    {
        std::vector<float> marks;

        for (auto value : slopeParameter.getScaleValues())
            marks.push_back (slopeParameter.toNormalised (value));

        return marks;
    };

    const auto percentMarks = e.slopeSlider.getRuler().getMarks();
    ASSERT_EQ (percentMarks, expectedMarks());

    // From the menu: at once.
    e.showOverlay (ProductMenu::slopeInDecibelsId, nullptr);
    EXPECT_EQ (e.slopeSlider.getRuler().getMarks(), expectedMarks());
    EXPECT_NE (e.slopeSlider.getRuler().getMarks(), percentMarks);

    // Changed by anyone else (another editor of the instance): by the next tick.
    ProductSettings::applySlopeDisplay (processor, false);
    e.periodicUpdate();
    EXPECT_EQ (e.slopeSlider.getRuler().getMarks(), percentMarks);
}

TEST_F (ProductEditorTest, TheMixDialShowsTheBumpWhileItIsOn)
{
    set (dynamic, 1.0f);
    auto& e = open (true);
    e.periodicUpdate();

    // The meter shows a new level with the plot's next frame, which may wait
    // for the frame interval to end.
    const auto runUntilShown = [&e] (float level)
    {
        // Each pass runs the message loop for 5 ms, up to 200 passes, and stops early once level2
        // is within 1e-4 of the target.
        for (int i = 0; i < 200 && std::abs (e.mixSlider.level2 - level) > 1.0e-4f; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    };

    // The envelope reply drives only level2 of the mix dial; level1 stays at 0.
    channel.reply (BvrSilvaranAudioProcessor::dynamicEnvelopeItem, 0.995);
    e.periodicUpdate();
    runUntilShown (0.9998f);
    EXPECT_EQ (e.mixSlider.level1, 0.0f);
    EXPECT_NEAR (e.mixSlider.level2, 0.9998f, 1.0e-4);

    // With dynamic off the tick drops level2 back to 0.
    set (dynamic, 0.0f);
    e.periodicUpdate();
    runUntilShown (0.0f);
    EXPECT_EQ (e.mixSlider.level2, 0.0f);
}

TEST_F (ProductEditorTest, EscapeLeavesFullScreenAndIsPassedOnOtherwise)
{
    auto& e = openInHostWindow();

    const juce::KeyPress escape (juce::KeyPress::escapeKey);
    // Outside full screen, escape returns false, so the host or a parent still receives the key.
    EXPECT_FALSE (e.keyPressed (escape, &e));

    // Entering full screen hides the resize handle and makes the editor cover the primary
    // display's whole area.
    e.fullScreenButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_TRUE (e.isFullScreen());
    EXPECT_FALSE (e.resizeHandle.isVisible());
    EXPECT_EQ (e.getScreenBounds(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea);
    e.setEditorSize (800, 600);                             // no resizing in full screen
    EXPECT_EQ (e.getScreenBounds(), juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->totalArea);

    // The full-screen window has the keyboard focus, whichever component JUCE
    // gave it to inside: the key reaches the editor from there.
    auto* fullScreenWindow = juce::Desktop::getInstance().getKioskModeComponent();
    ASSERT_NE (fullScreenWindow, nullptr);
    EXPECT_TRUE (fullScreenWindow->getWantsKeyboardFocus());
    EXPECT_TRUE (fullScreenWindow->keyPressed (escape));
    EXPECT_FALSE (e.isFullScreen());
    EXPECT_TRUE (e.resizeHandle.isVisible());
    // Leaving full screen puts the editor back into the host window at its old place and size.
    EXPECT_EQ (e.getParentComponent(), hostWindow.get());
    EXPECT_EQ (e.getBounds(), juce::Rectangle<int> (0, 0, 734, 539));

    // The tick clears the full-screen button once full screen has ended by key.
    e.periodicUpdate();
    EXPECT_FALSE (e.fullScreenButton.getToggleState());

    // Full screen is entered through the menu path this time. Destroying the editor must end kiosk
    // mode, so no kiosk component outlives it.
    e.showOverlay (ProductMenu::enterFullScreenId, nullptr);
    editor.reset();                                         // leaves full screen first
    EXPECT_EQ (juce::Desktop::getInstance().getKioskModeComponent(), nullptr);
}

TEST_F (ProductEditorTest, HelpModeHasTheToolbarsAndTheProductsSpotsAndFourFewerInFullScreen)
{
    auto& e = openInHostWindow();

    // The toggle is set without notification and buttonClicked is called directly, which is the
    // path that creates the help overlay.
    e.helpButton.setToggleState (true, juce::dontSendNotification);
    e.buttonClicked (&e.helpButton);
    ASSERT_NE (e.helpOverlay, nullptr);

    const auto keys = [&e]
    {
        // The tick runs first so the overlay's spots match the editor's current layout. Each key
        // is joined with its placement number.
        e.periodicUpdate();
        juce::StringArray k;

        for (const auto& spot : e.helpOverlay->getHelpSpots())
            k.add (spot.key + " " + juce::String (spot.placement));

        return k;
    };

    // The five toolbar spots come first, then the product's 22, giving 27 in a window.
    const juce::StringArray toolbar { "undoRedo 0", "presetManagement 0", "abStates 0", "settings 0", "help 0" };
    auto expected = toolbar;
    expected.addArray ({ "fullscreen 0", "resize 3", "resizeH 3", "resizeV 0", "resizeHandle 2", "energy 3",
                         "frequency 2", "slope 2", "mix 2", "dynamic 3", "bypass 3", "analyzerIn 0", "analyzerOut 0",
                         "dc 3", "even 1", "odd 3", "reflect 0", "min 0", "lin 0", "width 3", "correlation 1", "display 2" });
    EXPECT_EQ (keys(), expected);

    // Children of the display are in editor coordinates; the analyser buttons are the editor's own.
    const auto& spots = e.helpOverlay->getHelpSpots();
    const auto displayTop = e.getDisplay().getY();
    // Index 6 is the resize spot, a 30 x 30 square in the bottom-right corner at (704, 509).
    EXPECT_EQ (spots[6].bounds, juce::Rectangle<int> (734 - 30, 539 - 30, 30, 30));
    // Index 11 is frequency: the slider's bounds inside the display, moved down by the display's
    // top.
    EXPECT_EQ (spots[11].bounds, e.freqSlider.getBounds().translated (0, displayTop));
    EXPECT_EQ (spots[16].bounds, e.analyserInButton.getBounds());
    // Index 26 is the display spot, starting 20 pixels below the 29-pixel toolbar, 734 wide and
    // 539 - 170 = 369 high.
    EXPECT_EQ (spots[26].bounds, juce::Rectangle<int> (0, 29 + 20, 734, 539 - 170));

    e.fullScreenButton.setToggleState (true, juce::sendNotificationSync);
    ASSERT_TRUE (e.isFullScreen());
    const auto inFullScreen = keys();
    // In full screen the count drops from 27 to 23, and both resize spots are among those removed.
    EXPECT_EQ (inFullScreen.size(), 5 + 18);
    EXPECT_FALSE (inFullScreen.contains ("resize 3") || inFullScreen.contains ("resizeHandle 2"));

    e.fullScreenButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_EQ (keys().size(), 5 + 22);
}

TEST_F (ProductEditorTest, TheBandHandleWheelStepsSlopeOrWithShiftMix)
{
    auto& e = open();
    auto& area = e.getDisplay().bandHandleArea;
    // The area starts with no handles and one listener.
    EXPECT_EQ (area.getNumHandles(), 0);
    EXPECT_EQ (area.getNumListeners(), 1);

    const auto value = [this] (int index) { return processor.getParamManager().getParameter (index).getValueNormalised(); };
    const auto step = [this] (int index) { return processor.getParamManager().getParameter (index).getTickInterval (true); };

    struct Case { const char* name; bool shift; float start, amount; int moved, still; float expected; };
    // A zero amount steps down like a positive one, a negative amount steps up, Shift moves mix
    // instead of slope, and a step at either end of the range stays put.
    const Case cases[] = {
        { "slope down for a zero amount", false, 0.5f, 0.0f, slope, mix, 0.5f - step (slope) },
        { "slope up for a negative amount", false, 0.5f, -1.0f, slope, mix, 0.5f + step (slope) },
        { "mix down with Shift", true, 0.5f, 1.0f, mix, slope, 0.5f - step (mix) },
        { "slope stays at its bottom", false, 0.0f, 1.0f, slope, mix, 0.0f },
        { "mix stays at its top", true, 1.0f, -1.0f, mix, slope, 1.0f },
    };

    for (const auto& c : cases)
    {
        set (slope, c.start);
        set (mix, c.start);
        const auto untouched = value (c.still);

        // The Shift state is taken from modifierKeysChanged, not from the wheel call, so it must
        // be set before the wheel event.
        e.modifierKeysChanged (c.shift ? juce::ModifierKeys (juce::ModifierKeys::shiftModifier) : juce::ModifierKeys());
        e.bandHandleWheelMoved (&area, c.amount);

        EXPECT_NEAR (value (c.moved), c.expected, 1.0e-6f) << c.name;
        EXPECT_EQ (value (c.still), untouched) << c.name;
    }

    // Another area's wheel is not this editor's business.
    BandHandleArea other;
    set (slope, 0.5f);
    e.modifierKeysChanged ({});
    e.bandHandleWheelMoved (&other, 1.0f);
    EXPECT_FLOAT_EQ (value (slope), 0.5f);
}
