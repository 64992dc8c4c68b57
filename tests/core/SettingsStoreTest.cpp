/*
 * Checks how `SettingsStore` reads and writes the shared configuration file. It writes snap rulers
 * on start-up and matches sections ignoring case but keys exactly. It skips writes that would
 * change nothing, merges with what other instances or processes wrote, and refuses to touch a
 * damaged file. The `PresetFileTest` fixture supplies the file and the controllers, and
 * `releaseDocument` makes the store read the file afresh.
 */
#include "tests/core/PresetTestSupport.h"

using namespace TestProduct;

namespace
{
    // Returns "<absent>" when `get` leaves the output untouched, so a missing entry can be told
    // apart from an empty value.
    juce::String get (ParamStateController& controller, const juce::String& section, const juce::String& key,
                      const juce::String& alternativeKey = {})
    {
        juce::String out ("<absent>");
        SettingsStore::get (controller, section, key, alternativeKey, out);
        return out;
    }
}

// A new file gets a snap entry for each continuous parameter holding its ruler text. The bypass
// switch has none, and lines end in CRLF.
TEST_F (PresetFileTest, StartUpWritesTheSnapSectionIntoANewFile)
{
    const auto controller = makeController();
    SettingsStore::addSnapDefaults (*controller);

    const auto root = readConfFile();
    ASSERT_NE (root, nullptr);
    EXPECT_TRUE (root->hasTagName ("BrisvaneLabs"));

    const auto* snap = root->getChildByName ("snap");
    ASSERT_NE (snap, nullptr);

    // Continuous parameters have ruler values, the switch has none.
    auto& manager = controller->getParamManager();

    for (int i : { freq, mix, width })
        EXPECT_EQ (snap->getStringAttribute (manager.getParameter (i).getName()),
                   manager.getParameter (i).getScaleValuesText()) << i;

    EXPECT_FALSE (snap->hasAttribute ("bypass"));
    EXPECT_TRUE (getConfFile().loadFileAsString().contains ("\r\n"));
}

// The file's "50,60,70" replaces the middle of the applied ruler, keeping its end points:
// 40,100,500 becomes 40,50,60,70,500. The file itself is left as it was.
TEST_F (PresetFileTest, SnapEntryOverridesTheDefaultRulerUntilItIsDeleted)
{
    writeConfFile ("<BrisvaneLabs><snap freq=\"50,60,70\"/></BrisvaneLabs>");

    {
        const auto controller = makeController();
        controller->applySnapSetting (freq, "40,100,500");
        SettingsStore::addSnapDefaults (*controller);

        EXPECT_EQ (controller->getParamManager().getParameter (freq).getScaleValues(),
                   (std::vector<double> { 40.0, 50.0, 60.0, 70.0, 500.0 }));
        EXPECT_EQ (readConfFile()->getChildByName ("snap")->getStringAttribute ("freq"), "50,60,70");
    }

    // With the entry removed and the document read again, the applied ruler stands and is written
    // back as the new default.
    writeConfFile ("<BrisvaneLabs><snap/></BrisvaneLabs>");
    SettingsStore::releaseDocument();

    const auto controller = makeController();
    controller->applySnapSetting (freq, "40,100,500");
    SettingsStore::addSnapDefaults (*controller);

    EXPECT_EQ (controller->getParamManager().getParameter (freq).getScaleValues(),
               (std::vector<double> { 40.0, 100.0, 500.0 }));
    EXPECT_EQ (readConfFile()->getChildByName ("snap")->getStringAttribute ("freq"),
               controller->getParamManager().getParameter (freq).getScaleValuesText());
}

TEST_F (PresetFileTest, LookUpMatchesSectionsIgnoringCaseAndKeysExactly)
{
    // "ui_scale" finds the UI_Scale section. Only the lowercase "scale" key matches, so "SCALE" is
    // absent.
    writeConfFile ("<BrisvaneLabs><UI_Scale Scale=\"1.5\" scale=\"1.25\"/><snap f=\"1,2\"/></BrisvaneLabs>");
    const auto controller = makeController();

    EXPECT_EQ (get (*controller, "ui_scale", "scale"), "1.25");
    EXPECT_EQ (get (*controller, "ui_scale", "SCALE"), "<absent>");
    // When "freq" is missing, the alternative key "f" is tried.
    EXPECT_EQ (get (*controller, "snap", "freq", "f"), "1,2");
    EXPECT_EQ (get (*controller, "snap", "freq"), "<absent>");
    EXPECT_EQ (get (*controller, "missing", "freq"), "<absent>");
}

