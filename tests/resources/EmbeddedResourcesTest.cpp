/*
 * Checks getEmbeddedResource and hashResourceName against the generated resource table. The table
 * must hold exactly fifteen named entries, eight fonts and seven texts, and each name must look up
 * the same pointer and length that the generated getter returns. Names hash with chars read as
 * signed bytes. A name that only shares a hash with a real entry, or any other name outside the
 * table, gives null and a size of 0. The remaining tests read the text entries back and check
 * their content: zero termination, help keys in order, shader markers, and the eight factory
 * presets attribute by attribute.
 */
#include "resources/EmbeddedResources.h"

#include "BvrResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace
{
    // The eight font entries, under the names the generated table uses; only their names and sizes
    // are checked here.
    const char* const fontEntries[] =
    {
        "opensansregularwebfont_ttf", "opensansitalicwebfont_ttf", "opensanslightwebfont_ttf",
        "opensanslightitalicwebfont_ttf", "opensanssemiboldwebfont_ttf", "opensanssemibolditalicwebfont_ttf",
        "opensansboldwebfont_ttf", "opensansbolditalicwebfont_ttf",
    };

    // The seven text entries, whose data must end in a zero byte that the reported size leaves
    // out.
    const char* const textEntries[] =
    {
        "LineShader_shader", "RulerShader_shader", "help_json", "defaultHelp_json",
        "help_xml", "defaultHelp_xml", "presets_xml",
    };

    // Returns exactly the reported number of bytes, or an empty string when the lookup gives null,
    // so a missing entry fails the content checks instead of crashing.
    std::string entryText (const char* name)
    {
        int size = 0;
        const auto* data = getEmbeddedResource (name, size);
        return data != nullptr ? std::string (data, (size_t) size) : std::string();
    }
}

TEST (EmbeddedResources, TableHoldsExactlyTheFifteenEntries)
{
    // Sets ignore order; the separate count check catches a name listed twice, which a set would
    // fold into one.
    std::set<std::string> expected (std::begin (fontEntries), std::end (fontEntries));
    expected.insert (std::begin (textEntries), std::end (textEntries));

    const std::set<std::string> actual (BvrResources::namedResourceList,
                                        BvrResources::namedResourceList + BvrResources::namedResourceListSize);
    EXPECT_EQ (actual, expected);
    EXPECT_EQ (BvrResources::namedResourceListSize, 15);
}

TEST (EmbeddedResources, EveryEntryIsFoundWithItsOwnDataAndLength)
{
    for (int i = 0; i < BvrResources::namedResourceListSize; ++i)
    {
        const auto* name = BvrResources::namedResourceList[i];
        int expectedSize = 0;
        const auto* expectedData = BvrResources::getNamedResource (name, expectedSize);

        // The size starts at -1, so a lookup that never writes it shows up as a mismatch.
        int size = -1;
        EXPECT_EQ (getEmbeddedResource (name, size), expectedData) << name;
        EXPECT_EQ (size, expectedSize) << name;
        EXPECT_GT (size, 0) << name;
    }
}

TEST (EmbeddedResources, HashesNamesAsSignedBytes)
{
    // With chars read as signed, the byte 0xC3 is -61, stored as the uint32 wrap of -61. A second
    // character multiplies the running value by 31 before adding, so 'a' then 0xC3 gives 31 × 97 -
    // 61.
    EXPECT_EQ (hashResourceName ("help_json"), 0x4D503726u);
    EXPECT_EQ (hashResourceName (""), 0u);
    EXPECT_EQ (hashResourceName ("\xC3"), (juce::uint32) -61);
    EXPECT_EQ (hashResourceName ("a\xC3"), 31u * 'a' - 61u);
}

TEST (EmbeddedResources, NamesOutsideTheTableGiveNothing)
{
    // "iFlp_json" has the hash of "help_json": 31 * ('h' - 'i') + ('e' - 'F') = 0.
    ASSERT_EQ (hashResourceName ("iFlp_json"), hashResourceName ("help_json"));

    // Null, empty, changed case, a trailing space, a dot for the underscore, names absent from the
    // table and the colliding name must all fail. The size starts at 123, so the test sees it
    // reset to 0.
    for (const auto* name : { (const char*) nullptr, "", "Help_json", "help_JSON", "help_json ", "iFlp_json",
                              "HandleShader_shader", "authors_txt", "help.json" })
    {
        int size = 123;
        EXPECT_EQ (getEmbeddedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0) << (name != nullptr ? name : "null");
    }
}

