#include "core/HostState.h"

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
        live.setChanged (i, true);
    }

    live.extraAttributes = manager.extraAttributes;
    manager.writePresetValues (live, element, false);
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

    if (manager.currentPreset != 0)
        manager.currentIndexChanged = true;

    manager.currentPreset = 0;
    manager.activeState = 0;
    manager.namesChanged = true;

    auto& restored = manager.records.front();
    manager.readPresetValues (restored, element);
    manager.applyPresetRecord (restored);

    manager.stateA = restored;
    manager.stateB = restored;
    manager.abLinked = true;
}
