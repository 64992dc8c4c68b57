/*
 * Writes, reads and restores the plug-in's state element through a ParamStateController, holding
 * its mutex while the parameter manager is read or changed. writeStateXml copies every live value
 * into a temporary record. readStateBlock checks the header of a block and passes the text to
 * XmlText::parse. restoreStateXml resets the stored records, reads the element into the first
 * record and makes it the live, A and B state.
 */
#include "core/HostState.h"

#include "core/XmlText.h"

namespace
{
// The tag juce::AudioProcessor::copyXmlToBinary puts before the text.
constexpr juce::uint32 stateBlockMagic = 0x21324356;
// Four bytes of tag, then the text length as a little-endian 32-bit value.
constexpr int stateBlockHeaderBytes = 8;
} // namespace

juce::String HostState::getElementName()
{
    return juce::String (JucePlugin_Name).removeCharacters (" ");
}

void HostState::writeStateXml (ParamStateController& controller, juce::XmlElement& element)
{
    const juce::ScopedLock sl (controller.getMutex());
    auto& manager = controller.getParamManager();

    PresetRecord live (manager.getNumParameters());

    for (int i = 0; i < manager.getNumParameters(); ++i)
    {
        live.setValue (i, manager.getParameter (i).getValue());
        // Every value is marked changed, so the record stands for the full live state.
        live.setChanged (i, true);
    }

    live.extraAttributes = manager.extraAttributes;
    manager.writePresetValues (live, element, false);
}

std::unique_ptr<juce::XmlElement> HostState::readStateBlock (const void* data, int sizeInBytes)
{
    // A block no longer than its header holds no text, so it is rejected along with null data or a
    // wrong tag.
    if (data == nullptr || sizeInBytes <= stateBlockHeaderBytes
        || juce::ByteOrder::littleEndianInt (data) != stateBlockMagic)
        return {};

    const auto textBytes = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    // The stated length is clamped to the bytes present: a header claiming 1000 bytes in a
    // 108-byte block reads 100, and a length that reads as negative gives 0.
    auto length = (size_t) juce::jlimit (0, sizeInBytes - stateBlockHeaderBytes, textBytes);
    const auto* text = static_cast<const char*> (data) + stateBlockHeaderBytes;

    // The writer ends the text with a NUL, which the length may count.
    while (length > 0 && text[length - 1] == 0)
        --length;

    return XmlText::parse (text, length).element;
}

bool HostState::isStateElement (const juce::XmlElement& element)
{
    return element.getTagName().equalsIgnoreCase (getElementName());
}

void HostState::restoreStateXml (ParamStateController& controller, const juce::XmlElement& element)
{
    const juce::ScopedLock sl (controller.getMutex());
    auto& manager = controller.getParamManager();

    manager.returnRecordsToStoredForm (controller.confFileName);

    // Leaving another preset counts as a change of the current index; staying on preset 0 does
    // not.
    if (manager.currentPreset != 0)
        manager.currentIndexChanged = true;

    manager.currentPreset = 0;
    manager.activeState = 0;
    manager.namesChanged = true;

    // The element's values go into the first record, which serves as preset 0, made current above.
    auto& restored = manager.records.front();
    manager.readPresetValues (restored, element);
    manager.applyPresetRecord (restored);

    manager.stateA = restored;
    manager.stateB = restored;
    manager.abLinked = true;
}