TEST (EmbeddedResources, TextEntriesAreZeroTerminatedAndTheLengthCountsTheTextOnly)
{
    for (const auto* name : textEntries)
    {
        int size = 0;
        const auto* data = getEmbeddedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        // strlen stops at the first zero byte, so matching the size means no zero inside the text
        // and a zero right after its last counted byte.
        EXPECT_EQ (std::strlen (data), (size_t) size) << name;
    }
}

TEST (EmbeddedResources, HelpTextsHoldTheShippedEntriesInOrder)
{
    // The product's help XML is only an empty root element.
    EXPECT_EQ (entryText ("help_xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpResources>\n</helpResources>");

    // The five framework help keys, in the order both the default XML and the default JSON must
    // list them.
    const juce::StringArray frameworkKeys { "abStates", "help", "presetManagement", "settings", "undoRedo" };

    // The framework's XML: CDATA descriptions whose paragraphs a blank CR LF line separates.
    auto xml = juce::parseXML (juce::String (entryText ("defaultHelp_xml")));
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("helpResources"));
    juce::StringArray xmlKeys;

    for (const auto* entry : xml->getChildIterator())
    {
        xmlKeys.add (entry->getTagName());
        EXPECT_TRUE (entry->hasAttribute ("title")) << entry->getTagName();
        // Each child is one help key with a title; only the settings entry lacks the blank CR LF
        // line, having a single paragraph.
        EXPECT_EQ (entry->getAllSubText().contains ("\r\n\r\n"), entry->getTagName() != "settings") << entry->getTagName();
    }

    EXPECT_EQ (xmlKeys, frameworkKeys);
    EXPECT_TRUE (juce::String (entryText ("defaultHelp_xml")).contains ("<![CDATA["));

    // Parses a JSON entry and lists the names under its help object in file order, returning the
    // parsed value as well for field checks. A parse failure or a missing help object leaves the
    // list empty.
    const auto keysOf = [] (const char* name)
    {
        juce::StringArray keys;
        const auto json = juce::JSON::parse (juce::String::fromUTF8 (entryText (name).c_str()));

        if (auto* help = json.getProperty ("help", {}).getDynamicObject())
            for (const auto& property : help->getProperties())
                keys.add (property.name.toString());

        return std::make_pair (keys, json);
    };

    const auto [defaultKeys, defaultJson] = keysOf ("defaultHelp_json");
    EXPECT_EQ (defaultKeys, frameworkKeys);
    EXPECT_EQ (defaultJson["help"]["help"]["title"].toString(), "Inline Help Tooltips");
    // The default JSON breaks before its note with LF CR, the reverse of the XML's CR LF, while
    // the product JSON below uses a plain double LF.
    EXPECT_TRUE (defaultJson["help"]["undoRedo"]["description"].toString().contains ("tooltip.\n\rNote:"));

    const auto [productKeys, productJson] = keysOf ("help_json");
    // The product help keys, twenty-four of them in this order.
    EXPECT_EQ (productKeys, juce::StringArray ({ "fullscreen", "display", "resize", "resizeH", "resizeV", "frequency",
                                                 "slope", "mix", "tilt", "dc", "min", "lin", "dynamic", "odd", "even",
                                                 "reflect", "width", "energy", "correlation", "bypassall", "bypass",
                                                 "resizeHandle", "analyzerIn", "analyzerOut" }));
    EXPECT_TRUE (productJson["help"]["correlation"]["description"].toString().contains ("bandwidth).\n\nPositive"));
}

TEST (EmbeddedResources, ShaderTextsHaveBothMarkers)
{
    for (const auto* name : { "LineShader_shader", "RulerShader_shader" })
    {
        const auto lines = juce::StringArray::fromLines (juce::String (entryText (name)));
        // Both markers must appear as whole lines exactly as written.
        EXPECT_TRUE (lines.contains ("#vertex___")) << name;
        EXPECT_TRUE (lines.contains ("#fragment___")) << name;
    }
}

