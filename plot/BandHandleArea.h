#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/**
    The handles a plot can show over its curve, one per band of a product
    with bands, with the listeners that act on them. The plot reads only how
    many there are. This product has no bands: its area stays empty, and
    nothing calls its listeners.

    Message thread only.
*/
class BandHandleArea
{
public:
    struct Listener
    {
        virtual ~Listener() = default;

        /** A handle was moved to a new place. */
        virtual void bandHandleMoved (BandHandleArea*, int handleIndex) = 0;

        /** The mouse wheel turned over a handle: amount as JUCE reports it. */
        virtual void bandHandleWheelMoved (BandHandleArea*, float amount) = 0;
    };

    struct Handle
    {
        juce::String label;
    };

    void addListener (Listener* listener)          { listeners.add (listener); }
    void removeListener (Listener* listener)       { listeners.remove (listener); }
    int getNumListeners() const noexcept           { return listeners.size(); }

    int getNumHandles() const noexcept             { return (int) handles.size(); }

    void setScale (float newScale) noexcept        { scale = newScale; }
    float getScale() const noexcept                { return scale; }

private:
    juce::ListenerList<Listener> listeners;
    std::vector<Handle> handles;
    float scale = 1.0f;
};
