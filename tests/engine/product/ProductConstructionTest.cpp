/*
 * Checks what constructing the processor already sets up without any prepareToPlay call. It covers
 * the frequency and slope rulers, the slope ruler saved in the settings store, and a first block
 * that is processed and has the settings applied.
 */
#include <gtest/gtest.h>

#include "core/SettingsStore.h"
#include "engine/product/BvrSilvaranAudioProcessor.h"

TEST (ProductConstruction, FrequencyAndSlopeGetTheirRulersAndTheSettingsKeepThem)
{
    BvrSilvaranAudioProcessor processor;
    auto& parameters = processor.getParamManager();

    // The frequency ruler is an uneven list from 40 to 500 Hz, while slope marks 0 to 100 % in
    // steps of 10.
    EXPECT_EQ (parameters.getParameter (ProductParameters::freq).getScaleValues(),
               (std::vector<double> { 40, 50, 65, 85, 110, 140, 180, 220, 300, 400, 500 }));
    EXPECT_EQ (parameters.getParameter (ProductParameters::slope).getScaleValues(),
               (std::vector<double> { 0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100 }));

    juce::String stored;
    ASSERT_TRUE (SettingsStore::get (processor.getController(), "snap", "slope", {}, stored));
    // The stored text is the percent ruler's eleven values with one decimal each, then the decibel
    // part of the scale spec unchanged after the bar.
    EXPECT_EQ (stored, "0.0,10.0,20.0,30.0,40.0,50.0,60.0,70.0,80.0,90.0,100.0|:3:24:3");
}

TEST (ProductConstruction, ProcessesBeforeTheFirstPrepare)
{
    // Prepared for 44100 Hz by its constructor: blocks are processed, not passed on.
    BvrSilvaranAudioProcessor processor;
    juce::AudioBuffer<double> buffer (2, 17 * 32);
    buffer.clear();
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);

    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_TRUE (processor.getItemValue (BvrSilvaranAudioProcessor::filterCurveItem).isArray())
        << "the parameter service applied the settings";
}
