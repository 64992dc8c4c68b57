/*
 * Tests how the parameter manager stores user presets in the product's XML configuration file and
 * reads them back. This covers save, delete, free-slot search, reload of one slot, reading values
 * from preset elements, loading a preset list, the start-up load and restoring host state. In the
 * file a user slot is keyed by _No_: 1000 plus the offset into the user records, so 1000 is record
 * 3 and 1001 is record 4 with the default fixture. A delete marks an entry _Deleted_="1". Each
 * test writes or removes the file, builds a fresh manager or controller, and reads the file back,
 * so a restart is another makeInitialisedManager call.
 */
#include "tests/core/PresetTestSupport.h"

#include <limits>

#include "core/HostState.h"
#include "core/UserPresetFile.h"

using namespace TestProduct;

namespace
{
    // One preset element per entry, each with width 77, inside the root the reader accepts,
    // followed by a rendering section. The number is written as given, so cases can pass text that
    // is not a plain number.
    juce::String presetsWithEntries (std::initializer_list<std::pair<const char*, bool>> entries)
    {
        juce::String text ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<BrisvaneLabs><presets>");

        for (const auto& [number, deleted] : entries)
            text << "<preset _No_=\"" << number << "\" _Name_=\"P" << number << "\" _Deleted_=\""
                 << (deleted ? "1" : "0") << "\" width=\"77\"/>";

        return text + "</presets><rendering always_highest_quality=\"no\"/></BrisvaneLabs>";
    }

    // Width is set after selectRecord, so the value a later save writes is this one and not what
    // selecting loaded.
    void selectUserSlot (ParamManager& manager, int recordIndex, double widthValue)
    {
        manager.selectRecord (recordIndex);
        manager.getParameter (width).setValue (true, widthValue);
    }
}

TEST_F (PresetFileTest, FirstSaveCreatesTheFileWithOneEntry)
{
    const auto manager = makeInitialisedManager();
    selectUserSlot (*manager, 3, 150.0);
    // Cleared first so the check below shows that the save itself raised namesChanged.
    manager->namesChanged = false;

    ASSERT_TRUE (manager->saveCurrentPreset (confFileName));
    EXPECT_TRUE (manager->records[3].stored);
    EXPECT_TRUE (manager->namesChanged);

    const auto text = getConfFile().loadFileAsString();
    // Lines end in CRLF. The body follows a blank line after the declaration, which
    // fromFirstOccurrenceOf skips below.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;

    // Record 3 is written as number 1000 under its generated name USER001. Attributes carry
    // display text (bypass is Off, width is 150), and the logical child holds plain numbers with
    // one decimal (bypass 0.0, width 150.0).
    const juce::String expected =
        "<BrisvaneLabs>\r\n"
        "  <presets>\r\n"
        "    <preset _No_=\"1000\" _Name_=\"USER001\" freq=\"100.0\" mix=\"100.0\" bypass=\"Off\" width=\"150\" analyser=\"1\">\r\n"
        "      <logical freq=\"100.0\" mix=\"100.0\" bypass=\"0.0\" width=\"150.0\" analyser=\"1.0\"/>\r\n"
        "    </preset>\r\n"
        "  </presets>\r\n"
        "</BrisvaneLabs>\r\n";

    EXPECT_EQ (text.fromFirstOccurrenceOf ("?>\r\n\r\n", false, false), expected) << text;
}

TEST_F (PresetFileTest, SavingAgainUpdatesTheEntryInPlaceAndRevivesADeletedOne)
{
    const auto manager = makeInitialisedManager();
    selectUserSlot (*manager, 3, 150.0);
    ASSERT_TRUE (manager->saveCurrentPreset (confFileName));

    // A delete keeps the entry and only marks it.
    ASSERT_TRUE (manager->deleteUserPreset (confFileName, 3));
    EXPECT_EQ (readConfFile()->getChildByName ("presets")->getChildElement (0)->getStringAttribute ("_Deleted_"), "1");

    manager->getParameter (width).setValue (true, 60.0);
    manager->records[3].name = "Renamed";
    // Saving the same slot again must reuse the single entry, clearing the deleted mark and taking
    // the new name and width rather than appending a second element.
    ASSERT_TRUE (manager->saveCurrentPreset (confFileName));

    const auto root = readConfFile();
    const auto* presets = root->getChildByName ("presets");
    ASSERT_EQ (presets->getNumChildElements(), 1);

    const auto* entry = presets->getChildElement (0);
    EXPECT_EQ (entry->getStringAttribute ("_Deleted_"), "0");
    EXPECT_EQ (entry->getStringAttribute ("_Name_"), "Renamed");
    EXPECT_EQ (entry->getStringAttribute ("width"), "60");
    EXPECT_EQ (entry->getChildByName ("logical")->getStringAttribute ("width"), "60.0");
}