TEST_F (PresetFileTest, SettingTheStoredValueWritesNothing)
{
    const auto controller = makeController();
    ASSERT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));

    const auto written = getConfFile().loadFileAsString();
    const auto modified = getConfFile().getLastModificationTime();
    const auto revision = SettingsStore::getRevision();

    // The pause makes a rewrite show up as a new modification time.
    juce::Thread::sleep (20);
    // Setting the stored value again must leave the revision, the timestamp and the content all
    // unchanged.
    EXPECT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));

    EXPECT_EQ (SettingsStore::getRevision(), revision);
    EXPECT_EQ (getConfFile().getLastModificationTime(), modified);
    EXPECT_EQ (getConfFile().loadFileAsString(), written);

    EXPECT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.25"));
    EXPECT_GT (SettingsStore::getRevision(), revision);
    EXPECT_EQ (get (*controller, "ui_scale", "scale"), "1.25");
}

TEST_F (PresetFileTest, SettingTheStoredValueDoesNotWaitForTheFileLock)
{
    const auto controller = makeController();
    ASSERT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));

    // With the file lock held elsewhere, a set that changes nothing returns at once and does not
    // wait for the lock.
    const FileLockHeldElsewhere otherUser;
    EXPECT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));
    EXPECT_FALSE (otherUser.hasReleased()) << "set waited for the configuration-file lock";
}

TEST_F (PresetFileTest, SettingKeepsWhatOtherInstancesWroteMeanwhile)
{
    const auto controller = makeController();
    ASSERT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.0"));

    // Another instance saves a preset and, as another process would, changes a setting.
    const auto other = makeController();
    auto& otherManager = other->getParamManager();
    otherManager.selectRecord (3);
    ASSERT_TRUE (other->saveCurrentPreset());

    auto root = readConfFile();
    root->getChildByName ("ui_scale")->setAttribute ("scale", "1.5");
    ASSERT_TRUE (ConfigFile (getConfFile()).write (*root));

    // The set must merge with the file rather than overwrite it. The other instance's presets and
    // the outside change to scale both survive, and the store then reports 1.5.
    ASSERT_TRUE (SettingsStore::set (*controller, "refreshRate", "fps", "25"));

    root = readConfFile();
    EXPECT_NE (root->getChildByName ("presets"), nullptr);
    EXPECT_EQ (root->getChildByName ("ui_scale")->getStringAttribute ("scale"), "1.5");
    EXPECT_EQ (root->getChildByName ("refreshRate")->getStringAttribute ("fps"), "25");
    EXPECT_EQ (get (*controller, "ui_scale", "scale"), "1.5");
}

TEST_F (PresetFileTest, DamagedFileIsNeitherReadNorEverOverwritten)
{
    // A file cut short, one with another root element, and one with a DOCTYPE are each treated as
    // damaged.
    const juce::String cases[] = {
        "<BrisvaneLabs><ui_scale scale=\"1.5\"",                                 // cut short
        "<Other><ui_scale scale=\"1.5\"/></Other>",                              // another root
        "<!DOCTYPE BrisvaneLabs><BrisvaneLabs><ui_scale scale=\"1.5\"/></BrisvaneLabs>",
    };

    for (const auto& damaged : cases)
    {
        // Drops the cached document so each case is read from its own file.
        SettingsStore::releaseDocument();
        writeConfFile (damaged);

        const auto controller = makeController();

        // Every set fails, the value reads as absent, and the file stays byte-for-byte as written,
        // even after `addSnapDefaults`.
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE (SettingsStore::set (*controller, "ui_scale", "scale", juce::String (i))) << damaged;

        SettingsStore::addSnapDefaults (*controller);

        EXPECT_EQ (get (*controller, "ui_scale", "scale"), "<absent>") << damaged;
        EXPECT_EQ (getConfFile().loadFileAsString(), damaged);
    }
}

TEST_F (PresetFileTest, SettingAValueAnotherProcessChangedWritesItAgain)
{
    const auto controller = makeController();
    ASSERT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));

    // Another process writes its value; the document in memory still holds ours.
    auto root = readConfFile();
    root->getChildByName ("ui_scale")->setAttribute ("scale", "1.25");
    ASSERT_TRUE (ConfigFile (getConfFile()).write (*root));

    // The document in memory already holds 1.5, but the file now says 1.25. The set must compare
    // against the file and write 1.5 again.
    EXPECT_TRUE (SettingsStore::set (*controller, "ui_scale", "scale", "1.5"));
    EXPECT_EQ (readConfFile()->getChildByName ("ui_scale")->getStringAttribute ("scale"), "1.5");
}

TEST_F (PresetFileTest, MissingFileReadsAsEmptyUntilTheFirstSet)
{
    const auto controller = makeController();

    // Reading a missing file gives nothing and does not create it; the first set creates it.
    EXPECT_EQ (get (*controller, "rendering", "always_highest_quality"), "<absent>");
    EXPECT_FALSE (getConfFile().exists());

    ASSERT_TRUE (SettingsStore::set (*controller, "rendering", "always_highest_quality", "no"));
    EXPECT_EQ (readConfFile()->getChildByName ("rendering")->getStringAttribute ("always_highest_quality"), "no");
}
