#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    Keys belong to the host. JUCE takes the X keyboard focus into the
    editor's window at every click, so the keys the editor does not use would
    end there; they are passed on to the host's window the editor is embedded
    in (the window the host gave it), as the press and release of the same
    key, where the host's shortcuts see them (Space for the transport).

    An editor that is a window of its own (a top-level the window manager
    looks after, or full screen) has no host window: nothing is passed on.
    The requests about the host's window, which may be gone, run inside an
    X error trap. Message thread.
*/
namespace HostKeys
{
    /** Whether the key was passed on. */
    bool passOn (juce::Component& editor, const juce::KeyPress& key);

    /** The X key symbol JUCE made the key press from; 0 when there is none. */
    unsigned long keySymbolOf (const juce::KeyPress& key);

    /** Passes on what a window of the editor's own (a dialog) does not use,
        to the host's window of the editor, as the editor passes on its own. */
    class PassOnFor : public juce::KeyListener
    {
    public:
        explicit PassOnFor (juce::Component& editorToUse) : editor (editorToUse) {}

        bool keyPressed (const juce::KeyPress& key, juce::Component*) override  { return passOn (editor, key); }

    private:
        juce::Component& editor;
    };
}