TEST_F (PresetFileTest, SaveKeepsTheSettingsSectionsAndAppendsToPresets)
{
    // The existing entry for 1001 and the rendering section must both survive. The new entry for
    // record 3 (1000) is appended after the existing one.
    writeConfFile (presetsWithEntries ({ { "1001", false } }));

    const auto manager = makeInitialisedManager();
    selectUserSlot (*manager, 3, 150.0);
    ASSERT_TRUE (manager->saveCurrentPreset (confFileName));

    const auto root = readConfFile();
    EXPECT_NE (root->getChildByName ("rendering"), nullptr);

    const auto* presets = root->getChildByName ("presets");
    ASSERT_EQ (presets->getNumChildElements(), 2);
    EXPECT_EQ (presets->getChildElement (0)->getStringAttribute ("_No_"), "1001");
    EXPECT_EQ (presets->getChildElement (1)->getStringAttribute ("_No_"), "1000");
}

TEST_F (PresetFileTest, FailedSaveIsReportedAndLeavesStoredMarkAndFileAlone)
{
    // What reading refuses is not written into either: a saved preset would be lost at the next start.
    const juce::String cases[] = { "<BrisvaneLabs><presets><preset _No_=\"1000\"",
                                   "<Other><presets><preset _No_=\"1000\"/></presets></Other>" };

    // One case does not parse and the other has a different root. The file text is compared byte
    // for byte afterwards.
    for (const auto& damaged : cases)
    {
        writeConfFile (damaged);

        const auto manager = makeInitialisedManager();
        selectUserSlot (*manager, 3, 150.0);

        // Save and delete both report false, and record 3 stays unstored.
        EXPECT_FALSE (manager->saveCurrentPreset (confFileName)) << damaged;
        EXPECT_FALSE (manager->records[3].stored) << damaged;
        EXPECT_FALSE (manager->deleteUserPreset (confFileName, 3)) << damaged;
        EXPECT_EQ (getConfFile().loadFileAsString(), damaged);
    }

    // A data folder that cannot be made: a file stands in its place.
    juce::File (getDataFolder ({})).deleteRecursively();
    const auto manager = makeInitialisedManager();
    selectUserSlot (*manager, 3, 150.0);
    // The blocking file is put in place after the manager is built and the slot selected, so it is
    // the save that runs into it.
    ASSERT_TRUE (juce::File (getDataFolder ({})).replaceWithText ("in the way"));
    EXPECT_FALSE (manager->saveCurrentPreset (confFileName));
    EXPECT_FALSE (manager->records[3].stored);
}

