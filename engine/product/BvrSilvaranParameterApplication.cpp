/*
 * Turns a changed parameter into engine settings. Each case clears the DSP change flag of its
 * group's parameters and reads the group together, so one call applies the whole group whichever
 * member triggered it. A phase-mode change then reports the engine's new latency. reportLatency
 * does nothing when the host already has that value; otherwise it records the value and then tells
 * the host.
 */
#include "engine/product/BvrSilvaranAudioProcessor.h"

void BvrSilvaranAudioProcessor::parameterChanged (int index)
{
    namespace P = ProductParameters;
    auto& parameters = getParamManager();
    const auto parameter = [&parameters] (int i) -> Parameter& { return parameters.getParameter (i); };

    switch (index)
    {
        case P::freq:
        case P::slope:
        case P::mix:
        {
            // One application serves the whole group.
            parameter (P::freq).clearChange (Parameter::ChangeDsp);
            parameter (P::slope).clearChange (Parameter::ChangeDsp);

            auto& mix = parameter (P::mix);
            // mixGainFor turns the normalised mix into the dry share of the side: exactly 0 at the
            // maximum, so the side is heard fully filtered.
            engine.applyFilterSettings (parameter (P::freq).getProcessingValue(),
                                        parameter (P::slope).getProcessingValue(),
                                        DspEngine::mixGainFor (mix.getValueNormalised(), mix.isAtMaximum()));
            break;
        }

        case P::bypass:
            parameter (P::bypass).clearChange (Parameter::ChangeDsp);
            engine.bypassParameterOn = parameter (P::bypass).getValueBool();
            break;

        case P::dynamic:
        case P::reflect:
        case P::even:
        case P::odd:
        case P::filterEnergyFactorNew:
            for (int i : { P::dynamic, P::reflect, P::even, P::odd, P::filterEnergyFactorNew })
                parameter (i).clearChange (Parameter::ChangeDsp);

            engine.dynamicRamp.off = ! parameter (P::dynamic).getValueBool();
            engine.reflectOn = parameter (P::reflect).getValueBool();
            engine.evenOn = parameter (P::even).getValueBool();
            engine.oddOn = parameter (P::odd).getValueBool();
            // The processing value is a percentage: 150 gives a factor of 1.5, and 100 gives 1.0,
            // which leaves the harmonics unscaled.
            engine.energyFactor = parameter (P::filterEnergyFactorNew).getProcessingValue() / 100.0;
            break;

        case P::phase:
        case P::fixedLatency:
            parameter (P::phase).clearChange (Parameter::ChangeDsp);
            parameter (P::fixedLatency).clearChange (Parameter::ChangeDsp);
            engine.setPhaseMode (parameter (P::phase).getValueBool(), parameter (P::fixedLatency).getValueBool());
            // Comes after setPhaseMode, because the latency depends on the mode just set: non-zero
            // only in linear phase or fixed latency.
            reportLatency (engine.getLatencySamples());
            break;

        case P::width:
            engine.widthGain = parameter (P::width).getProcessingValue();
            // Width changes no filter, but the flag makes the editor's next filter-curve request
            // return a reply that carries the new width.
            engine.curveChanged = true;
            break;

        default:
            // The analyser display, the editor and the state migration read the rest.
            break;
    }
}

void BvrSilvaranAudioProcessor::reportLatency (int latency)
{
    if (latency == getLatencyForHost())
        return;

    // The second argument is true only when the value differs from the recorded one and the
    // controller's editedInEditor flag is set.
    const bool changed = latency != getRecordedLatency();
    recordLatency (latency, changed && getController().editedInEditor);

    // This runs inside a block or under the callback lock, where a host that
    // waits for its audio thread when told of a latency would hang.
    reportLatencyToHost (latency);
}
