/*
 * Checks how processors pick and keep instance names, which settings construction writes, what a
 * processor does with and without REAPER's host API, and when last-processor hooks run. The tests
 * share process-wide state: the registry of names in use, `FakeReaperHost::state()`, the settings
 * store and the `hookRuns` counter. Each test therefore leaves behind only names whose processors
 * it has destroyed, and settings it has put back.
 */
#include <gtest/gtest.h>

#include "core/BrisvaneLabsAudioPlayHead.h"
#include "core/LastProcessorHooks.h"
#include "core/SettingsStore.h"
#include "tests/core/FakeReaperHost.h"
#include "tests/core/TestProcessor.h"

// Numbers come from the lowest free slot, not a running counter. With (1), (2) and (3) taken and
// (2) destroyed, the next instance fills (2) rather than taking (4).
TEST (ProcessorNames, InstancesTakeTheLowestFreeNumber)
{
    auto first = std::make_unique<TestProcessor>();
    auto second = std::make_unique<TestProcessor>();
    auto third = std::make_unique<TestProcessor>();

    EXPECT_EQ (first->getInstanceName(), "BVR Vantelle (1)");
    EXPECT_EQ (second->getInstanceName(), "BVR Vantelle (2)");
    EXPECT_EQ (third->getInstanceName(), "BVR Vantelle (3)");
    EXPECT_TRUE (first->isInstanceNameAutomatic());

    second.reset();
    TestProcessor fourth;
    EXPECT_EQ (fourth.getInstanceName(), "BVR Vantelle (2)");
}

TEST (ProcessorNames, ExplicitNamesStayUnique)
{
    TestProcessor a, b;

    // An explicit name is taken as it stands, and the in-use check is case-sensitive: "Drums" is
    // taken but "drums" is not.
    a.setInstanceName ("Drums", false);
    EXPECT_EQ (a.getInstanceName(), "Drums");
    EXPECT_FALSE (a.isInstanceNameAutomatic());
    EXPECT_TRUE (BrisvaneLabsAudioProcessor::isInstanceNameInUse ("Drums"));
    EXPECT_FALSE (BrisvaneLabsAudioProcessor::isInstanceNameInUse ("drums"));

    const auto before = b.getInstanceName();
    // Asking for a name that is already taken, when it carries no number, leaves b's automatic
    // name untouched.
    b.setInstanceName ("Drums", false);
    EXPECT_EQ (b.getInstanceName(), before) << "a taken name without a number changes nothing";
    EXPECT_TRUE (b.isInstanceNameAutomatic());

    // After a moves to "Drums 2", b asking for the same numbered name is expected to get "Drums
    // (1)" instead. That name counts as explicit, not automatic.
    a.setInstanceName ("Drums 2", false);
    b.setInstanceName ("Drums 2", false);
    EXPECT_EQ (b.getInstanceName(), "Drums (1)");
    EXPECT_FALSE (b.isInstanceNameAutomatic());

    // A name that is only a space and a digit is expected to fall back to the automatic default.
    // It gets (1) because a no longer holds that number.
    a.setInstanceName (" 7", false);
    b.setInstanceName (" 7", false);
    EXPECT_EQ (b.getInstanceName(), "BVR Vantelle (1)");
    EXPECT_TRUE (b.isInstanceNameAutomatic());
}

// The first track name replaces the automatic name and makes it explicit. For that reason the
// later "Choir" update is ignored.
TEST (ProcessorNames, TrackNameReplacesOnlyTheDefaultName)
{
    TestProcessor processor;

    processor.updateTrackProperties ({ "Vocals", {} });
    EXPECT_EQ (processor.getInstanceName(), "Vocals (1)");
    EXPECT_FALSE (processor.isInstanceNameAutomatic());

    processor.updateTrackProperties ({ "Choir", {} });
    EXPECT_EQ (processor.getInstanceName(), "Vocals (1)");
}

// Constructing a processor is expected to have written the load settings already: "no" for highest
// quality and "0" for both on_load keys.
TEST (ProcessorNames, ConstructionCompletesTheLoadSettings)
{
    TestProcessor processor;
    auto& controller = processor.getController();
    juce::String value;

    ASSERT_TRUE (SettingsStore::get (controller, "rendering", "always_highest_quality", {}, value));
    EXPECT_EQ (value, "no");
    EXPECT_FALSE (processor.isAlwaysHighestQuality());

    for (const auto* key : { "AAX_stepped_force_old_behavior", "AAX_useLegacyPluginID" })
    {
        ASSERT_TRUE (SettingsStore::get (controller, "on_load", key, {}, value));
        EXPECT_EQ (value, "0");
    }

    // `prepareToPlay` reads the setting again. The comparison is case-sensitive, so "Yes" leaves
    // highest quality off and only "yes" turns it on.
    SettingsStore::set (controller, "rendering", "always_highest_quality", "Yes");
    processor.prepareToPlay (44100.0, 512);
    EXPECT_FALSE (processor.isAlwaysHighestQuality()) << "only the exact text yes counts";

    SettingsStore::set (controller, "rendering", "always_highest_quality", "yes");
    processor.prepareToPlay (44100.0, 512);
    EXPECT_TRUE (processor.isAlwaysHighestQuality());

    // Puts the value back to "no" so the shared store does not carry "yes" into later tests.
    SettingsStore::set (controller, "rendering", "always_highest_quality", "no");
}