TEST_F (PresetFileTest, FreeSlotSearch)
{
    struct Case { juce::String file; int expected; };

    // Results are record indexes, and -1 means no free slot. A deleted entry leaves its slot free,
    // so 1001 deleted gives 4. A number that does not parse, like abc, takes no slot, while
    // leading blanks are skipped. Four live entries, 1000 to 1003, fill every user record. A file
    // that fails to parse, has no presets, or has another root counts as empty.
    const Case cases[] =
    {
        { {},                                                                       3 }, // no file
        { "<BrisvaneLabs><presets",                                                 3 }, // does not parse
        { "<BrisvaneLabs/>",                                                        3 },
        { presetsWithEntries ({ { "1000", false }, { "1001", true }, { "1002", false } }), 4 },
        { presetsWithEntries ({ { "1000", false }, { "abc", false }, { "1001", false } }), 5 },
        { presetsWithEntries ({ { "1000", false }, { "   1001", false } }),               5 }, // leading blanks
        { presetsWithEntries ({ { "1000", false }, { "1001", false }, { "1002", false }, { "1003", false } }), -1 },
        { "<Other><presets><preset _No_=\"1000\"/></presets></Other>",              3 }, // another root: not read
    };

    for (const auto& c : cases)
    {
        // The folder is removed before every case, so the no-file case finds nothing and no case
        // sees the previous file.
        juce::File (getDataFolder ({})).deleteRecursively();

        if (c.file.isNotEmpty())
            writeConfFile (c.file);

        EXPECT_EQ (makeManager()->findFreeUserPresetSlot (confFileName), c.expected) << c.file;
    }

    // With the arguments 3 and 0, the search is expected to find nothing.
    EXPECT_EQ (makeManager (3, 0)->findFreeUserPresetSlot (confFileName), -1);
}

TEST_F (PresetFileTest, DeleteOfASlotWithoutEntryRewritesTheDocumentUnchanged)
{
    writeConfFile (presetsWithEntries ({ { "1000", false } }));
    const auto before = readConfFile();

    const auto manager = makeInitialisedManager();
    // Slot 5 (number 1002) has no entry. The delete still succeeds, and the rewritten document
    // must be equivalent to the one before.
    EXPECT_TRUE (manager->deleteUserPreset (confFileName, 5));
    EXPECT_TRUE (readConfFile()->isEquivalentTo (before.get(), false));

    EXPECT_FALSE (manager->deleteUserPreset (confFileName, 99)); // no such record
}

TEST_F (PresetFileTest, ReloadReadsTheFirstLiveEntryOfTheCurrentSlot)
{
    // Three entries share 1001. The first is deleted, so reload must take the second, Live, and
    // ignore Later.
    writeConfFile ("<BrisvaneLabs><presets>"
                   "<preset _No_=\"1001\" _Name_=\"Gone\" _Deleted_=\"1\" width=\"11\"/>"
                   "<preset _No_=\"1001\" _Name_=\"Live\" width=\"22\"/>"
                   "<preset _No_=\"1001\" _Name_=\"Later\" width=\"33\"/>"
                   "</presets></BrisvaneLabs>");

    const auto manager = makeManager();
    manager->initialise (factoryPresets); // no start-up load: the slot is empty
    selectUserSlot (*manager, 4, 150.0);

    // Reload replaces record 4's name and values and marks it stored. The width of 150 set just
    // before becomes 22.
    manager->reloadCurrentPreset (confFileName);

    EXPECT_EQ (manager->records[4].name, "Live");
    EXPECT_TRUE (manager->records[4].stored);
    EXPECT_EQ (manager->getParameter (width).getValue(), 22.0);
}

TEST_F (PresetFileTest, ReloadOfAnUnreadableFileAppliesTheRevertedRecordOnly)
{
    const juce::String cases[] = { "<BrisvaneLabs><presets", "<Other><presets><preset _No_=\"1001\" width=\"22\"/></presets></Other>" };

    for (const auto& text : cases)
    {
        juce::File (getDataFolder ({})).deleteRecursively();
        writeConfFile (text);

        const auto manager = makeManager();
        manager->initialise (factoryPresets);
        selectUserSlot (*manager, 4, 150.0);
        // Forced true so the test can show that a failed reload clears it.
        manager->records[4].stored = true;

        // Neither text gives usable entries. Reload falls back to record 4's start-up values,
        // clears stored, and leaves the file text as it was.
        manager->reloadCurrentPreset (confFileName);

        EXPECT_EQ (manager->getParameter (width).getValue(), manager->startupRecords[4].getValue (width)) << text;
        EXPECT_FALSE (manager->records[4].stored) << text;
        EXPECT_EQ (getConfFile().loadFileAsString(), text);
    }
}

