/*
 * Gathers help titles and descriptions from two parsed XML trees and three JSON values, and
 * answers lookups by letting each later source that knows a key overwrite the entry. fromTexts
 * parses the four shipped sources once. Each loadUserFile call replaces the user's JSON: it first
 * clears it, then checks the file's kind, size, encoding and outline before JUCE's parser sees it,
 * returning a reason on failure. lookup consults all five sources on every call and truncates the
 * result.
 */
#include "overlays/HelpTexts.h"

#include "core/InputLimits.h"
#include "core/RegularFile.h"
#include "core/Utf8.h"
#include "overlays/JsonOutline.h"
#include "resources/EmbeddedResources.h"

#include <optional>

namespace
{
    juce::var parseShippedJson (const juce::String& text)
    {
        // The parse result is ignored, and an empty text leaves the var void, which lookUpJson
        // passes over.
        juce::var parsed;

        if (text.isNotEmpty())
            juce::JSON::parse (text, parsed);

        return parsed;
    }

    // Shared by the byte limit and the outline limits, so both read the same to the user.
    const juce::String tooLargeOrDeep ("The help file is too large or too deeply nested.");

    /** What JUCE's JSON parser is given of the user's file: it has no bounds of its own. */
    constexpr JsonOutline::Limits helpFileLimits { InputLimits::maxHelpFileDepth, InputLimits::maxHelpFileEntries,
                                                   InputLimits::maxHelpFileMembers, InputLimits::maxHelpFileNumberDigits,
                                                   InputLimits::maxHelpFileExponentDigits };

    /** Why the user's file was not read; empty when it was. */
    juce::String describeProblem (RegularFile::ReadStatus status)
    {
        switch (status)
        {
            case RegularFile::ReadStatus::notRegularFile:  return "The file is not a regular file.";
            case RegularFile::ReadStatus::tooBig:          return tooLargeOrDeep;
            case RegularFile::ReadStatus::unreadable:      return "The file cannot be read.";
            case RegularFile::ReadStatus::read:
            // loadUserFile never passes read here; missing falls through to the empty text that
            // means no problem.
            case RegularFile::ReadStatus::missing:         break;
        }

        return {};
    }

    juce::XmlElement* findChildIgnoringCase (const juce::XmlElement* root, const juce::String& key)
    {
        // Finds the first matching child in document order; a null root, from XML that did not
        // parse, finds nothing.
        if (root != nullptr)
            for (auto* child : root->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (key))
                    return child;

        return nullptr;
    }

    juce::String xmlTitle (const juce::XmlElement& entry)
    {
        // A missing title attribute gives a visible placeholder, not an empty title, so the tip
        // still shows.
        return entry.hasAttribute ("title") ? entry.getStringAttribute ("title") : juce::String ("Warning: Missing headline");
    }

    /** Replaces the entry when the source knows the key. An entry whose
        title or description is there but is no text is ignored. */
    void lookUpJson (const juce::var& source, const juce::String& key, HelpTexts::Entry& entry)
    {
        // A missing or non-object "help" property yields no DynamicObject and ends the lookup
        // here.
        const auto* help = source.getProperty ("help", {}).getDynamicObject();

        if (help == nullptr || ! help->hasProperty (key))
            return;

        const auto* texts = help->getProperty (key).getDynamicObject();

        if (texts == nullptr)
            return;

        // An absent field gives a visible error placeholder. A field that is present but not a
        // string gives nullopt, which leaves the entry untouched. Example: {"title": "Gain"} alone
        // yields the title Gain and the description Error: description.
        const auto textOr = [texts] (const juce::Identifier& name, const char* fallback) -> std::optional<juce::String>
        {
            if (! texts->hasProperty (name))
                return juce::String (fallback);

            const auto& value = texts->getProperty (name);
            return value.isString() ? std::optional<juce::String> (value.toString()) : std::nullopt;
        };

        const auto title = textOr ("title", "Error: title");
        const auto description = textOr ("description", "Error: description");

        if (title.has_value() && description.has_value())
            entry = { *title, *description };
    }
}

