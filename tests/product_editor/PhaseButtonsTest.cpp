// Lin and Min clicked through the X server while the editor's tick is held
// back, as on a busy machine where two clicks land before the next tick.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "engine/product/ProductParameters.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/product_editor/EmbeddedEditor.h"
#include "tests/support/XTestPointer.h"

using ComponentTestSupport::pumpUntil;

namespace
{
/** The product editor whose ticks can be held back. */
struct TickHeldEditor : BvrSilvaranAudioProcessorEditor
{
    using BvrSilvaranAudioProcessorEditor::BvrSilvaranAudioProcessorEditor;

    // Skips the editor's tick while ticksHeld, so nothing refreshes the buttons from the parameter
    // between two clicks.
    void periodicUpdate() override
    {
        if (! ticksHeld)
            BvrSilvaranAudioProcessorEditor::periodicUpdate();
    }

    bool ticksHeld = false;
};
} // namespace

TEST (PhaseButtons, EveryClickActsOnThePhaseAsItIsThoughNoTickCameBetween)
{
    // The host window sits 20 pixels from the screen's left edge.
    EmbeddedEditorOf<TickHeldEditor> e (20);
    auto& editor = *e.editor;
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);

    // A phase value of 1 means linear here; 0 is set for minimum.
    const auto isLinear = [&] { return e.processor.getParamManager().getParameter (ProductParameters::phase).getValueInt() == 1; };

    struct Case
    {
        const char* what;
        bool fromLinear;
        std::vector<juce::TextButton*> clicks;
        bool endsLinear;
    };

    // Lin then Lin ends at minimum: the second click acts on the linear phase the first one set,
    // not on the buttons that no tick has refreshed.
    const Case cases[] {
        { "from minimum phase, Lin then Min", false, { &editor.linPhaseButton, &editor.minPhaseButton }, false },
        { "from minimum phase, Lin then Lin", false, { &editor.linPhaseButton, &editor.linPhaseButton }, false },
        { "from linear phase, Min then Lin",  true,  { &editor.minPhaseButton, &editor.linPhaseButton }, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // The buttons show the starting phase once a tick has run.
        editor.ticksHeld = false;
        // Ticks run while the starting phase is set, so both buttons show it before ticks are held
        // again.
        e.processor.setParameterFromEditor (ProductParameters::phase, c.fromLinear ? 1.0f : 0.0f);
        ASSERT_TRUE (pumpUntil ([&] { return editor.linPhaseButton.getToggleState() == c.fromLinear
                                          && editor.minPhaseButton.getToggleState() != c.fromLinear; }));
        editor.ticksHeld = true;

        for (auto* button : c.clicks)
        {
            // With ticks held, the button's own toggle change is the sign that the click was
            // handled before the next one is sent.
            const bool litBefore = button->getToggleState();
            // onScreen gives the point in X root coordinates, which is where the pointer has to
            // go.
            pointer.jumpTo (e.onScreen (*button, button->getLocalBounds().getCentre()));
            pointer.click();
            ASSERT_TRUE (pumpUntil ([&] { return button->getToggleState() != litBefore; })) << "the click never arrived";
        }

        EXPECT_EQ (isLinear(), c.endsLinear);
        EXPECT_EQ (editor.linPhaseButton.getToggleState(), c.endsLinear) << "Lin shows the phase";
        EXPECT_EQ (editor.minPhaseButton.getToggleState(), ! c.endsLinear) << "Min shows the phase";
    }
}