TEST_F (PresetFileTest, ReadPresetValuesFallsBackToLogicalAndShortNames)
{
    const auto manager = makeInitialisedManager();

    struct Case { const char* xml; double expectedFreq; bool found; };

    // A display value that fails to parse falls back to the logical child. The short name f is
    // read on the element and in logical. A comma decimal reads as 120.5. A logical nan is
    // refused, and freq keeps the 100 set below.
    const Case cases[] =
    {
        { R"(<preset freq="abc"><logical freq="80.0"/></preset>)", 80.0,  true },
        { R"(<preset f="250"/>)",                                  250.0, true },
        { R"(<preset><logical f="300"/></preset>)",                300.0, true },
        { R"(<preset freq="120,5"/>)",                             120.5, true },
        { R"(<preset><logical freq="nan"/></preset>)",             100.0, false },
    };

    for (const auto& c : cases)
    {
        const auto element = juce::parseXML (c.xml);
        PresetRecord record (numParameters);
        record.setValue (freq, 100.0);
        record.partial = true;

        // Every case counts as a complete read, even nan where freq stays 100: stored is set,
        // partial is cleared and freq is flagged.
        manager->readPresetValues (record, *element);

        EXPECT_EQ (record.getValue (freq), c.expectedFreq) << c.xml;
        EXPECT_TRUE (record.stored);
        EXPECT_FALSE (record.partial);
        EXPECT_TRUE (record.isChanged (freq)); // a complete record sets every parameter
    }
}

TEST_F (PresetFileTest, PartialElementSetsOnlyTheBitsOfWhatItNames)
{
    const auto manager = makeInitialisedManager();
    manager->extraAttributeKeys = { "colour" };
    manager->defaultExtraAttributes = { { "colour", "grey" } };

    // A _Partial_ value with a leading blank is still read as set.
    const auto element = juce::parseXML (R"(<preset _Partial_=" yes" freq="300"/>)");
    PresetRecord record (numParameters);
    manager->readPresetValues (record, *element);

    EXPECT_TRUE (record.partial);
    EXPECT_TRUE (record.isChanged (freq));

    // freq is index 0, so every other index must have no change bit.
    for (int i = 1; i < numParameters; ++i)
        EXPECT_FALSE (record.isChanged (i)) << i;

    // A partial element gets no extra attributes, not even the defaults.
    EXPECT_TRUE (record.extraAttributes.empty());

    const auto mixBefore = manager->getParameter (mix).getValue();
    // Applying a partial record only touches flagged parameters, so mix keeps its live value.
    manager->applyPresetRecord (record);
    EXPECT_EQ (manager->getParameter (freq).getValue(), 300.0);
    EXPECT_EQ (manager->getParameter (mix).getValue(), mixBefore);

    // A host state element: no "logical", no number; extra attributes fall back to the defaults.
    const auto state = juce::parseXML (R"(<TestProduct freq="90" unknown="x"/>)");
    // The unknown attribute does not reach extraAttributes, which equal the defaults exactly. freq
    // is read as 90.
    PresetRecord complete (numParameters);
    manager->readPresetValues (complete, *state);
    EXPECT_EQ (complete.extraAttributes, manager->defaultExtraAttributes);
    EXPECT_EQ (complete.getValue (freq), 90.0);
}

TEST_F (PresetFileTest, ExtraAttributesAreWrittenAndReadBack)
{
    const auto manager = makeInitialisedManager();
    manager->extraAttributeKeys = { "colour", "shape" };

    PresetRecord record (numParameters);
    record.extraAttributes = { { "colour", "red" } };
    record.setValue (freq, 440.0);

    juce::XmlElement element ("preset");
    element.setAttribute ("keep", "me");
    // With false, no logical child is written. An attribute already on the element stays, and
    // colour is written because it is in extraAttributeKeys.
    manager->writePresetValues (record, element, false);

    EXPECT_EQ (element.getStringAttribute ("keep"), "me");
    EXPECT_EQ (element.getStringAttribute ("colour"), "red");
    EXPECT_FALSE (element.hasAttribute ("secret")); // never stored
    EXPECT_EQ (element.getChildByName ("logical"), nullptr);

    PresetRecord readBack (numParameters);
    // Reading the same element back restores freq 440 and colour from the display attributes
    // alone.
    manager->readPresetValues (readBack, element);
    EXPECT_EQ (readBack.getValue (freq), 440.0);
    EXPECT_EQ (readBack.extraAttributes, record.extraAttributes);
}

