/*
 * Test processor on the plugin base class that hands the base a stereo in/out bus layout, a
 * five-parameter manager with two factory presets, and an optional host order. The base reports
 * back through parameterChanged and processDouble, and the public vectors collect what arrives.
 * Tests call settle() after set-up so later checks see only the change bits and calls caused by
 * the step under test. The onParameterChanged hook is called after the index is logged.
 */
#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"
#include "core/ParameterSubclasses.h"

#include <vector>

/**
    A small product on the processor base: a continuous level, the host's
    bypass, a parameter polled on every block, a three-way choice and a
    rate-dependent frequency; two factory presets and two user slots.
    It records every parameterChanged call and what processDouble was given.
*/
class TestProcessor : public BrisvaneLabsAudioProcessor
{
public:
    /* Enumerator order is the parameter index used by setParameter and param(). numParameters
       stays last so it equals the count, 5. */
    enum Index { level, bypass, polled, choice, frequency, numParameters };

    /* makeParameters runs as a constructor argument, so the manager is complete before the base
       sees it. An empty hostOrder is passed on unchanged. */
    explicit TestProcessor (std::vector<int> hostOrder = {})
        : BrisvaneLabsAudioProcessor (makeParameters(),
                                      BusesProperties().withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                                       .withOutput ("Output", juce::AudioChannelSet::stereo(), true),
                                      hostOrder)
    {
    }

    static std::unique_ptr<ParamManager> makeParameters()
    {
        /* Every index below numParameters gets a parameter before initialise is called. */
        auto manager = std::make_unique<ParamManager> (numParameters, 2, 2);
        manager->setParameter (level, std::make_unique<Parameter> ("level|lvl", "Level", "%", 1, "", 0, 0.0, 100.0, 50.0));
        manager->setParameter (bypass, std::make_unique<BooleanParameter> ("bypass", "Bypass", "", 0, "Off|On", Parameter::HostBypass, 0.0, 1.0, 0.0));
        manager->setParameter (polled, std::make_unique<Parameter> ("polled", "Polled", "", 2, "", Parameter::PolledEveryBlock | Parameter::NotAutomatable, 0.0, 1.0, 0.0));
        manager->setParameter (choice, std::make_unique<DiscreteParameter> ("choice", "Choice", "", 0, 2, 1, "Raw|Mid|Wide"));
        manager->setParameter (frequency, std::make_unique<FrequencyParameter> ("frequency", "Frequency", "Hz", 0, "", Parameter::SampleRateDependent | Parameter::NotUndoable, 20.0, 20000.0, 1000.0));

        /* initialise comes last, once every slot is filled. The preset attributes name parameters
           by id, and choice and bypass are given by their option text. The first preset leaves
           bypass unset. */
        manager->initialise (R"(<presets>
                                  <preset _Name_="First"><BrisvaneLabs level="20.0" choice="Wide"/></preset>
                                  <preset _Name_="Second"><BrisvaneLabs level="80.0" bypass="On" choice="Raw"/></preset>
                                </presets>)");
        return manager;
    }

    void parameterChanged (int index) override
    {
        /* The index is logged before the hook runs, so a hook that reads changes already sees this
           call. */
        changes.push_back (index);

        if (onParameterChanged)
            onParameterChanged (index);
    }

    void processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&, bool hostBypassed) override
    {
        seenBlocks.push_back ({ buffer.getNumChannels(), buffer.getNumSamples(), hostBypassed });

        /* An empty block is still logged by shape but leaves firstSampleOfLastChannel as it was. */
        if (buffer.getNumChannels() > 0 && buffer.getNumSamples() > 0)
            firstSampleOfLastChannel = buffer.getSample (buffer.getNumChannels() - 1, 0);
    }

    Parameter& param (int index) { return getParamManager().getParameter (index); }

    /** Clears every change bit, as if all observers had caught up. */
    void settle()
    {
        /* The log is emptied after the loop, so any parameterChanged call made while bits are
           cleared is dropped as well. */
        for (int i = 0; i < numParameters; ++i)
            param (i).clearChange (0xFFFFFFFFu);

        changes.clear();
    }

    struct SeenBlock { int channels, samples; bool hostBypassed; };

    std::vector<int> changes;
    std::function<void (int)> onParameterChanged;
    std::vector<SeenBlock> seenBlocks;
    /* Stays -1.0 until a block with at least one channel and one sample has been processed. */
    double firstSampleOfLastChannel = -1.0;
};
