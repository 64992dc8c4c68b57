// The product's parameters and preset records.
#include "engine/product/BvrSilvaranAudioProcessor.h"

#include "BvrResources.h"
#include "core/ParameterSubclasses.h"
#include "engine/product/SlopeParameter.h"

// Fills the manager's slots by ProductParameters index, so each parameter's place comes from the
// enum and not from the order of these calls; initialise runs only after every slot is set.
std::unique_ptr<ParamManager> BvrSilvaranAudioProcessor::createParamManager()
{
    using namespace ProductParameters;

    // The manager is sized from ProductParameters: count parameters, plus numFactoryPresets and
    // numUserPresets preset records.
    auto manager = std::make_unique<ParamManager> (count, numFactoryPresets, numUserPresets);

    // Wraps each raw pointer from new in a unique_ptr, so the manager owns every parameter.
    const auto add = [&manager] (int index, Parameter* parameter) { manager->setParameter (index, std::unique_ptr<Parameter> (parameter)); };
    const juce::uint32 notUndoable = Parameter::NotUndoable;
    // Analyser switches combine both flags, so they are neither undoable nor automatable.
    const juce::uint32 analyserSwitch = Parameter::NotUndoable | Parameter::NotAutomatable;

    add (freq,                  new LowFrequencyParameter ("freq", "Frequency", "Hz", 2, {}, Parameter::SampleRateDependent, 40.0, 500.0, 160.0));
    add (bypass,                new BooleanParameter ("bypass", "Bypass", {}, 0, "Off|On", Parameter::HostBypass | notUndoable, 0.0, 1.0, 0.0));
    add (analyserIn,            new BooleanParameter ("analyserIn", "Analyser In", {}, 0, "Off|On", analyserSwitch, 0.0, 1.0, 1.0));
    add (analyserOut,           new BooleanParameter ("analyserOut", "Analyser Out", {}, 0, "Off|On", analyserSwitch, 0.0, 1.0, 1.0));
    // Slope uses SlopeParameter so it can also be shown in dB per octave; its default of 100 % is
    // 24 dB per octave.
    add (slope,                 new SlopeParameter ("slope", "Slope", "%", 1, {}, 0, 0.0, 100.0, 100.0));
    add (mix,                   new Parameter ("mix", "Mix", "%", 1, {}, 0, 0.0, 100.0, 100.0));
    add (dynamic,               new BooleanParameter ("dynamic", "Dynamic", {}, 0, "Off|On", 0, 0.0, 1.0, 0.0));
    add (reflect,               new BooleanParameter ("reflect", "Reflect", {}, 0, "Off|On", 0, 0.0, 1.0, 0.0));
    add (even,                  new BooleanParameter ("even", "Even", {}, 0, "Off|On", 0, 0.0, 1.0, 0.0));
    add (odd,                   new BooleanParameter ("odd", "Odd", {}, 0, "Off|On", 0, 0.0, 1.0, 0.0));
    add (analyserTilt,          new BooleanParameter ("analyserTilt", "Analyser Tilt", {}, 0, "Off|On", analyserSwitch, 0.0, 1.0, 0.0));
    // 0 is minimum phase and 1 is linear phase, following the "Min. Phase|Lin. Phase" labels.
    add (phase,                 new BooleanParameter ("phase", "Phase", {}, 0, "Min. Phase|Lin. Phase", notUndoable, 0.0, 1.0, 0.0));
    add (fixedLatency,          new BooleanParameter ("fixedLatency", "Fixed Latency", {}, 0, "Off|On", notUndoable, 0.0, 1.0, 0.0));
    add (width,                 new DecibelParameter ("width", "Stereo Width", "dB", 1, {}, 0, -12.0, 12.0, 0.0));
    // Twelve choices, indices 0 to 11; the default index 8 is "100", factor 1.0 in
    // ProductParameters::energyFactors, which matches the default of 100 % of
    // filterEnergyFactorNew.
    add (filterEnergyFactor,    new DiscreteParameter ("filterEnergyFactor", "Filtered Energy Factor (old)", "%", 0, 11, 8,
                                                       "2|5|10|15|20|25|50|75|100|125|150|200"));
    add (analyzerSmoothing,     new DiscreteParameter ("analyzerSmoothing", "Analyzer Smoothing", {}, 0, 2, 1, "Raw|1/12 oct|1/3 oct"));
    // A continuous replacement for the old choice list, from 0 to 200 % with 100 as the default.
    add (filterEnergyFactorNew, new Parameter ("filterEnergyFactorNew", "Filtered Energy Factor", "%", 1, {}, 0, 0.0, 200.0, 100.0));

    // Reads presets from the embedded presets_xml and from a file named after the plugin with
    // ".conf".
    manager->initialise (BvrResources::presets_xml, juce::String (JucePlugin_Name) + ".conf");
    return manager;
}