TEST_F (PresetFileTest, LoadPresetListCountsOnlyUsableEntries)
{
    // With the arguments 8 and 2, numbered entries map 1000 to record 8, so 1001 lands on record
    // 9.
    const auto manager = makeManager (8, 2);
    manager->initialise ({});
    manager->namesChanged = false;

    // Unnumbered entries fill records in order. A deleted one is skipped without using a record.
    // The element name match ignores case, so Preset counts, and other is ignored.
    const auto list = juce::parseXML (R"(
        <list>
          <preset _Name_="One" width="1"/>
          <preset _Name_="Skipped" _Deleted_="true" width="99"/>
          <preset _Name_="Two" width="2"/>
          <Preset _Name_="Three" width="3"/>
          <other/>
          <preset _No_="1001" _Name_="User" width="50"/>
          <preset _No_="0" _Name_="Nowhere" width="98"/>
          <preset _Name_="Four" width="4"/>
        </list>)");

    manager->loadPresetList (*list);

    // The numbered entry advances the counter too; the one naming no record does not.
    const std::pair<int, const char*> expected[] = { { 0, "One" }, { 1, "Two" }, { 2, "Three" }, { 9, "User" }, { 4, "Four" } };

    // Each expected record must hold the listed name and be marked stored.
    for (const auto& [recordIndex, name] : expected)
    {
        EXPECT_EQ (manager->records[(size_t) recordIndex].name, name);
        EXPECT_TRUE (manager->records[(size_t) recordIndex].stored);
    }

    EXPECT_EQ (manager->records[1].getValue (width), 2.0);
    // Record 3 was passed over by the counter, so it keeps its generated name.
    EXPECT_EQ (manager->records[3].name, "PRST003");
    // The load itself must raise namesChanged, which was cleared after initialise.
    EXPECT_TRUE (manager->namesChanged);
}

TEST_F (PresetFileTest, StoredUserPresetsComeBackAfterARestart)
{
    {
        const auto manager = makeInitialisedManager();
        selectUserSlot (*manager, 5, 33.0);
        manager->records[5].name = "Mine";
        ASSERT_TRUE (manager->saveCurrentPreset (confFileName));

        selectUserSlot (*manager, 6, 44.0);
        ASSERT_TRUE (manager->saveCurrentPreset (confFileName));
        // Record 6 is saved, then deleted, so its entry stays in the file marked deleted.
        ASSERT_TRUE (manager->deleteUserPreset (confFileName, 6));
    }

    // A new manager reads the file at start. Record 5 returns with its name and width in both
    // records and startupRecords, record 6 stays unstored, and record 3 was never saved.
    const auto restarted = makeInitialisedManager();

    EXPECT_TRUE (restarted->records[5].stored);
    EXPECT_EQ (restarted->records[5].name, "Mine");
    EXPECT_EQ (restarted->records[5].getValue (width), 33.0);
    EXPECT_EQ (restarted->startupRecords[5].getValue (width), 33.0);
    EXPECT_FALSE (restarted->records[6].stored); // deleted
    EXPECT_FALSE (restarted->records[3].stored);
    EXPECT_TRUE (restarted->namesChanged);
}

