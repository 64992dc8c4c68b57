/*
 * Keeps one processor's host-facing setup and identity. The constructor lays the framework
 * parameters out in host order behind bridge objects, reads or writes a rendering setting, and
 * registers the instance in a process-wide set. It also picks a display name. That set and its
 * lock back every name query, so names stay distinct among live instances. When the last
 * registered instance is destroyed, the hooks run and the settings document is released. The
 * host's play head is always wrapped, so JUCE sees the wrapper rather than the host's own object.
 */
#include "core/BrisvaneLabsAudioProcessor.h"

#include <algorithm>
#include <set>

#include "core/BrisvaneLabsAudioPlayHead.h"
#include "core/BrisvaneLabsAudioProcessorParameter.h"
#include "core/LastProcessorHooks.h"
#include "core/SettingsStore.h"

namespace
{
// Caps the " (n)" numbering; when all 999 are taken by others, the unique mode leaves the name as
// it was.
constexpr int maxInstanceNumber = 999;

/** Every constructed and not yet destroyed processor of the process. */
struct LiveProcessors
{
    juce::CriticalSection lock;
    std::set<const BrisvaneLabsAudioProcessor*> processors;
};

LiveProcessors& getLiveProcessors()
{
    // Built at first use and shared by every instance in the process.
    static LiveProcessors live;
    return live;
}

// The caller holds the live lock. Passing the instance itself skips it, so keeping its own name is
// no clash; null skips none.
bool isNameCarriedByAnother (const BrisvaneLabsAudioProcessor* self, const juce::String& name)
{
    for (auto* p : getLiveProcessors().processors)
        if (p != self && p->getInstanceName() == name)
            return true;

    return false;
}

void writeSettingWhenAbsent (ParamStateController& controller, const juce::String& section, const juce::String& key,
                             const juce::String& value)
{
    juce::String current;

    // Writes only when the entry is absent; an existing value, whatever it is, is kept.
    if (! SettingsStore::get (controller, section, key, {}, current))
        SettingsStore::set (controller, section, key, value);
}

bool readAlwaysHighestQuality (ParamStateController& controller)
{
    juce::String value;
    // A missing entry or any value but exactly "yes" gives false.
    return SettingsStore::get (controller, "rendering", "always_highest_quality", {}, value) && value == "yes";
}
} // namespace

//==============================================================================
BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessor (std::unique_ptr<ParamManager> manager,
                                                        const BusesProperties& layout,
                                                        const std::vector<int>& order)
    : juce::AudioProcessor (layout),
      DataInterface (numDataItems, getCallbackLock()),
      controller (std::move (manager), JucePlugin_Name),
      params (controller.getParamManager()),
      playHeadWrapper (std::make_unique<BrisvaneLabsAudioPlayHead> (*this))
{
    const int numParameters = params.getNumParameters();

    // An order that does not name every parameter would leave bridges without
    // an index, so only a complete one is taken.
    if ((int) order.size() == numParameters)
    {
        // Builds the reverse map by search: order {2,0,1} gives hostIndexOf {1,2,0}. An index the
        // order leaves out maps to host position 0.
        hostOrder = order;
        hostIndexOf.assign ((size_t) numParameters, 0);

        for (int i = 0; i < numParameters; ++i)
        {
            const auto found = std::find (hostOrder.begin(), hostOrder.end(), i);
            hostIndexOf[(size_t) i] = found != hostOrder.end() ? (int) std::distance (hostOrder.begin(), found) : 0;
        }

        customHostOrder = true;
    }

    // h is the host position. JUCE's AudioProcessor owns each bridge through addParameter, and
    // hostParameters keeps the same pointers indexed by h.
    for (int h = 0; h < numParameters; ++h)
    {
        const int index = customHostOrder ? hostOrder[(size_t) h] : h;
        auto* bridge = new BrisvaneLabsAudioProcessorParameter (*this, index);
        addParameter (bridge);
        hostParameters.push_back (bridge);

        // With more than one HostBypass parameter, the last in host order becomes the bypass.
        if ((params.getParameter (index).getFlags() & Parameter::HostBypass) != 0)
            bypassBridge = bridge;
    }

    for (int i = 0; i < numParameters; ++i)
        if ((params.getParameter (i).getFlags() & Parameter::PolledEveryBlock) != 0)
            polledParameters.push_back (i);

    sizeScratchBuffer (0);

    juce::String quality;

    // A missing or empty entry is written as "no", and the flag keeps its default false.
    if (SettingsStore::get (controller, "rendering", "always_highest_quality", {}, quality) && quality.isNotEmpty())
        alwaysHighestQuality = quality == "yes";
    else
        SettingsStore::set (controller, "rendering", "always_highest_quality", "no");

    // Empty name in unique mode: the plug-in name numbered, e.g. "<name> (1)", still marked
    // automatic.
    setInstanceName ({}, true);

    writeSettingWhenAbsent (controller, "on_load", "AAX_stepped_force_old_behavior", "0");
    writeSettingWhenAbsent (controller, "on_load", "AAX_useLegacyPluginID", "0");

    auto& live = getLiveProcessors();
    const juce::ScopedLock sl (live.lock);
    // Registered only after the name was chosen, under the same lock the name queries use.
    live.processors.insert (this);
}

