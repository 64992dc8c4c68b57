#include "overlays/HelpTexts.h"

#include "core/InputLimits.h"
#include "resources/EmbeddedResources.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    juce::String resourceText (const char* name)
    {
        int size = 0;
        const auto* data = getEmbeddedResource (name, size);
        return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
    }

    juce::var parseShippedJson (const juce::String& text)
    {
        juce::var parsed;

        if (text.isNotEmpty())
            juce::JSON::parse (text, parsed);

        return parsed;
    }

    /** Reads a file that is outside input: only a regular file of at most
        maxBytes, opened without blocking (a FIFO would wait for a writer).
        Returns an empty text on success, else why it was not read. */
    juce::String readRegularFileWithoutBlocking (const juce::File& file, juce::int64 maxBytes, juce::MemoryBlock& content)
    {
        const auto descriptor = ::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

        if (descriptor < 0)
            return "The file cannot be opened.";

        struct stat info {};
        juce::String problem;

        if (::fstat (descriptor, &info) != 0 || ! S_ISREG (info.st_mode))
            problem = "The file is not a regular file.";
        else if (info.st_size > maxBytes)
            problem = "The file is larger than " + juce::String (maxBytes / 1024) + " KB.";

        // Read one byte more than allowed: a file that grew meanwhile is refused too.
        while (problem.isEmpty())
        {
            char buffer[4096];
            const auto got = ::read (descriptor, buffer, sizeof (buffer));

            if (got < 0)
                problem = "The file cannot be read.";
            else if (got == 0)
                break;
            else if ((juce::int64) content.getSize() + got > maxBytes)
                problem = "The file is larger than " + juce::String (maxBytes / 1024) + " KB.";
            else
                content.append (buffer, (size_t) got);
        }

        ::close (descriptor);
        return problem;
    }

    juce::XmlElement* findChildIgnoringCase (const juce::XmlElement* root, const juce::String& key)
    {
        if (root != nullptr)
            for (auto* child : root->getChildIterator())
                if (child->getTagName().equalsIgnoreCase (key))
                    return child;

        return nullptr;
    }

    juce::String xmlTitle (const juce::XmlElement& entry)
    {
        return entry.hasAttribute ("title") ? entry.getStringAttribute ("title") : juce::String ("Warning: Missing headline");
    }

    /** Replaces the entry when the source knows the key. */
    void lookUpJson (const juce::var& source, const juce::String& key, HelpTexts::Entry& entry)
    {
        const auto* help = source.getProperty ("help", {}).getDynamicObject();

        if (help == nullptr || ! help->hasProperty (key))
            return;

        const auto* texts = help->getProperty (key).getDynamicObject();

        if (texts == nullptr)
            return;

        entry.title = texts->hasProperty ("title") ? texts->getProperty ("title").toString() : juce::String ("Error: title");
        entry.description = texts->hasProperty ("description") ? texts->getProperty ("description").toString()
                                                               : juce::String ("Error: description");
    }
}

HelpTexts::HelpTexts() = default;
HelpTexts::HelpTexts (HelpTexts&&) noexcept = default;
HelpTexts& HelpTexts::operator= (HelpTexts&&) noexcept = default;
HelpTexts::~HelpTexts() = default;

HelpTexts HelpTexts::loadShipped()
{
    return fromTexts (resourceText ("help_xml"), resourceText ("defaultHelp_xml"),
                      resourceText ("help_json"), resourceText ("defaultHelp_json"));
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
    userJson = juce::var();

    if (! file.exists())
        return {};

    juce::MemoryBlock content;
    const auto problem = readRegularFileWithoutBlocking (file, InputLimits::maxHelpFileBytes, content);

    if (problem.isNotEmpty())
        return problem;

    juce::var parsed;
    const auto result = juce::JSON::parse (content.toString(), parsed);

    if (result.failed())
        return result.getErrorMessage();

    userJson = parsed;
    return {};
}

HelpTexts::Entry HelpTexts::lookup (const juce::String& key) const
{
    Entry entry;

    if (key.isEmpty())
        return entry;

    if (const auto* found = findChildIgnoringCase (productXml.get(), key))
    {
        const auto* first = found->getFirstChildElement();
        entry.description = first != nullptr ? first->getAllSubText() : juce::String();
        entry.title = xmlTitle (*found);
    }

    if (const auto* found = findChildIgnoringCase (frameworkXml.get(), key))
    {
        const auto* first = found->getFirstChildElement();
        entry.description = first != nullptr && first->isTextElement() ? first->getText() : juce::String();
        entry.title = xmlTitle (*found);
    }

    for (const auto* source : { &productJson, &frameworkJson, &userJson })
        lookUpJson (*source, key, entry);

    return entry;
}