TEST_F (PresetFileTest, StartUpLoadReadsUserSlotsAndTheDefaultAndNeedsANumber)
{
    // Number 1 targets record 0 and replaces the default preset, while number 2 is not taken for
    // record 1. An entry without a number is skipped and leading blanks are allowed. For the two
    // 1003 entries the first wins.
    writeConfFile ("<BrisvaneLabs><presets>"
                   "<preset _No_=\"1\" _Name_=\"My Default\" width=\"5\"/>"
                   "<preset _No_=\"2\" _Name_=\"Not Wide\" width=\"9\"/>"
                   "<preset _Name_=\"No number\" width=\"6\"/>"
                   "<preset _No_=\"   1001\" _Name_=\"Blanks\" width=\"4\"/>"
                   "<preset _No_=\"1003\" _Name_=\"Last\" width=\"7\"/>"
                   "<preset _No_=\"1003\" _Name_=\"Duplicate\" width=\"8\"/>"
                   "</presets></BrisvaneLabs>");

    const auto manager = makeInitialisedManager();

    EXPECT_EQ (manager->records[0].name, "My Default");
    EXPECT_EQ (manager->records[1].name, "Wide"); // the other factory presets keep what the product ships
    EXPECT_EQ (manager->records[1].getValue (width), 180.0);
    // 1000 has no entry, so record 3 keeps its generated name.
    EXPECT_EQ (manager->records[3].name, "USER001");
    EXPECT_EQ (manager->records[4].name, "Blanks");
    EXPECT_EQ (manager->records[4].getValue (width), 4.0);
    EXPECT_EQ (manager->records[6].name, "Last");
    EXPECT_EQ (manager->records[6].getValue (width), 7.0);
}

TEST_F (PresetFileTest, StoredDefaultIsLiveAfterARestartAndRevertsToTheFactoryValues)
{
    {
        // Storing the live state as the default preset saves record 0.
        const auto manager = makeInitialisedManager();
        // With record 0 current, the save stores the live width of 33 as the default preset's
        // entry.
        manager->getParameter (width).setValue (true, 33.0);
        ASSERT_TRUE (manager->saveCurrentPreset (confFileName));
    }

    const auto restarted = makeInitialisedManager();

    // After restart the stored default is selected. Its width of 33 is both value and default, and
    // state B holds it too. startupRecords keeps the factory 100.
    EXPECT_EQ (restarted->currentPreset, 0);
    EXPECT_TRUE (restarted->records[0].stored);
    EXPECT_EQ (restarted->records[0].name, "Default");
    EXPECT_EQ (restarted->getParameter (width).getValue(), 33.0);
    EXPECT_EQ (restarted->getParameter (width).getDefault(), 33.0);
    EXPECT_EQ (restarted->stateB.getValue (width), 33.0);
    EXPECT_EQ (restarted->startupRecords[0].getValue (width), 100.0);

    // Reverting the default preset removes the entry and brings back the factory values.
    ASSERT_TRUE (restarted->deleteUserPreset (confFileName, 0));
    // After record 0's entry is deleted, reverting applies the factory values. A further start
    // shows the file no longer supplies 33.
    restarted->revertCurrentPreset();

    EXPECT_EQ (restarted->getParameter (width).getValue(), 100.0);
    EXPECT_EQ (restarted->getParameter (width).getDefault(), 100.0);
    EXPECT_FALSE (restarted->records[0].stored);
    EXPECT_EQ (makeInitialisedManager()->getParameter (width).getValue(), 100.0);
}

TEST_F (PresetFileTest, HostStateRestoreLeavesTheUserSlotsAsTheFileHasThem)
{
    writeConfFile (presetsWithEntries ({ { "1001", false } }));
    const auto controller = makeController();
    auto& manager = controller->getParamManager();
    // Record 4 (1001) is stored from the file before the session begins.
    ASSERT_TRUE (manager.records[4].stored);

    // This session adds a preset, deletes the stored one (as the editor does)
    // and leaves an unsaved change in a factory preset.
    manager.getParameter (width).setValue (true, 150.0);
    // The added preset takes the first free user record, 3, with the live width of 150.
    ASSERT_EQ (controller->addUserPreset ("Added"), 3);
    ASSERT_TRUE (manager.deleteUserPreset (confFileName, 4));
    manager.records[4].stored = false;
    // Record 1 gets an unsaved width of 20, then record 2 is selected, so the change is never
    // saved.
    selectUserSlot (manager, 1, 20.0);
    manager.selectRecord (2);

    const auto restore = [&]
    {
        HostState::restoreStateXml (*controller, *juce::parseXML ("<BVRVantelle freq=\"250.0\"/>"));
    };

    // After restore the user records follow the file: Added is stored with 150, record 4 stays
    // deleted under its generated name, and record 1 has lost its unsaved 20.
    restore();

    EXPECT_TRUE (manager.records[3].stored);
    EXPECT_EQ (manager.records[3].name, "Added");
    EXPECT_EQ (manager.records[3].getValue (width), 150.0);
    EXPECT_FALSE (manager.records[4].stored) << "deleted in this session";
    EXPECT_EQ (manager.records[4].name, "USER002");
    EXPECT_EQ (manager.records[1].getValue (width), 180.0) << "factory presets return to their start-up form";
    EXPECT_EQ (manager.getParameter (freq).getValue(), 250.0);
    EXPECT_EQ (manager.getParameter (width).getValue(), 100.0) << "what the state lacks comes from the first factory preset";

    // A file that no longer parses cannot say what the slots hold: they stay.
    ASSERT_TRUE (getConfFile().replaceWithText ("<BrisvaneLabs><presets>"));
    // A file that no longer parses leaves the user records as the first restore set them.
    restore();

    EXPECT_TRUE (manager.records[3].stored);
    EXPECT_EQ (manager.records[3].name, "Added");
}

