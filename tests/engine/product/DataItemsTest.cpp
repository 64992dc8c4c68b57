#include <gtest/gtest.h>

#include <memory>

#include "engine/product/BvrSilvaranAudioProcessor.h"
#include "tests/support/VarNumbers.h"

namespace
{
namespace P = ProductParameters;
using Item = BvrSilvaranAudioProcessor::DataItem;

void processSignal (BvrSilvaranAudioProcessor& processor, int numSamples, bool sameInBothChannels, juce::int64 seed)
{
    juce::Random random (seed);
    juce::AudioBuffer<double> buffer (2, 512);
    juce::MidiBuffer midi;

    for (int done = 0; done < numSamples; done += buffer.getNumSamples())
    {
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const double left = random.nextDouble() - 0.5;
            buffer.setSample (0, i, left);
            buffer.setSample (1, i, sameInBothChannels ? left : random.nextDouble() - 0.5);
        }

        processor.processBlock (buffer, midi);
    }
}
} // namespace

TEST (DataItems, FilterCurveOfAFreshInstanceAndAfterChanges)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);

    EXPECT_EQ (asDoubles (processor.getItemValue (Item::filterCurveItem)), (std::vector<double> { 120.0, 2.25, 0.0, 1.0 }));
    EXPECT_TRUE (processor.getItemValue (Item::filterCurveItem).isVoid()) << "nothing new";

    // Width alone makes the next request carry all four values again.
    processor.getParamManager().getParameter (P::width).setValue (true, 6.0);
    processor.flushParameterChanges();
    const auto curve = asDoubles (processor.getItemValue (Item::filterCurveItem));
    ASSERT_EQ (curve.size(), 4u);
    EXPECT_EQ (curve[0], 120.0);
    EXPECT_NEAR (curve[3], std::pow (10.0, 6.0 / 20.0), 1e-12);

    // A new editor asks for the curve once.
    processor.setItemValue (0, {});
    EXPECT_EQ (asDoubles (processor.getItemValue (Item::filterCurveItem)).size(), 4u);
}

TEST (DataItems, CorrelationOfEqualChannelsIsOneAfterOneSecond)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    EXPECT_EQ (asDoubles (processor.getItemValue (Item::correlationItem)), (std::vector<double> { 0.0, 0.0 })) << "silence";

    processSignal (processor, 44100, true, 1);
    const auto correlation = asDoubles (processor.getItemValue (Item::correlationItem));
    ASSERT_EQ (correlation.size(), 2u);
    EXPECT_NEAR (correlation[0], 1.0, 1e-9);
    EXPECT_NEAR (correlation[1], 1.0, 1e-9);
    processor.editorBeingDeleted (editor.get());
}

TEST (DataItems, MetersRestWithoutAnEditorAndStartCleanWithTheNext)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    const auto inputCorrelation = [&] { return asDoubles (processor.getItemValue (Item::correlationItem)).at (0); };

    // A second of unrelated channels with an editor open reads about 0.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
    processSignal (processor, 44100, false, 1);
    EXPECT_NEAR (inputCorrelation(), 0.0, 0.05);
    processor.editorBeingDeleted (editor.get());
    editor.reset();

    // Equal channels while nobody looks move nothing.
    processSignal (processor, 44100, true, 2);
    EXPECT_NEAR (inputCorrelation(), 0.0, 0.05);

    // The next editor sees only what came after it opened: a tenth of a
    // second of equal channels reads +1, with nothing left of the second before.
    editor.reset (processor.createEditorIfNeeded());
    processSignal (processor, 4096, true, 3);
    EXPECT_NEAR (inputCorrelation(), 1.0, 1e-9);
    EXPECT_NEAR (asDoubles (processor.getItemValue (Item::correlationItem)).at (1), 1.0, 1e-9);
    processor.editorBeingDeleted (editor.get());
}

TEST (DataItems, FlagsEnvelopeAndUnknownItems)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    processSignal (processor, 4096, true, 2);

    EXPECT_FALSE ((bool) processor.getItemValue (Item::monoInputItem));
    EXPECT_FALSE ((bool) processor.getItemValue (Item::hostBypassItem));
    EXPECT_FALSE ((bool) processor.getItemValue (Item::unusedItem));
    EXPECT_TRUE (processor.getItemValue (Item::dynamicEnvelopeItem).isDouble());
    EXPECT_EQ ((double) processor.getItemValue (Item::dynamicEnvelopeItem), 0.0);
    EXPECT_TRUE (processor.getItemValue (7).isVoid());
    EXPECT_TRUE (processor.getItemValue (-1).isVoid());
}

TEST (DataItems, SpectrumIsDeliveredOncePerFrameWhileAnEditorIsOpen)
{
    BvrSilvaranAudioProcessor processor;
    processor.prepareToPlay (44100.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    EXPECT_TRUE (processor.getItemValue (Item::spectrumItem).isVoid()) << "no frame before the first request";

    // Audio and requests, as a running host and an open editor give them,
    // until the analyser has published a frame.
    juce::var frame;
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;

    for (int seed = 0; frame.isVoid() && juce::Time::getMillisecondCounter() < deadline; ++seed)
    {
        processSignal (processor, 2048, false, seed);
        frame = processor.getItemValue (Item::spectrumItem);

        if (frame.isVoid())
            juce::Thread::sleep (1);   // the analyser thread picks the chunks up
    }

    const auto values = asDoubles (frame);
    ASSERT_FALSE (values.empty()) << "no frame was published";
    ASSERT_EQ (values.size() % 5, 0u);

    const size_t entries = values.size() / 5;
    EXPECT_GE (entries, 23040u / 4);
    EXPECT_EQ (values[0], 0.0);

    for (size_t i = 1; i < entries; ++i)
        ASSERT_LT (values[i - 1], values[i]) << "frequencies ascend";

    for (size_t i = 0; i < entries; ++i)
    {
        const double* value = values.data() + entries + 4 * i;
        ASSERT_EQ (value[0], value[2]);
        ASSERT_EQ (value[1], value[3]);
    }

    // Asked again without new audio, the item hands out each newer frame
    // once (the analyser may still be working through queued audio), then
    // nothing: the analyser thread may publish between any two requests.
    auto previous = values;
    juce::var again;

    for (int request = 0; request < 1000; ++request)
    {
        again = processor.getItemValue (Item::spectrumItem);

        if (again.isVoid())
            break;

        auto next = asDoubles (again);
        ASSERT_NE (next, previous) << "a frame was delivered twice";
        previous = std::move (next);
    }

    EXPECT_TRUE (again.isVoid());
    processor.editorBeingDeleted (editor.get());
}
