/*
 * Draws the help bubble in its own window and keeps its geometry. setDescription lays the text out
 * at a width bounded by maxWidth and the screen. computeBounds hands the target, placement, text
 * size and display areas to HelpBubbleGeometry. updateWindowBounds turns the bubble into a
 * screen-placed window with an arrow side facing the target. outline builds the bubble path from
 * the window size, arrow side and arrowShift, and paint fills it with shadow copies, then white,
 * then draws the bold title.
 */
#include "overlays/DynamicHelpTip.h"

#include "editor/FontMakers.h"
#include "editor/NativeWindowState.h"

#include <array>
#include <limits>

namespace
{
    using HelpBubbleGeometry::roundHalfUp;

    /** The bubble's shadow: three darker copies one pixel up, left and right,
        then three lighter ones below, at scale 1. */
    struct ShadowCopy { juce::uint32 argb; float dx, dy; };

    // Offsets round against the scale: at scale 1, near is −1, far is 1 and farther is 2; at scale
    // 2 they are −2, 2 and 4.
    std::array<ShadowCopy, 6> shadowCopies (float s)
    {
        const auto near = std::floor (0.5f - s), far = std::floor (s + 0.5f), farther = std::floor (2.0f * s + 0.5f);
        return { { { 0x30000000u, 0.0f, near }, { 0x30000000u, near, 0.0f }, { 0x30000000u, far, 0.0f },
                   { 0x15000000u, 0.0f, far }, { 0x15000000u, far, far }, { 0x15000000u, farther, farther } } };
    }

    // One user area per display, the screen less its task bars, for the geometry to place the
    // bubble against.
    juce::Array<juce::Rectangle<int>> displayUserAreas()
    {
        juce::Array<juce::Rectangle<int>> areas;

        for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
            areas.add (display.userArea);

        return areas;
    }
}

DynamicHelpTip::DynamicHelpTip (juce::Component& ownerComponent) : owner (ownerComponent)
{
    setOpaque (false);
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);

    // Multi-line with word wrap, read-only, and without caret or scrollbars: the editor only
    // displays text.
    descriptionEditor.setMultiLine (true, true);
    descriptionEditor.setReadOnly (true);
    descriptionEditor.setCaretVisible (false);
    descriptionEditor.setScrollbarsShown (false);
    descriptionEditor.setWantsKeyboardFocus (false);
    descriptionEditor.setInterceptsMouseClicks (false, false);
    descriptionEditor.setLookAndFeel (&bubbleSkin);
    addAndMakeVisible (descriptionEditor);
}

DynamicHelpTip::~DynamicHelpTip()
{
    descriptionEditor.setLookAndFeel (nullptr);
}

juce::Rectangle<int> DynamicHelpTip::computeBounds()
{
    HelpBubbleGeometry::Input in;
    in.target = target;
    in.placement = placement;
    in.descriptionWidth = descriptionEditor.getWidth();
    in.descriptionHeight = descriptionEditor.getHeight();
    in.maxWidth = maxWidth;
    in.scale = scale;

    auto* top = owner.getTopLevelComponent();
    // The top-level window's bounds expressed in the owner's coordinates, i.e. the area the editor
    // covers.
    in.editorArea = owner.getLocalArea (top, top->getLocalBounds());
    in.overlayOnScreen = ownerOnScreen();
    in.userAreas = displayUserAreas();

    const auto result = HelpBubbleGeometry::compute (in);

    // Indents are zeroed so the text starts exactly at the position the geometry gave.
    descriptionEditor.setIndents (0, 0);
    descriptionEditor.setTopLeftPosition (result.descriptionPosition);
    arrowShift = result.arrowShift;
    return result.bubble;
}

void DynamicHelpTip::updateWindowBounds()
{
    const auto margin = HelpBubbleGeometry::windowMargin (scale);
    // The window is the bubble grown by a margin on every side; the next line clamps it so no size
    // goes negative.
    auto window = computeBounds().expanded (margin);
    window.setSize (juce::jmax (0, window.getWidth()), juce::jmax (0, window.getHeight()));

    const auto ownerPosition = ownerOnScreen();
    // The bounds are in the owner's coordinates; adding the owner's screen position gives screen
    // coordinates for the desktop window.
    setBounds (window + ownerPosition);
    // The arrow side is chosen from the window's and the target's screen bounds, both in screen
    // coordinates.
    arrowSide = HelpBubbleGeometry::arrowSide (getScreenBounds(), target + ownerPosition);

    // A new size, arrow side or scale while on the screen.
    if (isVisible())
        shape.follow (outline());
}

juce::Point<int> DynamicHelpTip::ownerOnScreen() const
{
    return NativeWindowState::getScreenPosition (owner);
}

juce::Rectangle<int> DynamicHelpTip::targetScreenArea() const
{
    // The user area of the display that holds the target's centre.
    return HelpBubbleGeometry::homeArea (displayUserAreas(), (target + ownerOnScreen()).getCentre());
}

