#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/**
    Where the help tips' titles and descriptions come from: five sources
    consulted in order, the last one that knows a key giving both title and
    description: the product's XML, the framework's XML, the product's JSON,
    the framework's JSON (all four compiled in) and the user's own JSON file.

    XML: a "helpResources" root whose children are named by the key (letter
    case ignored), with a "title" attribute and the description as text.
    JSON: {"help": {key: {"title": ..., "description": ...}}}, keys matched
    exactly; an entry whose title or description is there but is not text
    is ignored. Titles and descriptions are shortened to the lengths of
    InputLimits.

    Message thread; nothing here locks.
*/
class HelpTexts
{
public:
    struct Entry
    {
        juce::String title, description;
    };

    /** The four compiled-in sources. */
    static HelpTexts loadShipped();

    /** Four sources given as texts; a JSON text that does not parse gives
        what the parser made of it. */
    static HelpTexts fromTexts (const juce::String& productXml, const juce::String& frameworkXml,
                                const juce::String& productJson, const juce::String& frameworkJson);

    HelpTexts();
    HelpTexts (HelpTexts&&) noexcept;
    HelpTexts& operator= (HelpTexts&&) noexcept;
    ~HelpTexts();

    /** Reads the user's help file when it exists. A file that is not a
        regular file (a FIFO is not waited for), is larger than
        InputLimits::maxHelpFileBytes, cannot be read, is not UTF-8, passes
        the help file's other limits of InputLimits (nesting, entries of one
        object or array, members in all, digits of a number: checked before
        the parser sees it) or does not parse as JSON contributes nothing, and the returned
        text says why; otherwise it is empty. */
    juce::String loadUserFile (const juce::File& file);

    /** The title and description of a key; an empty title means no tip. */
    Entry lookup (const juce::String& key) const;

private:
    std::unique_ptr<juce::XmlElement> productXml, frameworkXml;
    juce::var productJson, frameworkJson, userJson;
};
