// Pasted state texts that another program could put on the clipboard: each
// is refused with its reason, and the instance and its history stay as they were.
#include "tests/core/PresetTestSupport.h"

#include "core/InputLimits.h"
#include "editor/StateText.h"

using namespace TestProduct;

namespace
{
    struct HostileStateTextTest : ControllerFixture
    {
        void SetUp() override
        {
            ControllerFixture::SetUp();
            parameter (freq).setValue (true, 300.0);
            before = StateText::write (*controller);
            steps = history().getNumUndoable();
        }

        /** Applies the text and checks that it was refused with the reason and changed nothing. */
        void expectRefused (const juce::String& text, const juce::String& reason, const juce::String& label)
        {
            EXPECT_TRUE (StateText::apply (*controller, text).contains (reason)) << label;
            EXPECT_EQ (StateText::write (*controller), before) << label;
            EXPECT_EQ (history().getNumUndoable(), steps) << label;
        }

        juce::String before;
        int steps = 0;
    };

    /** A juce::String holding the bytes as they are: String::fromUTF8 copies them
        unchecked, as the clipboard's text arrives. */
    juce::String rawBytes (const char* bytes)
    {
        return juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
    }
}

TEST_F (HostileStateTextTest, EveryCutShortStateIsRefused)
{
    const juce::String complete ("<BVRVantelle freq=\"250.0\" mix=\"40.0\" bypass=\"Off\" width=\"120\"/>");

    for (int length = 1; length < complete.length(); ++length)
    {
        const auto prefix = complete.substring (0, length);

        if (prefix.trim().isNotEmpty())
            expectRefused (prefix, "not one complete, well-formed XML element", prefix);
    }

    EXPECT_EQ (StateText::apply (*controller, complete + "\r\n"), "");
    EXPECT_EQ (parameter (freq).getValue(), 250.0);
}

TEST_F (HostileStateTextTest, BrokenUtf8IsRefusedBeforeAnythingReadsIt)
{
    const char* const cases[] = {
        "<BVRVantelle mix=\"40\" p=\"\xE2",            // a sequence cut short at the end
        "<BVRVantelle mix=\"40\" p=\"\xE2\"/>",        // ... inside a complete element
        "<BVRVantelle mix=\"40\" p=\"\x80\"/>",        // a lone continuation byte
        "<BVRVantelle mix=\"40\" p=\"\xC0\xAF\"/>",    // an overlong form of '/'
        "<BVRVantelle mix=\"40\" p=\"\xED\xA0\x80\"/>", // a surrogate
        "<BVRVantelle mix=\"40\" p=\"\xF4\x90\x80\x80\"/>", // beyond U+10FFFF
        "<BVRVantelle mix=\"40\" p=\"\xF0\x9F\x98",     // four bytes cut short
        "\xFF<BVRVantelle mix=\"40\"/>",
    };

    for (const auto* text : cases)
        expectRefused (rawBytes (text), "not valid UTF-8", juce::String::toHexString (text, (int) std::strlen (text)));
}

TEST_F (HostileStateTextTest, DeepNestingIsRefusedWithoutDeepRecursion)
{
    // Within the size limit: thousands of levels, which a recursive parser
    // would need megabytes of stack for.
    const int levels = 9000;
    const auto text = "<BVRVantelle mix=\"40.0\">" + juce::String::repeatedString ("<a>", levels)
                    + juce::String::repeatedString ("</a>", levels) + "</BVRVantelle>";
    ASSERT_LT (text.getNumBytesAsUTF8(), (size_t) InputLimits::maxStateTextBytes);

    // On a thread with a small stack, as a host's message thread may have.
    struct SmallStack : juce::Thread
    {
        SmallStack (HostileStateTextTest& t, const juce::String& s) : juce::Thread ("small stack", 256 * 1024), test (t), text (s) {}
        void run() override { test.expectRefused (text, "nested more deeply", "deep"); }

        HostileStateTextTest& test;
        const juce::String text;
    } thread (*this, text);

    ASSERT_TRUE (thread.startThread());
    EXPECT_TRUE (thread.waitForThreadToExit (60000));
}

TEST_F (HostileStateTextTest, DocumentTypesAndSecondElementsAreRefused)
{
    const char* const cases[] = {
        "<!DOCTYPE BVRVantelle SYSTEM \"/dev/zero\"><BVRVantelle mix=\"40.0\"/>",
        "<!DOCTYPE BVRVantelle [<!ENTITY a \"40.0\">]><BVRVantelle mix=\"&a;\"/>",
        "<BVRVantelle mix=\"40.0\"/><BVRVantelle mix=\"50.0\"/>",
        "<BVRVantelle mix=\"40.0\"/>trailing text",
        "<BVRVantelle mix=\"40.0\"><a></b></BVRVantelle>",
    };

    for (const auto* text : cases)
        expectRefused (text, "not one complete, well-formed XML element", text);
}
