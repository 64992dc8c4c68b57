// The mouse wheel with two editors open in one process, each embedded in a
// host's window of its own, driven through the X server as a user drives it.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "engine/product/ProductParameters.h"
#include "tests/support/ComponentTestSupport.h"

#include <gtest/gtest.h>

#include "tests/product_editor/EmbeddedEditor.h"
#include "tests/support/XTestPointer.h"

using ComponentTestSupport::pump;
using ComponentTestSupport::pumpUntil;


TEST (TwoEditorsWheel, TheWheelTurnsTheDialUnderThePointerNotTheOneInTheEditorClickedLast)
{
    using namespace ProductParameters;

    EmbeddedEditor a (20), b (960);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);
    pointer.jumpTo (a.onPlot());

    struct Case { const char* what; bool clickA; int dial; bool glide; bool largerA; };

    // Last, A grows: where B has its dial, A has its plot, which takes no wheel.
    const Case cases[] {
        { "click A, jump to B's Freq",            true,  freq,  false, false },
        { "click A, jump to B's Slope",           true,  slope, false, false },
        { "click B, jump to A's Freq",            false, freq,  false, false },
        { "click A, glide to B's Freq",           true,  freq,  true,  false },
        { "click B, glide to A's Slope",          false, slope, true,  false },
        { "larger A: click A, jump to B's Freq",  true,  freq,  false, true },
    };

    for (const auto& c : cases)
    {
        auto& clicked = c.clickA ? a : b;
        auto& other = c.clickA ? b : a;
        auto& dial = c.dial == freq ? other.editor->freqSlider : other.editor->slopeSlider;

        if (c.largerA)
            a.editor->setEditorSize (880, 680);

        pointer.jumpTo (clicked.onPlot());
        pointer.click();
        pump (50);

        const auto target = other.onKnob (dial);

        if (c.glide)
            pointer.glideTo (target);
        else
            pointer.jumpTo (target);

        pump (50);

        const auto clickedBefore = clicked.value (c.dial);
        const auto otherBefore = other.value (c.dial);
        pointer.wheelUp();

        ASSERT_TRUE (pumpUntil ([&] { return clicked.value (c.dial) != clickedBefore
                                             || other.value (c.dial) != otherBefore; })) << c.what << ": no dial turned";
        EXPECT_GT (other.value (c.dial), otherBefore) << c.what;
        EXPECT_EQ (clicked.value (c.dial), clickedBefore) << c.what;
    }
}

TEST (TwoEditorsWheel, ADialogOpenInOneEditorLeavesTheWheelToTheOther)
{
    EmbeddedEditor a (20);
    a.editor->showOverlay (BrisvaneLabsEditor::instanceNameItem, nullptr);
    pump (100);

    EmbeddedEditor b (960);
    XTestPointer pointer;
    ASSERT_NE (pointer.display, nullptr);

    // The press lands on the cover over A (beside the dialog, which sits over
    // A's middle), which only brings A's dialog to the front.
    pointer.jumpTo (a.onKnob (a.editor->freqSlider));
    pointer.click();
    pump (50);

    const auto before = b.value (ProductParameters::freq);
    pointer.jumpTo (b.onKnob (b.editor->freqSlider));
    pump (50);
    pointer.wheelUp();

    EXPECT_TRUE (pumpUntil ([&] { return b.value (ProductParameters::freq) != before; })) << "B's Freq did not turn";
    EXPECT_EQ (a.value (ProductParameters::freq), before);
}
