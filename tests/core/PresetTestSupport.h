#pragma once

#include <gtest/gtest.h>

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/ParamManager.h"
#include "core/ParamStateController.h"
#include "core/ParameterSubclasses.h"
#include "core/SettingsStore.h"

#include <atomic>
#include <thread>

/** A small product for the preset tests: six parameters, three factory
    presets and four user slots (slot numbers 1000 to 1003). */
namespace TestProduct
{
    constexpr int numParameters = 6;
    constexpr int numFactory = 3;
    constexpr int numUser = 4;

    enum Index { freq, mix, bypass, width, analyser, secret };

    inline const juce::String pluginName { "Test Product" };
    inline const juce::String confFileName { pluginName + ".conf" };

    inline const char* const factoryPresets = R"(
        <presets>
          <preset _Name_="Default"><BrisvaneLabs freq="100.0" mix="100.0" bypass="Off" width="100"/></preset>
          <preset _Name_="Wide"><BrisvaneLabs freq="200.0" width="180"/></preset>
          <preset _Name_="Narrow" freq="60.0" width="40" analyser="0"/>
        </presets>)";

    inline std::unique_ptr<ParamManager> makeManager (int numFactoryPresets = numFactory, int numUserPresets = numUser)
    {
        auto manager = std::make_unique<ParamManager> (numParameters, numFactoryPresets, numUserPresets);
        manager->setParameter (freq, std::make_unique<Parameter> ("freq|f", "Frequency", "Hz", 1, "", 0, 40.0, 500.0, 100.0));
        manager->setParameter (mix, std::make_unique<Parameter> ("mix", "Mix", "%", 1, "", 0, 0.0, 100.0, 100.0));
        manager->setParameter (bypass, std::make_unique<BooleanParameter> ("bypass", "Bypass", "", 0, "Off|On", 0, 0.0, 1.0, 0.0));
        manager->setParameter (width, std::make_unique<Parameter> ("width", "", "", 0, "", 0, 0.0, 200.0, 100.0));
        manager->setParameter (analyser, std::make_unique<Parameter> ("analyser", "", "", 0, "", Parameter::NotSetByPresets | Parameter::NotUndoable, 0.0, 1.0, 1.0));
        manager->setParameter (secret, std::make_unique<Parameter> ("secret", "", "", 0, "", Parameter::NotStored, 0.0, 10.0, 5.0));
        return manager;
    }

    /** A manager after start-up, reading the user presets stored in the test's configuration file. */
    inline std::unique_ptr<ParamManager> makeInitialisedManager()
    {
        auto manager = makeManager();
        manager->initialise (factoryPresets, confFileName);
        return manager;
    }

    inline std::unique_ptr<ParamStateController> makeController()
    {
        return std::make_unique<ParamStateController> (makeInitialisedManager(), pluginName);
    }

    inline juce::File getConfFile()
    {
        return juce::File (getDataFolder (confFileName));
    }
}

/** Every test starts with an empty data folder and no settings document. */
struct PresetFileTest : public ::testing::Test
{
    void SetUp() override
    {
        juce::File (getDataFolder ({})).deleteRecursively();
        SettingsStore::releaseDocument();
    }

    void TearDown() override
    {
        SettingsStore::releaseDocument();
        juce::File (getDataFolder ({})).deleteRecursively();
    }

    static void writeConfFile (const juce::String& text)
    {
        const juce::File folder (getDataFolder ({}));
        ASSERT_TRUE (folder.createDirectory());
        ASSERT_TRUE (TestProduct::getConfFile().replaceWithText (text));
    }

    static std::unique_ptr<juce::XmlElement> readConfFile()
    {
        return juce::parseXML (TestProduct::getConfFile());
    }
};

/** A fresh data folder and one controller over the test product. */
struct ControllerFixture : public PresetFileTest
{
    void SetUp() override
    {
        PresetFileTest::SetUp();
        controller = TestProduct::makeController();
    }

    ParamManager& manager()      { return controller->getParamManager(); }
    UndoHistory& history()       { return controller->getHistory(); }
    Parameter& parameter (int i) { return manager().getParameter (i); }

    std::unique_ptr<ParamStateController> controller;
};

/** Another user of the configuration file (an instance saving a preset,
    another process): a thread holds the file lock from construction until
    release(), or for five seconds at most, so that code which waits for the
    lock lets it go and shows as hasReleased(). */
class FileLockHeldElsewhere
{
public:
    FileLockHeldElsewhere()     { held.wait(); }
    ~FileLockHeldElsewhere()    { release(); }

    bool hasReleased() const    { return released; }

    void release()
    {
        finished.signal();

        if (holder.joinable())
            holder.join();
    }

private:
    juce::WaitableEvent held, finished;
    std::atomic<bool> released { false };

    std::thread holder { [this]
    {
        const ConfigFile::ScopedLock lock;
        held.signal();
        finished.wait (5000);
        released = true;
    } };
};
