// The product editor's size, UI scale, mouse handling and resize zones.
#include "product_editor/BvrSilvaranAudioProcessorEditor.h"

#include "core/SettingsStore.h"
#include "editor/UIScale.h"
#include "plot/MagnitudePlot.h"
#include "product_editor/ProductSettings.h"

namespace
{
    /** The editor's own attributes of its last size. */
    const juce::Identifier widthAttribute ("width"), heightAttribute ("height");

    /** Rows above the control area, where the crosshair shows. */
    constexpr int crosshairFreeRows = 160;
}

//==============================================================================
EditorSize BvrSilvaranAudioProcessorEditor::getDefaultEditorSize()
{
    double width = 0, height = 0;
    // Fills width and height from the product settings; defaultSize then treats a value of 100 or
    // less as absent and takes the factory size instead.
    ProductSettings::readDefaultSize (*controller, width, height);
    return getSizeRules().defaultSize (width, height);
}

void BvrSilvaranAudioProcessorEditor::setEditorSize (int width, int height)
{
    // In full screen any requested size is ignored and nothing is remembered.
    if (isFullScreen())
        return;

    // Raised to the scale's minimum and capped at 8192 pixels per side.
    const auto size = getSizeRules().limit ({ width, height });

    // An unchanged size returns early, so neither setBounds nor the stored attributes are touched.
    if (size == getCurrentSize())
        return;

    // The first sizing is not the user's choice: it is not remembered.
    const bool remember = getWidth() >= 1 && getHeight() >= 1;
    // Keeps the current position and changes only the size.
    setBounds (getX(), getY(), size.width, size.height);

    if (remember)
    {
        auto& properties = productProcessor.getEditorProperties();
        properties.setAttribute (widthAttribute, size.width);
        properties.setAttribute (heightAttribute, size.height);
    }
}

void BvrSilvaranAudioProcessorEditor::setUIScale (float scale)
{
    // The rules of the old scale are needed to carry a stored size over to the new one.
    const EditorSizeRules previous (uiScale), rules (scale);

    // A scale other than 1.25 or 1.5 falls back to 1.0 here.
    uiScale = rules.getScale();
    toolbarHeight = rules.getToolbarHeight();
    propagateScale();

    auto size = getDefaultEditorSize();
    const auto& properties = productProcessor.getEditorProperties();

    if (properties.hasAttribute (widthAttribute) && properties.hasAttribute (heightAttribute))
    {
        // Kept in pixels of the scale it was made at: taken along to the new one.
        const EditorSize last { properties.getIntAttribute (widthAttribute), properties.getIntAttribute (heightAttribute) };
        // For example 734 x 429 stored at 1.0 and a new scale of 1.5 give 1101 x 643: 400 rows
        // below the toolbar become 600, plus a 43-pixel toolbar.
        size = previous.getScale() == rules.getScale() ? last : previous.rescaledTo (rules, last);
    }
    else
    {
        // When only one attribute is stored, that dimension replaces the default's and the other
        // keeps the default.
        if (properties.hasAttribute (widthAttribute))
            size.width = properties.getIntAttribute (widthAttribute);

        if (properties.hasAttribute (heightAttribute))
            size.height = properties.getIntAttribute (heightAttribute);
    }

    // setEditorSize may return early when the size is unchanged, so resized() is called explicitly
    // to lay out at the new scale.
    setEditorSize (size.width, size.height);
    resized();

    SettingsStore::set (*controller, "ui_scale", "scale", UIScale::toSettingText (uiScale));
    applyScaleToOverlays();
}

void BvrSilvaranAudioProcessorEditor::propagateScale()
{
    BrisvaneLabsEditor::propagateScale();
    productSkin.scale = uiScale;
    display.setScale (uiScale);
}

void BvrSilvaranAudioProcessorEditor::resetSizeToDefault()
{
    // Resetting the scale first can restore a remembered size; the default applied afterwards
    // overwrites it and becomes the remembered size.
    setUIScale (1.0f);
    const auto size = getDefaultEditorSize();
    setEditorSize (size.width, size.height);
}

//==============================================================================
int BvrSilvaranAudioProcessorEditor::crosshairRows() const
{
    // The editor's height minus the scaled 160 design rows, never below 0; the crosshair follows
    // the mouse only within these top rows.
    return juce::jmax (0, getHeight() - ProductControlLayout::scaled (crosshairFreeRows, uiScale));
}

void BvrSilvaranAudioProcessorEditor::repaintPlot()
{
    display.getPlot().repaint();
}