TEST (EmbeddedResources, PresetsTextHoldsTheEightFactoryPresets)
{
    // The texts that differ between presets, as they appear in the XML attributes; attributes that
    // are the same in every preset are filled in below.
    struct Preset
    {
        const char* name;
        const char* freq;
        const char* slope;
        const char* dynamic;
        const char* reflect;
        const char* even;
        const char* odd;
        const char* analyserTilt;
        const char* phase;
    };

    const Preset presets[] =
    {
        { "Default",                                "120.0", "50.0",  "Off", "Off", "Off", "Off", "Off", "Min. Phase" },
        { "Smooth Widener",                         "140.0", "25.0",  "On",  "Off", "On",  "Off", "Off", "Min. Phase" },
        { "Sharp Center",                           "100.0", "100.0", "On",  "Off", "Off", "On",  "Off", "Min. Phase" },
        { "Snobbish Mono Bass",                     "80.0",  "100.0", "Off", "On",  "On",  "On",  "Off", "Min. Phase" },
        { "Traditional Disk Mastering",             "120.0", "50.0",  "Off", "Off", "Off", "Off", "On",  "Min. Phase" },
        { "Morning Coffee (Linear Phase)",          "60.0",  "100.0", "On",  "Off", "On",  "On",  "Off", "Lin. Phase" },
        { "Subtle LF Control (Linear Phase)",       "40.0",  "50.0",  "Off", "Off", "Off", "Off", "Off", "Lin. Phase" },
        { "Advanced Disk Mastering (Linear Phase)", "100.0", "100.0", "On",  "Off", "Off", "Off", "On",  "Lin. Phase" },
    };

    // The fourteen attributes in the order they are stored; each preset's single child must carry
    // exactly these, in this order.
    const juce::StringArray attributeOrder { "freq", "bypass", "analyserIn", "analyserOut", "slope", "mix", "dynamic",
                                             "reflect", "even", "odd", "analyserTilt", "phase", "fixedLatency", "width" };

    // The string is built from the raw bytes and size, so the start and end checks see the exact
    // indentation and the final newline.
    const juce::String text (BvrResources::presets_xml, (size_t) BvrResources::presets_xmlSize);
    EXPECT_TRUE (text.startsWith ("<presets>\n  <preset _Name_=\"Default\">\n    <BrisvaneLabs "));
    EXPECT_TRUE (text.endsWith ("  </preset>\n</presets>\n"));

    auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    ASSERT_TRUE (root->hasTagName ("presets"));
    ASSERT_EQ (root->getNumChildElements(), 8);

    for (int i = 0; i < 8; ++i)
    {
        const auto& expected = presets[i];
        auto* preset = root->getChildElement (i);
        ASSERT_TRUE (preset->hasTagName ("preset"));
        EXPECT_EQ (preset->getStringAttribute ("_Name_"), expected.name);
        ASSERT_EQ (preset->getNumChildElements(), 1) << expected.name;

        auto* values = preset->getChildElement (0);
        ASSERT_TRUE (values->hasTagName ("BrisvaneLabs"));
        ASSERT_EQ (values->getNumAttributes(), attributeOrder.size()) << expected.name;

        for (int a = 0; a < attributeOrder.size(); ++a)
            EXPECT_EQ (values->getAttributeName (a), attributeOrder[a]) << expected.name;

        // Eight texts come from the preset table, and six (bypass, both analysers, mix, fixed
        // latency and width) are the same in all eight presets.
        const std::pair<const char*, const char*> texts[] =
        {
            { "freq", expected.freq }, { "bypass", "Off" }, { "analyserIn", "On" }, { "analyserOut", "On" },
            { "slope", expected.slope }, { "mix", "100.0" }, { "dynamic", expected.dynamic },
            { "reflect", expected.reflect }, { "even", expected.even }, { "odd", expected.odd },
            { "analyserTilt", expected.analyserTilt }, { "phase", expected.phase },
            { "fixedLatency", "Off" }, { "width", "0.0" },
        };

        for (const auto& [attribute, value] : texts)
            EXPECT_EQ (values->getStringAttribute (attribute), value) << expected.name << " " << attribute;
    }
}
