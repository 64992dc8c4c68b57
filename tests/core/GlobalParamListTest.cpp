/*
 * Tests GlobalParamList, the shared preferences kept as global.conf in the real data folder that
 * getDataFolder names. It checks how a missing file is written and how element names are matched.
 * It also checks how foreign elements and damaged files survive saving, how another instance
 * reloads a changed file, and what happens when the folder cannot be made. The fixture removes the
 * data folder before and after each test, so every test begins with no file.
 */
#include <gtest/gtest.h>

#include "core/ConfigFile.h"
#include "core/DataFolder.h"
#include "core/GlobalParamList.h"

namespace
{
    /** Starts and ends every test without a data folder. */
    class GlobalParamListTest : public ::testing::Test
    {
    protected:
        void SetUp() override      { folder.deleteRecursively(); }
        void TearDown() override   { folder.deleteRecursively(); }

        // An ASSERT failure here returns only from this helper, not from the test; the text is
        // written with plain \n line endings and no byte-order mark.
        void writeConf (const juce::String& text) const
        {
            folder.createDirectory();
            ASSERT_TRUE (conf.replaceWithText (text, false, false, "\n"));
        }

        static juce::String preferenceText (const GlobalParamList& list, int index)
        {
            return list.getParameter (index).getValueText();
        }

        // An empty name gives the folder itself; a name gives a path inside it.
        const juce::File folder { getDataFolder ({}) };
        const juce::File conf { getDataFolder ("global.conf") };
        const juce::File damaged { getDataFolder ("global.conf.damaged") };
    };

    // The exact bytes expected of a default file: CRLF line endings and one element per
    // preference, in this order.
    const char* const defaultFile =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "\r\n"
        "<BrisvaneLabs>\r\n"
        "  <sliderMode>velocity</sliderMode>\r\n"
        "  <mouseSensitivity>100</mouseSensitivity>\r\n"
        "  <useOpenGL>no</useOpenGL>\r\n"
        "  <checkForUpdate>no</checkForUpdate>\r\n"
        "  <showUpdateNotifications>no</showUpdateNotifications>\r\n"
        "  <cacheAnalyzedAudioFiles>no</cacheAnalyzedAudioFiles>\r\n"
        "</BrisvaneLabs>\r\n";
}

TEST_F (GlobalParamListTest, DataFolderIsTheMakersFolderInTheUsersApplicationData)
{
    const auto home = juce::File ("~").getFullPathName();
    EXPECT_EQ (getDataFolder ({}), home + "/.config/Brisvane Labs");
    EXPECT_EQ (getDataFolder ("global.conf"), home + "/.config/Brisvane Labs/global.conf");
    EXPECT_FALSE (folder.exists()); // only a path
}

TEST_F (GlobalParamListTest, AMissingFileIsWrittenWithTheDefaultsInTheSharedFormat)
{
    // With no file present, constructing the list writes one at once.
    const GlobalParamList list;

    EXPECT_EQ (list.getNumParameters(), GlobalParamList::numPreferences);
    EXPECT_EQ (list.getFilePath(), conf.getFullPathName());
    ASSERT_TRUE (conf.existsAsFile());

    juce::MemoryBlock bytes;
    conf.loadFileAsData (bytes);
    EXPECT_EQ (bytes.toString(), defaultFile);

    // Only global.conf may be in the folder once writing is done.
    const auto leftovers = folder.findChildFiles (juce::File::findFiles, false);
    EXPECT_EQ (leftovers.size(), 1) << "no temporary file stays behind";
}

TEST_F (GlobalParamListTest, PreferencesAreReadIgnoringTheCaseOfElementNames)
{
    // The upper-case name still matches; " yes" with its space and "nan" are not value texts, so
    // those preferences keep their default of no.
    writeConf ("<BrisvaneLabs><MOUSESENSITIVITY>150</MOUSESENSITIVITY><sliderMode>linear</sliderMode>"
               "<checkForUpdate> yes</checkForUpdate><useOpenGL>nan</useOpenGL></BrisvaneLabs>");
    const auto before = conf.loadFileAsString();

    const GlobalParamList list;

    EXPECT_EQ (list.getParameter (GlobalParamList::mouseSensitivity).getValueInt(), 150);
    EXPECT_EQ (preferenceText (list, GlobalParamList::sliderMode), "linear");
    EXPECT_EQ (preferenceText (list, GlobalParamList::checkForUpdate), "no"); // " yes" is no value text
    EXPECT_EQ (preferenceText (list, GlobalParamList::useOpenGL), "no");
    EXPECT_EQ (conf.loadFileAsString(), before) << "loading writes nothing";
}

