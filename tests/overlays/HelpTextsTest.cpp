// Where the help tips' texts come from, the user's own file included.
#include <gtest/gtest.h>

#include "core/InputLimits.h"
#include "overlays/HelpTexts.h"

#include <string>

#include <sys/stat.h>

namespace
{
    // Each test gets its own folder: the member initialiser picks a fresh temporary name before
    // the constructor body creates it as a directory, and the destructor deletes it with
    // everything the test wrote.
    struct HelpTextsTest : ::testing::Test
    {
        HelpTextsTest()  { folder.createDirectory(); }
        ~HelpTextsTest() override { folder.deleteRecursively(); }

        // The user's help file lives in the test's folder; the tests write it, replace it, delete
        // it or make it a FIFO there.
        juce::File userFile() const { return folder.getChildFile ("BVR Vantelle_help.json"); }

        juce::String titleOf (const HelpTexts& texts, const char* key) { return texts.lookup (key).title; }

        const juce::File folder { juce::File::createTempFile ("help") };
    };
}

TEST_F (HelpTextsTest, ShippedTextsFrameworkJsonReplacesTheXml)
{
    // The shipped texts alone, with no user file loaded.
    const auto texts = HelpTexts::loadShipped();

    EXPECT_EQ (titleOf (texts, "help"), "Inline Help Tooltips");
    EXPECT_EQ (titleOf (texts, "settings"), "Preferences");
    EXPECT_EQ (titleOf (texts, "frequency"), "Frequency");
    EXPECT_EQ (texts.lookup ("undoRedo").description,
               "The undo/redo buttons allow to navigate previous control states. A detailed description of the event is "
               "shown in a tooltip.\n\rNote: Certain controls are not being tracked by the undo history (e.g. \"Bypass\").");

    // Unknown keys give an empty title, and so does "Frequency" with a capital F, because JSON
    // keys are matched case for case.
    for (const auto* silent : { "", "nothing", "Frequency" })
        EXPECT_TRUE (titleOf (texts, silent).isEmpty()) << silent;
}

TEST_F (HelpTextsTest, XmlMatchesTagsInAnyCaseAndJsonExactly)
{
    // Four sources, two XML texts then two JSON texts; a later source that knows a key takes it
    // over from the earlier ones.
    const auto texts = HelpTexts::fromTexts (
        R"(<helpResources><FREQ title="Product">first<b>bold</b></FREQ><bare>no title</bare><mix title="Mix">m</mix></helpResources>)",
        R"(<helpResources><freq title="Framework"><b>not text</b></freq></helpResources>)",
        R"({"help": {"mix": {"title": "Mix JSON"}, "Bare": {"title": "Bare JSON", "description": "d"}}})",
        R"({"help": {"mix": {"description": "only a description"}}})");

    // The second XML source wins, and its lowercase tag matches the first's "FREQ" because XML
    // tags match in any case.
    EXPECT_EQ (titleOf (texts, "freq"), "Framework");
    EXPECT_EQ (texts.lookup ("freq").description, "");   // its first child is no text
    // "Bare" in the JSON does not match "bare", so the XML entry stays, with the fallback headline
    // for its missing title.
    EXPECT_EQ (titleOf (texts, "bare"), "Warning: Missing headline");
    EXPECT_EQ (texts.lookup ("bare").description, "no title");

    // The last source that knows a key gives both texts, with fallbacks for what it lacks.
    EXPECT_EQ (titleOf (texts, "mix"), "Error: title");
    // The last JSON source has only a description for "mix", so the title is its fallback and not
    // "Mix JSON" from the source before.
    EXPECT_EQ (texts.lookup ("mix").description, "only a description");
}

TEST_F (HelpTextsTest, UserFile)
{
    struct Case { const char* what; std::string content; const char* frequencyTitle; const char* description; bool error; };
    // Whenever a problem is reported, the shipped title stays; "broken after a good part" shows
    // that nothing read before the error is kept.
    const Case cases[] = {
        { "title only",    R"({"help": {"frequency": {"title": "Mine"}}})", "Mine", "Error: description", false },
        { "empty title",   R"({"help": {"frequency": {"title": "", "description": "x"}}})", "", "x", false },
        { "capital F",     R"({"help": {"Frequency": {"title": "Mine"}}})", "Frequency", nullptr, false },
        { "help not an object", R"({"help": 3})", "Frequency", nullptr, false },
        { "blank",         "  \n\t ", "Frequency", nullptr, false },
        { "not JSON",      "frequency = Mine", "Frequency", nullptr, true },
        { "not UTF-8",     "{\"help\": {\"frequency\": {\"title\": \"Caf\xe9\"}}}", "Frequency", nullptr, true },
        { "broken after a good part", R"({"help": {"frequency": {"title": "Partial"}}, )", "Frequency", nullptr, true },
        { "too big",       "{\"help\": {\"frequency\": {\"title\": \"Big\"}}, \"pad\": \""
                             + std::string ((size_t) InputLimits::maxHelpFileBytes, 'x') + "\"}",
                           "Frequency", nullptr, true },
    };

    for (const auto& c : cases)
    {
        // The file is overwritten for each case; if writing fails, the test stops.
        ASSERT_TRUE (userFile().replaceWithData (c.content.data(), c.content.size())) << c.what;

        // Fresh shipped texts for each case, so an override from the case before cannot carry
        // over.
        auto texts = HelpTexts::loadShipped();
        const auto problem = texts.loadUserFile (userFile());

        // An empty problem string means the file was read without error.
        EXPECT_EQ (problem.isNotEmpty(), c.error) << c.what << ": " << problem;
        EXPECT_EQ (titleOf (texts, "frequency"), c.frequencyTitle) << c.what;

        if (c.description != nullptr)
        {
            EXPECT_EQ (texts.lookup ("frequency").description, c.description) << c.what;
        }
    }

    userFile().deleteFile();
    auto texts = HelpTexts::loadShipped();
    EXPECT_TRUE (texts.loadUserFile (userFile()).isEmpty());   // no file is no error
}

TEST_F (HelpTextsTest, AFifoIsRefusedWithoutWaitingForAWriter)
{
    // Reading a FIFO would block until some writer opens it, so this test only finishes if
    // loadUserFile turns it away first.
    ASSERT_EQ (mkfifo (userFile().getFullPathName().toRawUTF8(), 0600), 0);

    auto texts = HelpTexts::loadShipped();
    const auto problem = texts.loadUserFile (userFile());

    EXPECT_EQ (problem, "The file is not a regular file.");
    // After the refusal, the shipped texts are still in place.
    EXPECT_EQ (titleOf (texts, "help"), "Inline Help Tooltips");
}
