#pragma once

#include "core/BrisvaneLabsAudioProcessor.h"
#include "core/DataItemReplySlots.h"
#include "engine/product/DspEngine.h"
#include "engine/product/ProductParameters.h"

/**
    The product's audio processor: stereo in, stereo out, the 17 parameters
    with 8 factory presets and 30 user slots, on the framework's processor.

    It owns the DspEngine, walks every block through it in chunks of at most
    32 frames, applies parameter changes to it between chunks, reports the
    latency of the latency modes, and serves its editor's data items.
*/
class BvrSilvaranAudioProcessor : public BrisvaneLabsAudioProcessor
{
public:
    /** The data items the editor reads, by index. */
    enum DataItem : int
    {
        monoInputItem = 0,     ///< bool: the main input is mono
        hostBypassItem,        ///< bool: the host delivered the last block as bypassed
        unusedItem,            ///< bool: always false
        spectrumItem,          ///< the analyser's newest frame, or void when there is none
        filterCurveItem,       ///< [cut-off Hz, order, mix gain, width gain] after a change, else void
        dynamicEnvelopeItem,   ///< double: the dynamic bump's extra gain, 0 to about 0.995
        correlationItem        ///< [input correlation, output correlation]
    };

    /** Builds a running instance, prepared for 44100 Hz; never fails. */
    BvrSilvaranAudioProcessor();
    ~BvrSilvaranAudioProcessor() override;

    /** Prepares the engine for the rate, applies every pending parameter,
        sets the latency, so that the host reads it as soon as this returns,
        and clears the engine's running states. */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;

    /** The latency of the latency modes in seconds, else 0. */
    double getTailLengthSeconds() const override;

    /** The product's editor; defined with the plug-in's entry points, which
        know the editor side. */
    juce::AudioProcessorEditor* createEditor() override;

    /** Held by the product's editor while it exists: the analyser and the
        meters run only while an editor is open and shown. Message thread. */
    class OpenEditorMark
    {
    public:
        explicit OpenEditorMark (BvrSilvaranAudioProcessor& p) : processor (p)   { processor.editorOpen = true; }
        ~OpenEditorMark()                                                         { processor.editorOpen = false; }

        /** The host hid the editor's window, or shows it again. */
        void setShown (bool shown) noexcept                                       { processor.editorOpen = shown; }

    private:
        BvrSilvaranAudioProcessor& processor;

        JUCE_DECLARE_NON_COPYABLE (OpenEditorMark)
    };

    void processorLayoutsChanged() override;

    /** The parameters and preset records of one instance, with the factory
        presets read and "Default" applied. */
    static std::unique_ptr<ParamManager> createParamManager();


    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    /** Walks the block in chunks through the engine, running the parameter
        service after each; a chunk holding a sample of magnitude 100000 or
        more, an infinity or a NaN is silenced first. A mono input passes
        unprocessed (delayed by the latency reported); any other layout is
        left untouched. */
    void processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi, bool hostBypassed) override;

    /** A stereo block is processed as processDouble would, straight from and
        back into single precision; other layouts take the base's way. */
    void processFloatAsDouble (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool hostBypassed) override;

    /** Applies one changed parameter (with the others of its group) to the engine. */
    void parameterChanged (int parameterIndex) override;

    juce::var getItemValue (int index) override;

    /** Item 0: the next request of the filter curve carries it; the value is ignored. */
    void setItemValue (int index, const juce::var& value) override;

protected:
    /** Maps a value of the old "filterEnergyFactor" choice onto
        "filterEnergyFactorNew" when the restored state predates it. */
    void stateRestored (const juce::XmlElement& element) override;

private:
    void migrateFilterEnergyFactor();

    template <typename Sample>
    void processBlockOf (juce::AudioBuffer<Sample>& buffer, bool hostBypassed);
    template <typename Sample>
    void processStereo (juce::AudioBuffer<Sample>& input, juce::AudioBuffer<Sample>& output, bool hostBypassed);
    void processMono (juce::AudioBuffer<double>& input, juce::AudioBuffer<double>& output);
    bool isAnalyserSkipped();

    /** Follows the input layout; a change makes every parameter pending for the engine. */
    void setStereoInput (bool stereo);

    void applyAllPendingParameters();
    void reportLatency (int latency);

    juce::var takeSpectrum();
    juce::var takeFilterCurve();

    /** Analyser thread, under its spectrum mutex: makes the spectrum item's
        reply of the frame just published. */
    void makeSpectrumReply();

    /** What the main input bus carries, kept where the audio thread reads
        it without a lock. */
    enum class InputLayout { stereo, mono, other };
    std::atomic<InputLayout> inputLayout { InputLayout::stereo };

    /** An editor is open. Tracked here because JUCE's own record of it can
        only be read under a lock that editor construction holds. */
    std::atomic<bool> editorOpen { false };

    DspEngine engine;
    bool monoInput = false;
    bool lastBlockHostBypassed = false;
    int lastSpectrumFrame = 0;

    // Replies made in advance, so that serving the items on the audio thread
    // neither allocates nor frees.
    DataItemReplySlots spectrumReplies, filterCurveReplies { 4 }, correlationReplies { 2 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BvrSilvaranAudioProcessor)
};
