/*
 * Finds the VST3 edit controller among the processor's listeners and keeps it in two atomics. It
 * uses the controller to copy parameter values into it, and through a notifier set by the VST3
 * entry to ask the host to read them again. listenerAdded records a listener that casts to
 * IEditController, and listenerRemoved clears it only for that same listener. pushValues and
 * askHostToReadValues each load the controller once and do nothing when it is null.
 */
#include "core/EditControllerLink.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wunused-parameter", "-Wextra-semi", "-Wnon-virtual-dtor")
#include <pluginterfaces/vst/ivsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    // Shared by every link in the process; null until setValuesChangedNotifier is called, which
    // leaves askHostToReadValues doing nothing.
    std::atomic<EditControllerLink::ValuesChangedNotifier> valuesChangedNotifier { nullptr };
}

void EditControllerLink::setValuesChangedNotifier (ValuesChangedNotifier notifier)
{
    valuesChangedNotifier = notifier;
}

void EditControllerLink::askHostToReadValues() const
{
    auto* editController = controller.load();
    const auto notify = valuesChangedNotifier.load();

    if (editController != nullptr && notify != nullptr)
        notify (*editController);
}

void EditControllerLink::listenerAdded (juce::AudioProcessorListener* listener)
{
    if (auto* found = dynamic_cast<Steinberg::Vst::IEditController*> (listener))
    {
        controller = found;
        controllerListener = listener;
    }
}

void EditControllerLink::listenerRemoved (juce::AudioProcessorListener* listener)
{
    // Removing any other listener, or null, keeps the found controller.
    if (listener != nullptr && controllerListener.load() == listener)
    {
        controller = nullptr;
        controllerListener = nullptr;
    }
}

void EditControllerLink::pushValues (const juce::Array<juce::AudioProcessorParameter*>& parameters) const
{
    auto* editController = controller.load();

    if (editController == nullptr)
        return;

    int next = 0;

    // Pairs controller entries with parameters in order, skipping entries whose info cannot be
    // read and the program-change entry, and stops when either list runs out.
    for (Steinberg::int32 i = 0; i < editController->getParameterCount() && next < parameters.size(); ++i)
    {
        Steinberg::Vst::ParameterInfo info {};

        if (editController->getParameterInfo (i, info) != Steinberg::kResultOk
            || (info.flags & Steinberg::Vst::ParameterInfo::kIsProgramChange) != 0)
            continue;

        auto* parameter = parameters.getUnchecked (next++);
        const juce::String title (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title)));

        // The title is read as UTF-16 and compared with the name cut to 128 characters; a mismatch
        // means the lists no longer line up, so every later entry keeps its value.
        if (title != parameter->getName (128))
            return;

        editController->setParamNormalized (info.id, parameter->getValue());
    }
}