//==============================================================================
TEST (ProcessorReaper, OutsideReaperNothingIsControlled)
{
    TestProcessor processor;
    // A host offering only play and stop lacks functions the extensions need, so no extensions
    // object is created for it.
    FakeReaperHost withoutApi ({ "OnPlayButton", "OnStopButton" });

    processor.setIHostApplication (nullptr);
    processor.setIHostApplication (&withoutApi);
    // Even after the host play head is cleared, the processor still returns a play head of its
    // own. That play head has no position and no transport control.
    processor.setPlayHead (nullptr);

    EXPECT_EQ (processor.getReaperExtensions(), nullptr);
    ASSERT_NE (processor.getPlayHead(), nullptr);
    EXPECT_FALSE (processor.getPlayHead()->canControlTransport());
    EXPECT_FALSE (processor.getPlayHead()->getPosition().hasValue());

    // Without extensions, a transport request must reach nothing; the fake's call log stays empty.
    processor.getPlayHead()->transportPlay (false);
    EXPECT_TRUE (FakeReaperHost::state().calls.empty());
}

// At preparation, the REAPER track name is quoted inside the default name. Once that name is no
// longer automatic, a later track rename is not taken up.
TEST (ProcessorReaper, TrackNameBecomesTheInstanceNameAtPreparation)
{
    FakeReaperHost reaper;
    FakeReaperHost::state().trackName = "Bass";

    TestProcessor processor;
    processor.setIHostApplication (&reaper);
    ASSERT_NE (processor.getReaperExtensions(), nullptr);

    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.getInstanceName(), "BVR Vantelle \"Bass\" (1)");
    EXPECT_FALSE (processor.isInstanceNameAutomatic());

    FakeReaperHost::state().trackName = "Guitar";
    processor.prepareToPlay (44100.0, 512);
    EXPECT_EQ (processor.getInstanceName(), "BVR Vantelle \"Bass\" (1)");
}

// Saving state must not replace a name the user set with the host's track name.
TEST (ProcessorReaper, UserNameWinsOverTheHostName)
{
    FakeReaperHost reaper;
    FakeReaperHost::state().trackName = "Bass";

    TestProcessor processor;
    processor.setIHostApplication (&reaper);
    processor.setInstanceName ("Mine", false);

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    EXPECT_EQ (processor.getInstanceName(), "Mine");
}

// Each play-head request maps to one REAPER function, in order. Stop maps to OnStopButton, record
// to CSurf_OnRecord, rewind to CSurf_GoStart and a cursor move to SetEditCurPos, which stores 3.0.
TEST (ProcessorReaper, PlayHeadDrivesReapersTransport)
{
    FakeReaperHost reaper;
    TestProcessor processor;
    processor.setIHostApplication (&reaper);
    processor.setPlayHead (nullptr);

    auto* playHead = dynamic_cast<BrisvaneLabsAudioProcessor::BrisvaneLabsAudioPlayHead*> (processor.getPlayHead());
    ASSERT_NE (playHead, nullptr);
    EXPECT_TRUE (playHead->canControlTransport());

    playHead->transportPlay (false);
    playHead->transportRecord (true);
    playHead->transportRewind();
    playHead->setEditCursorPosition (3.0);

    const std::vector<std::string> expected { "OnStopButton", "CSurf_OnRecord", "CSurf_GoStart", "SetEditCurPos" };
    EXPECT_EQ (FakeReaperHost::state().calls, expected);
    EXPECT_EQ (FakeReaperHost::state().editCursor, 3.0);
}

// A flush's budget depends on REAPER reporting its audio engine as running. While it runs, with
// 32-frame blocks, only two changes are applied; when it stops, every pending change is.
TEST (ProcessorReaper, FlushBudgetFollowsReapersAudioEngine)
{
    FakeReaperHost reaper;
    TestProcessor processor;
    processor.setIHostApplication (&reaper);
    processor.setRateAndBufferSizeDetails (44100.0, 32);
    processor.prepareToPlay (44100.0, 32);

    const auto raiseAll = [&processor]
    {
        // Settles first so that, as the expected counts show, each round counts only the changes
        // from its own flush.
        processor.settle();

        for (int i = 0; i < TestProcessor::numParameters; ++i)
            processor.param (i).setChangePending (Parameter::ChangeDsp);
    };

    FakeReaperHost::state().audioRunning = 1;
    raiseAll();
    processor.flushParameterChanges();
    EXPECT_EQ (processor.changes.size(), 2u) << "the polled parameter and one more while REAPER's engine runs";

    FakeReaperHost::state().audioRunning = 0;
    raiseAll();
    processor.flushParameterChanges();
    EXPECT_EQ (processor.changes.size(), (size_t) TestProcessor::numParameters);
}

namespace
{
// Counts hook runs across the whole test. It is reset at the test's start because it is a global.
int hookRuns = 0;
void countHookRun() { ++hookRuns; }
} // namespace

TEST (ProcessorLifetime, HooksRunOnceWhenTheLastProcessorGoes)
{
    hookRuns = 0;
    LastProcessorHooks::add (&countHookRun);
    // Registering the same function twice still yields one run per last-processor exit, as the
    // later count of 1 shows.
    LastProcessorHooks::add (&countHookRun); // once is enough

    {
        auto first = std::make_unique<TestProcessor>();
        auto second = std::make_unique<TestProcessor>();
        // One processor is still alive, so destroying the first must not run the hooks.
        first.reset();
        EXPECT_EQ (hookRuns, 0);
    }

    EXPECT_EQ (hookRuns, 1);

    // A later last processor runs them again.
    { TestProcessor again; }
    // Hooks stay registered after running, so a processor created and destroyed alone runs them a
    // second time.
    EXPECT_EQ (hookRuns, 2);
}