BrisvaneLabsAudioProcessor::~BrisvaneLabsAudioProcessor()
{
    {
        auto& live = getLiveProcessors();
        const juce::ScopedLock sl (live.lock);
        live.processors.erase (this);

        // The last instance runs the hooks while still holding the lock, so a processor
        // constructed meanwhile waits for them.
        if (live.processors.empty())
        {
            LastProcessorHooks::runAll();
            SettingsStore::releaseDocument();
        }
    }

    reaperExtensions.reset();
    // Detaches the wrapper from the base before destroying it, so the base is never left pointing
    // at a freed play head.
    juce::AudioProcessor::setPlayHead (nullptr);
    playHeadWrapper.reset();
}

//==============================================================================
const juce::String BrisvaneLabsAudioProcessor::getName() const
{
    return JucePlugin_Name;
}

void BrisvaneLabsAudioProcessor::prepareToPlay (double newSampleRate, int maximumBlockSize)
{
    refreshInstanceNameFromHost();

    // Cleared for the whole reconfiguration and set again only at the end.
    prepared = false;
    sampleRate = newSampleRate;

    {
        const juce::ScopedLock sl (controller.getMutex());

        // A rate equal to the controller's last one marks nothing. A new rate marks every
        // SampleRateDependent parameter ChangeAll and then records the rate.
        if (! (newSampleRate == controller.lastSampleRate))
        {
            for (int i = 0; i < params.getNumParameters(); ++i)
                if ((params.getParameter (i).getFlags() & Parameter::SampleRateDependent) != 0)
                    params.getParameter (i).setChangePending (Parameter::ChangeAll);

            controller.lastSampleRate = newSampleRate;
        }
    }

    // Re-read at each prepare, so the settings entry as it stands now decides.
    alwaysHighestQuality = readAlwaysHighestQuality (controller);

    sizeScratchBuffer (maximumBlockSize);
    serviceFrameCounter = 0;
    prepared = true;
}

void BrisvaneLabsAudioProcessor::releaseResources()
{
    prepared = false;
}

juce::AudioProcessorParameter* BrisvaneLabsAudioProcessor::getBypassParameter() const
{
    return bypassBridge;
}

int BrisvaneLabsAudioProcessor::getHostIndex (int parameterIndex) const noexcept
{
    // With a custom order, an index outside the parameters gives -1; without one, the index is
    // returned unchecked.
    if (customHostOrder)
        return juce::isPositiveAndBelow (parameterIndex, (int) hostIndexOf.size()) ? hostIndexOf[(size_t) parameterIndex] : -1;

    return parameterIndex;
}

BrisvaneLabsAudioProcessor::BrisvaneLabsAudioProcessorParameter* BrisvaneLabsAudioProcessor::getHostParameter (int parameterIndex) const noexcept
{
    const int h = getHostIndex (parameterIndex);
    // -1 or any index past the bridges yields null.
    return juce::isPositiveAndBelow (h, (int) hostParameters.size()) ? hostParameters[(size_t) h] : nullptr;
}

