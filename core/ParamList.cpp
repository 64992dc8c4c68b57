/*
 * Owns a fixed number of parameter slots and moves their display texts between the parameters and
 * an XML file in the data folder. Slots are filled through setParameter, then buildDefaultScales
 * runs once. loadXmlFile reads each child by parameter name, and for a missing file calls
 * saveXmlFile, which merges the values into the existing document through writeXml under the
 * configuration-file lock.
 */
#include "core/ParamList.h"
#include "core/ConfigFile.h"
#include "core/DataFolder.h"

ParamList::ParamList (int numSlots)
    : count (juce::jmax (0, numSlots))
{
    parameters.resize ((size_t) count);
}

ParamList::~ParamList()
{
    // last slot first, the reverse of the order in which the owner filled them
    while (! parameters.empty())
        parameters.pop_back();
}

bool ParamList::setParameter (int index, std::unique_ptr<Parameter> parameter)
{
    if (! juce::isPositiveAndBelow (index, count))
        return false;

    parameters[(size_t) index] = std::move (parameter);
    return true;
}

Parameter& ParamList::getParameter (int index) const
{
    // An empty slot answers like an index outside the list.
    if (juce::isPositiveAndBelow (index, count) && parameters[(size_t) index] != nullptr)
        return *parameters[(size_t) index];

    return Parameter::fallback;
}

void ParamList::buildDefaultScales()
{
    // Only parameters without steps get a default scale; stepped ones keep the scale they have.
    for (auto& parameter : parameters)
        if (parameter != nullptr && parameter->getNumSteps() == 0)
            parameter->buildDefaultScale();
}

void ParamList::writeXml (juce::XmlElement& root) const
{
    for (auto& parameter : parameters)
    {
        if (parameter == nullptr || (parameter->getFlags() & Parameter::NotStored) != 0)
            continue;

        auto* element = ConfigFile::findChild (root, parameter->getName());

        if (element == nullptr)
            element = root.createNewChildElement (parameter->getName());
        else
            element->deleteAllTextElements();

        element->addTextElement (parameter->getValueText());
    }
}

bool ParamList::saveXmlFile (const juce::String& fileName) const
{
    const juce::File folder (getDataFolder ({}));

    if (! folder.isDirectory())
        folder.createDirectory();

    // Checked again because the result of createDirectory is not looked at above.
    if (! folder.isDirectory())
        return false;

    const ConfigFile file (juce::File (getDataFolder (fileName)));
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return false;

    auto contents = file.read();

    switch (contents.status)
    {
        case ConfigFile::Status::read:
            break;

        case ConfigFile::Status::damaged:
            // what cannot be merged into is kept aside before it is replaced
            if (! file.keepDamagedCopy())
                return false;

            contents.root = std::make_unique<juce::XmlElement> (ConfigFile::rootName);
            break;

        case ConfigFile::Status::missing:
            contents.root = std::make_unique<juce::XmlElement> (ConfigFile::rootName);
            break;

        case ConfigFile::Status::notRegularFile:
        case ConfigFile::Status::unreadable:
            return false;
    }

    writeXml (*contents.root);
    return file.write (*contents.root);
}

void ParamList::loadXmlFile (const juce::String& fileName)
{
    const auto path = getDataFolder (fileName);

    if (path.isEmpty())
        return;

    const auto contents = ConfigFile (juce::File (path)).read();

    if (contents.status == ConfigFile::Status::missing)
    {
        // A missing file is created with the current values, so the next load finds one to read.
        saveXmlFile (fileName);
        return;
    }

    // A damaged, unreadable or non-regular file is left alone and every value stays as it is.
    if (contents.status != ConfigFile::Status::read || count == 0)
        return;

    for (auto& parameter : parameters)
        if (parameter != nullptr)
            if (auto* element = ConfigFile::findChild (*contents.root, parameter->getName()))
                parameter->setValueFromText (element->getAllSubText());
}