void BvrSilvaranAudioProcessorEditor::updateResizeCursor (juce::Point<int> position)
{
    if (isFullScreen())
        setMouseCursor ({});
    else if (layout.cornerZone.contains (position))
        setMouseCursor (juce::MouseCursor::BottomRightCornerResizeCursor);
    else if (layout.rightEdgeZone.contains (position))
        setMouseCursor (juce::MouseCursor::RightEdgeResizeCursor);
    else if (layout.bottomEdgeZone.contains (position))
        setMouseCursor (juce::MouseCursor::BottomEdgeResizeCursor);
    else
        setMouseCursor ({});
}

void BvrSilvaranAudioProcessorEditor::mouseMove (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    // The tracked area is the full width from the editor's top down to crosshairRows().
    if (juce::Rectangle<int> (getWidth(), crosshairRows()).contains (position))
    {
        display.getPlot().setMousePosition (display.getPlot().getLocalPoint (this, position));
        repaintPlot();
    }

    updateResizeCursor (position);
}

void BvrSilvaranAudioProcessorEditor::mouseEnter (const juce::MouseEvent&)
{
    repaintPlot();
}

void BvrSilvaranAudioProcessorEditor::mouseExit (const juce::MouseEvent&)
{
    repaintPlot();
}

void BvrSilvaranAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    // The press point is the origin of the first drag step.
    pressPosition = position;

    const bool inCorner = layout.cornerZone.contains (position);
    const bool onBottomEdge = layout.bottomEdgeZone.contains (position);
    const bool onRightEdge = layout.rightEdgeZone.contains (position);
    const bool rightButton = e.mods.isRightButtonDown();

    // A right-button press never starts a resize; with no zone hit the mode falls back to corner
    // but is only read while resizing.
    resizing = (inCorner || onBottomEdge || onRightEdge) && ! isFullScreen() && ! rightButton;
    resizeMode = inCorner ? ResizeMode::corner
               : onBottomEdge ? ResizeMode::bottomEdge
               : onRightEdge ? ResizeMode::rightEdge
               : ResizeMode::corner;

    // A Ctrl-click opens the same menu as a right click.
    if (isEnabled() && (rightButton || e.mods.isCtrlDown()))
        showContextMenu (e, {});

    auto& plot = display.getPlot();
    const juce::Rectangle<int> crosshairArea (display.getX(), display.getY(), display.getWidth(), crosshairRows());
    // The crosshair turns on only for a plain left press inside the top rows that doesn't start a
    // resize.
    plot.setCrosshairEnabled (crosshairArea.contains (position) && e.mods.isLeftButtonDown() && ! rightButton
                              && ! e.mods.isMiddleButtonDown() && ! resizing);
    plot.setMousePosition (plot.getLocalPoint (this, position));
    repaintPlot();

    const bool freezeNever = ProductSettings::isOn (*controller, ProductSettings::freezeOnPress);
    // Unless the freezeOnPress setting is on, a left press freezes the analyser until mouseUp.
    analyserFrozen = ! freezeNever && ! rightButton;
}

void BvrSilvaranAudioProcessorEditor::mouseDrag (const juce::MouseEvent& e)
{
    const auto position = e.getPosition();
    const auto delta = position - pressPosition;

    if (resizing)
    {
        switch (resizeMode)
        {
            case ResizeMode::corner:     setEditorSize (getWidth() + delta.x, getHeight() + delta.y); break;
            case ResizeMode::rightEdge:  setEditorSize (getWidth() + delta.x, getHeight()); break;
            case ResizeMode::bottomEdge: setEditorSize (getWidth(), getHeight() + delta.y); break;
        }

        // Moving the origin to the latest position makes each step add only the movement since the
        // previous event, as the size has already absorbed the earlier steps.
        pressPosition = position;
        return;
    }

    auto& plot = display.getPlot();

    if (plot.isCrosshairEnabled() && ! e.mods.isRightButtonDown() && ! e.mods.isMiddleButtonDown())
    {
        plot.setMousePosition (plot.getLocalPoint (this, position));
        repaintPlot();
    }

    // A drag that isn't a resize clears any resize cursor.
    setMouseCursor ({});
}

void BvrSilvaranAudioProcessorEditor::mouseUp (const juce::MouseEvent&)
{
    // Every press state ends on release: crosshair, resize and analyser freeze.
    display.getPlot().setCrosshairEnabled (false);
    resizing = false;
    analyserFrozen = false;
    repaintPlot();
    setMouseCursor ({});
}