HelpTexts::HelpTexts() = default;
HelpTexts::HelpTexts (HelpTexts&&) noexcept = default;
HelpTexts& HelpTexts::operator= (HelpTexts&&) noexcept = default;
HelpTexts::~HelpTexts() = default;

HelpTexts HelpTexts::loadShipped()
{
    return fromTexts (getEmbeddedText ("help_xml"), getEmbeddedText ("defaultHelp_xml"),
                      getEmbeddedText ("help_json"), getEmbeddedText ("defaultHelp_json"));
}

HelpTexts HelpTexts::fromTexts (const juce::String& productXml, const juce::String& frameworkXml,
                                const juce::String& productJson, const juce::String& frameworkJson)
{
    HelpTexts texts;
    texts.productXml = juce::parseXML (productXml);
    texts.frameworkXml = juce::parseXML (frameworkXml);
    texts.productJson = parseShippedJson (productJson);
    texts.frameworkJson = parseShippedJson (frameworkJson);
    return texts;
}

juce::String HelpTexts::loadUserFile (const juce::File& file)
{
    // Cleared first so that every failure below leaves the user source contributing nothing, even
    // after an earlier call loaded a file.
    userJson = juce::var();

    // A missing file is no error.
    const auto contents = RegularFile::read (file, InputLimits::maxHelpFileBytes);

    if (contents.status != RegularFile::ReadStatus::read)
        return describeProblem (contents.status);

    // Checked on the raw bytes, before they are converted to a String.
    if (! Utf8::isValid (static_cast<const char*> (contents.bytes.getData()), contents.bytes.getSize()))
        return "The file is not UTF-8 text.";

    const auto text = contents.bytes.toString();

    // Runs before JSON::parse so that deep nesting, huge collections and long numbers never reach
    // it.
    switch (JsonOutline::check (text, helpFileLimits))
    {
        case JsonOutline::Verdict::beyondLimits:      return tooLargeOrDeep;
        case JsonOutline::Verdict::minusWithoutDigit: return "The file holds a minus sign without a number.";
        case JsonOutline::Verdict::withinLimits:      break;
    }

    juce::var parsed;
    const auto result = juce::JSON::parse (text, parsed);

    // The parser's own message becomes the reason, and userJson stays void.
    if (result.failed())
        return result.getErrorMessage();

    userJson = parsed;
    return {};
}

HelpTexts::Entry HelpTexts::lookup (const juce::String& key) const
{
    Entry entry;

    // An empty key gives an empty title, which means no tip.
    if (key.isEmpty())
        return entry;

    if (const auto* found = findChildIgnoringCase (productXml.get(), key))
    {
        const auto* first = found->getFirstChildElement();
        // The product XML takes all text under its first child element. The framework XML below
        // takes text only when that first child is itself a text node, and otherwise sets an empty
        // description.
        entry.description = first != nullptr ? first->getAllSubText() : juce::String();
        entry.title = xmlTitle (*found);
    }

    // A framework entry replaces a product entry for the same key in both fields, even when its
    // description is empty.
    if (const auto* found = findChildIgnoringCase (frameworkXml.get(), key))
    {
        const auto* first = found->getFirstChildElement();
        entry.description = first != nullptr && first->isTextElement() ? first->getText() : juce::String();
        entry.title = xmlTitle (*found);
    }

    // The JSON sources follow in this order, each one that knows the key overwriting both fields,
    // so the user's file has the last word.
    for (const auto* source : { &productJson, &frameworkJson, &userJson })
        lookUpJson (*source, key, entry);

    // Truncation comes after all sources, so no source can exceed the lengths.
    entry.title = entry.title.substring (0, InputLimits::maxHelpTitleLength);
    entry.description = entry.description.substring (0, InputLimits::maxHelpDescriptionLength);
    return entry;
}
