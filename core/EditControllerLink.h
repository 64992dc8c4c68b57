#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Steinberg::Vst { class IEditController; }

/**
    The VST3 edit controller that JUCE's wrapper attaches to a processor as
    one of its listeners, found among the listeners as they are added.

    The controller keeps its own copy of every parameter value, which the
    host reads back when it is told that values changed. When the core sets
    many values at once (a program change, a state restore) those copies are
    brought up to date directly: that is no edit, so a host writing
    automation records nothing.

    pushValues runs on the thread of the host's program or state call, the
    one the host uses for the controller. Outside JUCE's VST3 wrapper nothing
    is found and pushValues does nothing.
*/
class EditControllerLink
{
public:
    /** Call with every listener added to or removed from the processor. */
    void listenerAdded (juce::AudioProcessorListener* listener);
    void listenerRemoved (juce::AudioProcessorListener* listener);

    /** Sets the controller's copies to the parameters' current values. The
        controller lists the processor's parameters first and in the same
        order; a parameter whose name does not match its entry ends the walk. */
    void pushValues (const juce::Array<juce::AudioProcessorParameter*>& parameters) const;

    /** Tells the host, through the controller, that every value changed, so
        it reads them again. Message thread, never from inside a call of the
        host. Does nothing without a controller or without the VST3 entry's
        notifier. */
    void askHostToReadValues() const;

    /** Reaches the host's component handler of a controller; set once by the
        VST3 entry, which alone knows the controller's class. */
    using ValuesChangedNotifier = void (*) (Steinberg::Vst::IEditController&);
    static void setValuesChangedNotifier (ValuesChangedNotifier notifier);

private:
    std::atomic<juce::AudioProcessorListener*> controllerListener { nullptr };
    std::atomic<Steinberg::Vst::IEditController*> controller { nullptr };
};