TEST_F (GlobalParamListTest, SavingKeepsOtherPluginsElementsInTheirPlace)
{
    writeConf ("<BrisvaneLabs><otherPlugin>7</otherPlugin><SLIDERMODE>linear</SLIDERMODE>"
               "<foreign a=\"1\"/></BrisvaneLabs>");

    GlobalParamList list;
    list.getParameter (GlobalParamList::mouseSensitivity).setValueFromText ("42");
    ASSERT_TRUE (list.save());

    const auto root = ConfigFile (conf).read().root;
    ASSERT_NE (root, nullptr);

    juce::StringArray names;

    for (auto* child : root->getChildIterator())
        names.add (child->getTagName() + "=" + child->getAllSubText());

    // Elements found in the file keep their place and spelling, SLIDERMODE included, and foreign
    // ones stay among them; preferences missing from the file are appended after them.
    EXPECT_EQ (names.joinIntoString (" "),
               "otherPlugin=7 SLIDERMODE=linear foreign= mouseSensitivity=42 useOpenGL=no checkForUpdate=no "
               "showUpdateNotifications=no cacheAnalyzedAudioFiles=no");
    EXPECT_FALSE (damaged.exists());
}

TEST_F (GlobalParamListTest, ADamagedFileIsKeptAsideWhenItIsReplaced)
{
    struct Case { const char* name; const char* content; };

    const Case cases[] = {
        { "not XML",      "mouseSensitivity = 3" },
        { "cut short",    "<BrisvaneLabs><sliderMode>lin" },
        { "another root", "<Settings><mouseSensitivity>3</mouseSensitivity></Settings>" },
    };

    for (const auto& c : cases)
    {
        // Each case starts from an empty folder, so a damaged copy left by the case before cannot
        // pass the check.
        folder.deleteRecursively();
        writeConf (c.content);

        GlobalParamList list;
        // An unreadable file yields defaults; 100 is mouseSensitivity in the default file.
        EXPECT_EQ (list.getParameter (GlobalParamList::mouseSensitivity).getValueInt(), 100) << c.name;
        EXPECT_EQ (conf.loadFileAsString(), c.content) << c.name << ": untouched until a preference changes";
        EXPECT_FALSE (damaged.exists()) << c.name;

        list.getParameter (GlobalParamList::useOpenGL).setValueFromText ("yes");
        // Saving over a damaged file keeps its content as global.conf.damaged and writes a fresh
        // file holding only the preferences.
        ASSERT_TRUE (list.save()) << c.name;

        EXPECT_EQ (damaged.loadFileAsString(), c.content) << c.name;
        const auto root = ConfigFile (conf).read().root;
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getNumChildElements(), GlobalParamList::numPreferences) << c.name;
        EXPECT_EQ (root->getChildByName ("useOpenGL")->getAllSubText(), "yes") << c.name;
    }
}

TEST_F (GlobalParamListTest, OtherInstancesReloadAChangedFileAtMostOnceASecond)
{
    // Two lists over the same file, one to write and one to read.
    GlobalParamList writer, reader;

    // file times tick in steps of a few milliseconds
    const auto nextTick = [] { juce::Thread::sleep (20); };

    nextTick();
    writer.getParameter (GlobalParamList::mouseSensitivity).setValueFromText ("60");
    ASSERT_TRUE (writer.save());

    auto& readerSensitivity = reader.getParameter (GlobalParamList::mouseSensitivity);
    // Clearing the change flags first shows that the reload itself marks the parameter for the
    // editor.
    readerSensitivity.clearChange (Parameter::ChangeAll);
    reader.reloadIfChanged();
    EXPECT_EQ (readerSensitivity.getValueInt(), 60);
    EXPECT_TRUE (readerSensitivity.isChangePending (Parameter::ChangeEditor));

    // the writer does not re-read its own write
    writer.getParameter (GlobalParamList::mouseSensitivity).setValueFromText ("5");
    writer.reloadIfChanged();
    EXPECT_EQ (writer.getParameter (GlobalParamList::mouseSensitivity).getValueInt(), 5);

    writer.getParameter (GlobalParamList::mouseSensitivity).setValueFromText ("70");
    // A new tick makes this save's file time differ from the last one.
    nextTick();
    ASSERT_TRUE (writer.save());
    reader.reloadIfChanged();
    EXPECT_EQ (readerSensitivity.getValueInt(), 60) << "looked less than a second ago";

    // More than a second later the reader looks again and sees 70.
    juce::Thread::sleep (1050);
    reader.reloadIfChanged();
    EXPECT_EQ (readerSensitivity.getValueInt(), 70);
}

TEST_F (GlobalParamListTest, SaveFailsWhenTheDataFolderCannotBeMade)
{
    // a file where the folder should be
    ASSERT_TRUE (folder.replaceWithText ("in the way"));

    GlobalParamList list;
    // A file holds the data folder's path, so the folder cannot be made and save reports false
    // without touching that file.
    EXPECT_FALSE (list.save());
    EXPECT_EQ (folder.loadFileAsString(), "in the way");
    folder.deleteFile();
}
