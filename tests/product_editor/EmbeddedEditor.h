#pragma once

#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "tests/support/ComponentTestSupport.h"
#include "tests/support/NativeHostWindow.h"

/** A product editor (or a test's kind of it) at a UI scale, embedded in a
    host's window placed at x on the screen and large enough to show it whole. */
template <typename Editor = BvrSilvaranAudioProcessorEditor>
struct EmbeddedEditorOf
{
    explicit EmbeddedEditorOf (int x, float scale = 1.0f)
        : host (x, 60, juce::jmax (900, (int) (760 * scale)), juce::jmax (700, (int) (570 * scale)))
    {
        SettingsStore::set (processor.getController(), "ui_scale", "scale", juce::String (scale, 2));
        ComponentTestSupport::pumpUntil ([this] { return host.isViewable(); });
        editor = std::make_unique<Editor> (processor);
        editor->addToDesktop (0, (void*) host.window);
        editor->setVisible (true);

        // The curtain over the first ticks goes at the fourth.
        const auto withCurtain = editor->getNumChildComponents();
        ComponentTestSupport::pumpUntil ([this, withCurtain] { return editor->getNumChildComponents() < withCurtain; });
    }

    ~EmbeddedEditorOf()
    {
        // Out of the host's window before the window goes, as a host does it.
        editor.reset();
    }

    /** Where a point of a component (of the editor, or of a window of its
        own) is on the screen, as the X server has it: JUCE gives every
        embedded editor the place of the host window it looked at last. */
    juce::Point<int> onScreen (juce::Component& component, juce::Point<int> inComponent)
    {
        int rootX = 0, rootY = 0;
        Window child = 0;
        XTranslateCoordinates (host.display, (Window) component.getPeer()->getNativeHandle(), DefaultRootWindow (host.display),
                               0, 0, &rootX, &rootY, &child);
        auto& top = *component.getPeer()->getComponent().getTopLevelComponent();
        return juce::Point<int> (rootX, rootY) + top.getLocalPoint (&component, inComponent);
    }

    /** A point on a dial's knob, above its value text. */
    juce::Point<int> onKnob (juce::Slider& dial)
    {
        return onScreen (dial, { dial.getWidth() / 2, dial.getHeight() / 4 });
    }

    juce::Point<int> onPlot()
    {
        return onScreen (editor->getDisplay(), editor->getDisplay().getLocalBounds().getCentre());
    }

    float value (int index)
    {
        return processor.getParamManager().getParameter (index).getValueNormalised();
    }

    NativeHostWindow host;
    BvrSilvaranAudioProcessor processor;
    std::unique_ptr<Editor> editor;
};

using EmbeddedEditor = EmbeddedEditorOf<>;