void DynamicHelpTip::setDescription (const juce::String& text)
{
    descriptionEditor.setText (breakLongWords (text), true);

    auto largest = HelpBubbleGeometry::largestDescription (targetScreenArea(), scale);

    // An empty largest area leaves the text size unbounded.
    if (largest.isEmpty())
        largest.setSize (std::numeric_limits<int>::max(), std::numeric_limits<int>::max());

    // Laid out at the bubble's width first, then as tall as its text.
    const auto width = juce::jmin ((int) (((float) maxWidth - 18.0f + 0.5f) * scale), largest.getWidth());
    // A provisional height of 200.5 × scale makes the editor lay out at this width; then it
    // shrinks to the text height plus 2, capped by the largest height.
    descriptionEditor.setSize (width, (int) (200.5f * scale));
    descriptionEditor.setSize (width, juce::jmin (descriptionEditor.getTextHeight() + 2, largest.getHeight()));
    descriptionEditor.setScrollbarsShown (false);
}

juce::String DynamicHelpTip::breakLongWords (const juce::String& text)
{
    juce::String result;
    // Leaves room for one extra newline per maxWordLength characters.
    result.preallocateBytes (text.getNumBytesAsUTF8() + (size_t) text.length() / maxWordLength + 1);
    int wordLength = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        // Any whitespace, newlines included, restarts the count.
        wordLength = juce::CharacterFunctions::isWhitespace (c) ? 0 : wordLength + 1;

        // A run longer than maxWordLength gets a newline before its next character, which then
        // starts a new run at 1; with maxWordLength 3, "abcdefg" becomes "abc\ndef\ng".
        if (wordLength > maxWordLength)
        {
            result << '\n';
            wordLength = 1;
        }

        result << c;
    }

    return result;
}

void DynamicHelpTip::show (bool blind)
{
    // shown is set even for a blind tip, so the schedule counts it as shown while the window stays
    // invisible.
    shown = true;

    // Cut before the window maps, so its margin never shows black.
    if (! blind)
        shape.show (outline());

    setVisible (! blind);
}

void DynamicHelpTip::hide()
{
    shown = false;
    setVisible (false);
}

juce::Path DynamicHelpTip::outline() const
{
    using Side = HelpBubbleGeometry::ArrowSide;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto s = scale;
    // The body is inset 14 px on every side, leaving room for the arrow; a tiny window gives an
    // empty body rather than a negative one.
    const juce::Rectangle<float> body (14.0f, 14.0f, juce::jmax (w - 28.0f, 0.0f), juce::jmax (h - 28.0f, 0.0f));

    juce::Path bubble;
    // a is half the arrow's base: 8 × scale rounded half up, halved in integers; at scale 1.5 that
    // is 12 / 2 = 6.
    const auto a = (float) (roundHalfUp (8.0f * s) / 2);
    const auto corner = (float) roundHalfUp (4.0f * s);

    // However far the bubble was moved, the arrow stays on its straight edge.
    const auto dx = juce::jlimit (w / 2 - body.getRight() + corner + a, w / 2 - body.getX() - corner - a, (float) arrowShift.x);
    const auto dy = juce::jlimit (h / 2 - body.getBottom() + corner + a, h / 2 - body.getY() - corner - a, (float) arrowShift.y);

    const auto addArrow = [&bubble] (juce::Point<float> baseStart, juce::Point<float> baseEnd, juce::Point<float> tip)
    {
        bubble.addTriangle (baseStart, baseEnd, tip);
    };

    switch (arrowSide)
    {
        // The arrow moves against the shift: its base centres on h/2 − dy, with its tip on the
        // window edge.
        case Side::left:    addArrow ({ body.getX(), h / 2 - dy - a }, { body.getX(), h / 2 - dy + a }, { 0.0f, h / 2 - dy }); break;
        case Side::right:   addArrow ({ body.getRight(), h / 2 - dy - a }, { body.getRight(), h / 2 - dy + a }, { w, h / 2 - dy }); break;
        case Side::top:     addArrow ({ w / 2 - dx - a, body.getY() }, { w / 2 - dx + a, body.getY() }, { w / 2 - dx, 0.0f }); break;
        case Side::bottom:  addArrow ({ w / 2 - dx - a, body.getBottom() }, { w / 2 - dx + a, body.getBottom() }, { w / 2 - dx, h }); break;
        case Side::none:    break;
    }

    // The rounded body joins the arrow in the same path, so both fill together.
    bubble.addRoundedRectangle (body, corner);
    return bubble;
}

void DynamicHelpTip::paint (juce::Graphics& g)
{
    const auto s = scale;
    const auto bubble = outline();

    // The shadows are filled first, so the white bubble covers them and they show only around its
    // edge.
    for (const auto& copy : shadowCopies (s))
    {
        g.setColour (juce::Colour (copy.argb));
        g.fillPath (bubble, juce::AffineTransform::translation (copy.dx, copy.dy));
    }

    g.setColour (juce::Colour (0xffffffffu));
    g.fillPath (bubble);

    g.setColour (juce::Colour (0xff000000u));
    g.setFont (makeBoldFont ((float) roundHalfUp (16.0f * s)));
    // The title box starts 24 × scale in and 22 × scale down and is 20 × scale high; its width
    // leaves 23 × scale on each side, e.g. w − 46 at scale 1.
    g.drawText (title, juce::Rectangle<int> (roundHalfUp (24.0f * s), roundHalfUp (22.0f * s),
                                             getWidth() - 2 * roundHalfUp (23.0f * s), roundHalfUp (20.0f * s)),
                juce::Justification::centredLeft, true);
}