void BrisvaneLabsAudioProcessor::setLatencyForActivation (int samples)
{
    // Noted first: a report of an older latency that the message thread is
    // making meanwhile is then followed by one of this.
    reportLatencyToHost (samples);
    setLatencySamples (samples);
}

void BrisvaneLabsAudioProcessor::recordLatency (int samples, bool announce) noexcept
{
    recordedLatency = samples;

    // The notice stays raised until takeLatencyNotice exchanges it back to false.
    if (announce)
        latencyNotice = true;
}

//==============================================================================
void BrisvaneLabsAudioProcessor::setInstanceName (const juce::String& name, bool unique)
{
    const juce::ScopedLock sl (getLiveProcessors().lock);
    setInstanceNameLocked (name, unique);
}

void BrisvaneLabsAudioProcessor::setInstanceNameLocked (const juce::String& name, bool unique)
{
    if (! unique)
    {
        if (! isNameCarriedByAnother (this, name))
        {
            instanceName = name;
            instanceNameAutomatic = false;
            return;
        }

        // Explicit mode, taken name: "Foo 3" is numbered from "Foo" as "Foo (1)", "Foo (2)", ...
        // "Foo" or "Foo3" changes nothing.
        const auto lastSpace = name.lastIndexOfChar (' ');

        if (name.isEmpty() || ! juce::CharacterFunctions::isDigit (name.getLastCharacter()) || lastSpace < 0)
            return;

        setInstanceNameLocked (name.substring (0, lastSpace), true);
        return;
    }

    const auto base = name.isEmpty() ? getName() : name;

    // Lowest free number wins: with "(1)" and "(2)" held by others, "(3)" is taken.
    for (int n = 1; n <= maxInstanceNumber; ++n)
    {
        const auto candidate = base + juce::String::formatted (" (%d)", n);

        if (! isNameCarriedByAnother (this, candidate))
        {
            instanceName = candidate;
            // Any non-empty base makes the name explicit, so host-driven renames stop applying to
            // it afterwards.
            instanceNameAutomatic = name.isEmpty();
            return;
        }
    }
}

juce::String BrisvaneLabsAudioProcessor::getInstanceName() const
{
    const juce::ScopedLock sl (getLiveProcessors().lock);
    return instanceName;
}

bool BrisvaneLabsAudioProcessor::isInstanceNameAutomatic() const
{
    const juce::ScopedLock sl (getLiveProcessors().lock);
    return instanceNameAutomatic;
}

bool BrisvaneLabsAudioProcessor::isInstanceNameInUse (const juce::String& name)
{
    const juce::ScopedLock sl (getLiveProcessors().lock);
    // Null excludes no instance, so this one's own name counts as in use.
    return isNameCarriedByAnother (nullptr, name);
}

//==============================================================================
void BrisvaneLabsAudioProcessor::setIHostApplication (Steinberg::FUnknown* hostContext)
{
    // Replaced only when creation succeeds; a later context outside REAPER keeps the earlier
    // extensions.
    if (auto extensions = juce::ReaperExtensions::createFromHostContext (hostContext))
        reaperExtensions = std::move (extensions);
}

void BrisvaneLabsAudioProcessor::refreshInstanceNameFromHost()
{
    if (reaperExtensions == nullptr || ! isInstanceNameAutomatic())
        return;

    const auto hostingName = reaperExtensions->getHostingName();

    if (hostingName.isNotEmpty())
        setInstanceName (getName() + " \"" + hostingName + "\"", true);
}

void BrisvaneLabsAudioProcessor::updateTrackProperties (const TrackProperties& properties)
{
    // As with REAPER's name, a track name applies once: the call makes the name explicit.
    if (isInstanceNameAutomatic() && properties.name.isNotEmpty())
        setInstanceName (properties.name, true);
}

void BrisvaneLabsAudioProcessor::setPlayHead (juce::AudioPlayHead* hostPlayHead)
{
    // The base always receives the wrapper; the host's play head, null included, is reached only
    // through it.
    playHeadWrapper->setHostPlayHead (hostPlayHead);
    juce::AudioProcessor::setPlayHead (playHeadWrapper.get());
}
