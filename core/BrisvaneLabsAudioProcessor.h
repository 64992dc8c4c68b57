#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "core/DataInterface.h"
#include "core/EditControllerLink.h"
#include "core/GlobalParamList.h"
#include "core/LatencyReporter.h"
#include "core/ParamStateController.h"
#include "core/ReaperExtensions.h"

/**
    The framework's audio processor: the class through which JUCE's plug-in
    client reaches everything the system does.

    A product derives from it, hands it its ParamManager and bus layout, and
    implements processDouble (its signal processing) and parameterChanged
    (applying one changed parameter to it). The base exposes the parameters to
    the host, presents the preset records as programs, saves and restores the
    host state, carries every block in double precision, delivers parameter
    changes to the DSP on the audio thread or the message thread, takes edits
    from the editor, serves the editor's data channel, and gives every live
    instance a display name no other live instance carries.

    Locks: the controller mutex is never held while waiting for the callback
    lock; the callback lock is only tried from the message thread.
*/
class BrisvaneLabsAudioProcessor : public juce::AudioProcessor,
                                   public DataInterface,
                                   public juce::VST3ClientExtensions
{
public:
    class BrisvaneLabsAudioProcessorParameter;
    class BrisvaneLabsAudioPlayHead;

    /** Number of data items the editor can ask for. */
    static constexpr int numDataItems = 7;

    /** Frames per step of the audio-thread parameter service. */
    static constexpr int serviceChunkFrames = 32;

    /** @param manager    the product's parameters and presets, owned from now on
        @param layout     the product's buses
        @param hostOrder  empty (the host sees the parameters in index order), or
                          every parameter index once, position h naming host parameter h;
                          an order of another length is ignored
    */
    BrisvaneLabsAudioProcessor (std::unique_ptr<ParamManager> manager,
                                const BusesProperties& layout,
                                const std::vector<int>& hostOrder);

    ~BrisvaneLabsAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlock (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool supportsDoublePrecisionProcessing() const override  { return true; }

    double getTailLengthSeconds() const override             { return 0.0; }
    bool acceptsMidi() const override                        { return false; }
    bool producesMidi() const override                       { return false; }
    bool isMidiEffect() const override                       { return false; }

    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override      { return nullptr; }
    bool hasEditor() const override                          { return true; }

    //==============================================================================
    /** The preset records are the host's programs. Choosing a user slot that
        holds no stored preset changes nothing. */
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    /** The host state: the state element in JUCE's binary XML wrapper. A block
        that does not hold this plug-in's state element leaves the instance as it is. */
    void getStateInformation (juce::MemoryBlock& destination) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Watches for the VST3 edit controller among the listeners. */
    void addListener (juce::AudioProcessorListener* listener) override;
    void removeListener (juce::AudioProcessorListener* listener) override;

    //==============================================================================
    void setPlayHead (juce::AudioPlayHead* hostPlayHead) override;
    void updateTrackProperties (const TrackProperties& properties) override;

    /** Called by JUCE's VST3 edit controller with the host's context; finds
        REAPER's API when the host is REAPER. */
    void setIHostApplication (Steinberg::FUnknown* hostContext) override;

    /** In REAPER, names an instance that still has its default name after the
        take or track hosting it. */
    void refreshInstanceNameFromHost();

    /** REAPER's API, or null outside REAPER. */
    const juce::ReaperExtensions* getReaperExtensions() const noexcept  { return reaperExtensions.get(); }

    //==============================================================================
    /** The product's processing of one block, in place. hostBypassed tells that
        the host called a bypassed entry point. The base passes audio through. */
    virtual void processDouble (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi, bool hostBypassed);

    /** A single-precision block through the double-precision scratch buffer. */
    virtual void processFloatAsDouble (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi, bool hostBypassed);

    /** Applies one changed parameter to the signal processing. Runs while no
        block is inside the product's processing: on the audio thread between
        chunks, or on a thread holding the callback lock. */
    virtual void parameterChanged (int parameterIndex) = 0;

    /** The audio-thread parameter service, called by processDouble after each
        chunk of at most serviceChunkFrames frames: the parameters polled on every
        block, one further parameter in round-robin order, then the data requests. */
    void syncParametersOnAudioThread (int numFrames);

    /** Delivers pending parameter changes to the DSP on the calling thread.
        The caller holds the callback lock (taken with a try-lock). While blocks
        run it delivers at most block size / 32 changes besides the polled ones. */
    void flushParameterChanges();

    /** Flushes when the callback lock is free at this moment; otherwise leaves
        the changes to the audio thread. Returns whether it flushed. */
    bool tryFlushParameterChanges();

    //==============================================================================
    /** A control of the editor sets a parameter: records or merges its undo
        step, sets the value, delivers it to the DSP when no block runs and
        tells the host. A value outside 0..1 is clamped; a non-finite one
        changes nothing. */
    void setParameterFromEditor (int parameterIndex, float normalisedValue);

    /** The host's change gesture around a drag on a control. */
    void beginParameterGesture (int parameterIndex);
    void endParameterGesture (int parameterIndex);

    /** After preset, undo and A/B actions: the polled parameters reach the DSP
        and every parameter the host was not told of is sent to it. */
    void syncAllParametersToHost();

    /** After preset actions: flushes when possible and asks the host to
        re-read names and values, the program list included. */
    void refreshHostDisplay();

    /** After the preset names changed in another instance (followed from the
        user preset file): asks the host to read the program list again.
        Message thread, never from inside a call of the host. */
    void notifyProgramNamesChanged();

    /** The clock that times the merging of edits into undo steps (milliseconds). */
    void setEditClock (std::function<juce::uint32()> clock)  { editClock = std::move (clock); }

    //==============================================================================
    /** Sets the display name. In the unique mode the name (or the plug-in name
        when empty) is numbered " (n)" with the lowest number no other live
        instance uses. In the explicit mode a free name is taken as it is, and a
        taken name ending in " <digits>" is numbered from the text before the
        last space; any other taken name changes nothing. */
    void setInstanceName (const juce::String& name, bool unique);

    juce::String getInstanceName() const;

    /** The name still has its default form and follows the host. */
    bool isInstanceNameAutomatic() const;

    /** Whether any live instance, this one included, carries the name exactly. */
    static bool isInstanceNameInUse (const juce::String& name);

    //==============================================================================
    ParamStateController& getController() noexcept           { return controller; }
    ParamManager& getParamManager() noexcept                  { return params; }
    GlobalParamList& getPreferences() noexcept                { return preferences; }

    /** The editor's own properties for this instance (its last size), kept
        while the instance lives, not in the host state. Message thread. */
    juce::XmlElement& getEditorProperties() noexcept          { return editorProperties; }

    /** The rate of the last prepareToPlay; 44100 before the first. */
    double getPreparedSampleRate() const noexcept             { return sampleRate.load(); }

    /** The host parameter index of a framework parameter, and its bridge. */
    int getHostIndex (int parameterIndex) const noexcept;
    BrisvaneLabsAudioProcessorParameter* getHostParameter (int parameterIndex) const noexcept;

    const std::vector<int>& getPolledParameters() const noexcept  { return polledParameters; }

    /** The settings entry "rendering" / "always_highest_quality" is "yes". */
    bool isAlwaysHighestQuality() const noexcept              { return alwaysHighestQuality.load(); }
    void setAlwaysHighestQuality (bool shouldBe) noexcept     { alwaysHighestQuality = shouldBe; }

    /** The latency last set by the product, and the notice the editor shows
        after an edit in the editor changed it. */
    int getRecordedLatency() const noexcept                   { return recordedLatency.load(); }
    bool takeLatencyNotice() noexcept                         { return latencyNotice.exchange (false); }

protected:
    /** Called by setStateInformation after a state element was restored and
        before the host is told of the new values; the product brings older
        states up to date here. Holds no lock. */
    virtual void stateRestored (const juce::XmlElement& element);

    /** For the product: records a new latency and, when an edit made in the
        editor caused it, raises the editor's notice. */
    void recordLatency (int samples, bool announce) noexcept;

    /** For the product, on any thread: the host hears of this latency later,
        from the message thread, outside every lock and every call of the host. */
    void reportLatencyToHost (int samples) noexcept      { latencyReporter.note (samples); }

    /** For the product's prepareToPlay, with no lock of ours held: a host may
        read the latency as soon as the activation returns, before its message
        loop turns. JUCE's wrapper keeps the component inactive until then, so
        the host may react inside the call. */
    void setLatencyForActivation (int samples);

    /** The latency last handed to reportLatencyToHost. */
    int getLatencyForHost() const noexcept               { return latencyReporter.getNoted(); }

    /** Calls parameterChanged when the parameter's DSP change bit is set,
        clearing the bit first. Returns whether it did. */
    bool applyIfPending (int parameterIndex);

private:
    /** After the core changed many values without an editor to report them:
        the host re-reads every value instead of receiving edits it could
        record as automation. The host's thread of the program or state call;
        the host hears of it from the message thread after that call returned. */
    void tellHostValuesChanged();

    void applyPolledParameterChanges();
    bool areBlocksRunning() const;
    void sizeScratchBuffer (int numFrames);
    void setInstanceNameLocked (const juce::String& name, bool unique);

    ParamStateController controller;
    ParamManager& params;
    GlobalParamList preferences;
    std::vector<int> hostOrder, hostIndexOf;
    bool customHostOrder = false;
    std::atomic<double> sampleRate { 44100.0 };
    BrisvaneLabsAudioProcessorParameter* bypassBridge = nullptr;
    std::vector<BrisvaneLabsAudioProcessorParameter*> hostParameters;
    std::atomic<bool> prepared { false };
    int serviceFrameCounter = 0;
    std::vector<int> polledParameters;
    std::atomic<int> recordedLatency { 0 };
    std::atomic<bool> latencyNotice { false };
    std::atomic<bool> alwaysHighestQuality { false };
    juce::String instanceName;
    bool instanceNameAutomatic = true;
    std::unique_ptr<juce::ReaperExtensions> reaperExtensions;
    juce::XmlElement editorProperties { "editor" };
    std::unique_ptr<BrisvaneLabsAudioPlayHead> playHeadWrapper;
    EditControllerLink editControllerLink;

    /** Asks the host to re-read values and names once the call that changed
        them has returned: a host may block when the plug-in calls back into it
        from inside its own call. Message thread. */
    struct HostDisplayRefresh : juce::AsyncUpdater
    {
        HostDisplayRefresh (juce::AudioProcessor& p, const EditControllerLink& l) : processor (p), link (l) {}
        ~HostDisplayRefresh() override   { cancelPendingUpdate(); }

        void handleAsyncUpdate() override
        {
            link.askHostToReadValues();
            processor.updateHostDisplay (ChangeDetails().withProgramChanged (true).withParameterInfoChanged (true));
        }

        juce::AudioProcessor& processor;
        const EditControllerLink& link;
    };

    HostDisplayRefresh hostDisplayRefresh { *this, editControllerLink };

    LatencyReporter latencyReporter { [this] (int samples)
    {
        if (samples != getLatencySamples())
            setLatencySamples (samples);
    } };
    juce::AudioBuffer<double> scratch;
    std::function<juce::uint32()> editClock { &juce::Time::getMillisecondCounter };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrisvaneLabsAudioProcessor)
};