TEST (UserPresetFile, SlotNumberIsTheLeadingDecimalInteger)
{
    // Leading whitespace is skipped and a sign is accepted. Reading stops at the first non-digit,
    // gives 0 when no digit leads, and overflow is clamped to the int maximum.
    const std::pair<const char*, int> cases[] =
    {
        { "1001", 1001 }, { "      \t  1001", 1001 }, { " 7abc", 7 }, { "+12", 12 }, { " -3", -3 },
        { "abc", 0 }, { "", 0 }, { "99999999999999", std::numeric_limits<int>::max() },
    };

    for (const auto& [text, expected] : cases)
    {
        juce::XmlElement entry ("preset");
        entry.setAttribute ("_No_", text);
        EXPECT_EQ (UserPresetFile::readSlotNumber (entry), expected) << '"' << text << '"';
    }
}

TEST_F (PresetFileTest, ADeletedPresetReadAtStartUpLeavesItsSlotFreeAndNamelessAtOnce)
{
    // Slot 1001 holds a second live entry, as a hand-edited file may: both go.
    writeConfFile ("<BrisvaneLabs><presets>"
                   "<preset _No_=\"1000\" _Name_=\"Kept\" width=\"11\"/>"
                   "<preset _No_=\"1001\" _Name_=\"Gone\" width=\"22\"/>"
                   "<preset _No_=\"1001\" _Name_=\"Twin\" width=\"33\"/>"
                   "</presets></BrisvaneLabs>");
    // The start-up load takes the first of the two 1001 entries, so record 4 holds Gone.
    const auto controller = makeController();
    auto& manager = controller->getParamManager();
    manager.selectRecord (4);
    ASSERT_EQ (manager.records[4].name, "Gone");

    // As the editor deletes the current user preset.
    ASSERT_TRUE (manager.deleteUserPreset (confFileName, 4));
    // After the delete, reverting leaves record 4 with its generated name, unstored. The name Gone
    // is no longer in use, and slot 4 is free again.
    controller->revertPreset();

    EXPECT_EQ (manager.records[4].name, "USER002");
    EXPECT_FALSE (manager.records[4].stored);
    EXPECT_FALSE (controller->presetNameExists ("Gone"));
    EXPECT_EQ (manager.findFreeUserPresetSlot (confFileName), 4);

    // The entry for another slot is untouched by the delete and gains no _Deleted_ attribute.
    const auto root = readConfFile();
    const auto* kept = root->getChildByName ("presets")->getChildElement (0);
    EXPECT_EQ (kept->getStringAttribute ("_Name_"), "Kept");
    EXPECT_FALSE (kept->hasAttribute ("_Deleted_"));

    // The name and the slot are free for a new preset.
    manager.selectRecord (0);
    // A name that differs from the deleted one only in case is accepted and reuses slot 4. Fresh
    // managers then read record 4 as gone and record 3 as Kept.
    EXPECT_EQ (controller->addUserPreset ("gone"), 4);
    EXPECT_EQ (makeInitialisedManager()->records[4].name, "gone");
    EXPECT_EQ (makeInitialisedManager()->records[3].name, "Kept");
}
