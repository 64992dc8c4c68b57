// Cuts a window's native X window to the outline it paints, or makes it whole again, depending on
// whether a compositing manager runs. show stores the outline, starts a watch whose callback
// reshapes with a fresh compositing query, and shapes at once. follow reshapes only when the
// native window, or (without compositing) the pixel scale or outline, differs from the last
// successful shaping. shape renders the outline into a mask at physical-pixel scale, turns the
// covered pixels into YXBanded rectangles and sends them inside an XErrorTrap. The applied* fields
// record only a shaping that succeeded.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/WindowShape.h"

#include "editor/XErrorTrap.h"

#include <X11/extensions/shape.h>

#include <vector>

namespace
{
    /** A compositing manager owns the selection _NET_WM_CM_Sn of its screen n. */
    bool compositingManagerRuns (::Display* display)
    {
        auto* x = juce::X11Symbols::getInstance();
        // The atom name carries the default screen's number, e.g. screen 0 gives "_NET_WM_CM_S0";
        // with no owner the query returns None.
        const auto selection = "_NET_WM_CM_S" + juce::String (x->xDefaultScreen (display));
        return x->xGetSelectionOwner (display, x->xInternAtom (display, selection.toRawUTF8(), False)) != None;
    }

    /** The window's pixels that the outline covers at least half of, one
        rectangle per run of a row, rows with the same runs joined into one
        band: the order the Shape extension calls YXBanded. */
    std::vector<XRectangle> pixelsInside (const juce::Path& outline, juce::Rectangle<int> windowPixels, float scale)
    {
        std::vector<XRectangle> rectangles;

        if (windowPixels.isEmpty())
            return rectangles;

        const auto w = windowPixels.getWidth(), h = windowPixels.getHeight();
        // The image starts cleared, so pixels the outline misses read 0.
        juce::Image mask (juce::Image::SingleChannel, w, h, true);

        {
            juce::Graphics g (mask);
            g.setColour (juce::Colours::white);
            // The outline is in window units; the scale maps it to mask pixels, e.g. at scale 2 a
            // 100-unit-wide outline covers 200 columns. Antialiased edges give partial values,
            // which the 0x80 threshold below splits at half coverage.
            g.fillPath (outline, juce::AffineTransform::scale (scale));
        }

        const juce::Image::BitmapData pixels (mask, juce::Image::BitmapData::readOnly);
        const auto inside = [&pixels] (int x, int y) { return *pixels.getPixelPointer (x, y) >= 0x80; };
        const auto sameRun = [] (const XRectangle& a, const XRectangle& b) { return a.x == b.x && a.width == b.width; };
        // Index of the first rectangle of the band the current row may join.
        size_t previousBand = 0;

        for (int y = 0; y < h; ++y)
        {
            const auto bandStart = rectangles.size();

            for (int x = 0; x < w;)
            {
                if (! inside (x, y))
                {
                    ++x;
                    continue;
                }

                const auto start = x;

                while (x < w && inside (x, y))
                    ++x;

                rectangles.push_back ({ (short) start, (short) y, (unsigned short) (x - start), 1 });
            }

            const auto runs = rectangles.size() - bandStart;

            // A row joins the previous band only when its runs match it one for one. For example,
            // rows 0 and 1 both have runs [2,5) and [8,9): row 0's two rectangles grow to height
            // 2, row 1's are dropped, and previousBand stays, so row 2 may extend the band too. An
            // empty row sets previousBand to the end, so the next row starts a new band.
            if (runs > 0 && runs == bandStart - previousBand
                && std::equal (rectangles.begin() + (long) bandStart, rectangles.end(), rectangles.begin() + (long) previousBand, sameRun))
            {
                for (auto i = previousBand; i < bandStart; ++i)
                    ++rectangles[i].height;

                rectangles.resize (bandStart);
            }
            else
            {
                previousBand = bandStart;
            }
        }

        return rectangles;
    }
}

WindowShape::WindowShape (juce::Component& windowToShape) : window (windowToShape)
{
    window.addComponentListener (this);
}

WindowShape::~WindowShape()
{
    window.removeComponentListener (this);
}

void WindowShape::show (const juce::Path& outline)
{
    // Kept so the watch's callback reshapes with the latest outline, including one passed to
    // follow.
    wantedOutline = outline;

    // Watching before asking: a manager that starts or ends after the answer is told.
    if (! watch.has_value())
        watch.emplace ([this] { shape (wantedOutline, true); });

    shape (outline, true);
}

void WindowShape::componentVisibilityChanged (juce::Component&)
{
    // Ends the watch on hide; the next show starts it again.
    if (! window.isVisible())
        watch.reset();
}

void WindowShape::follow (const juce::Path& outline)
{
    wantedOutline = outline;
    auto* peer = window.getPeer();

    // Nothing shaped yet: the window has not shown.
    if (appliedHandle == nullptr || peer == nullptr)
        return;

    // A whole window stays whole whatever it paints; a new native window has no shape yet.
    const auto outlineMoved = ! compositing && (pixelScale (*peer) != appliedScale || outline != appliedOutline);

    if (outlineMoved || peer->getNativeHandle() != appliedHandle)
        shape (outline, false);
}

float WindowShape::pixelScale (const juce::ComponentPeer& peer) const
{
    // E.g. a platform factor of 1.5 and a desktop factor of 1 give 1.5 pixels per unit.
    return (float) (peer.getPlatformScaleFactor() * window.getDesktopScaleFactor());
}

void WindowShape::shape (const juce::Path& outline, bool askForCompositing)
{
    auto* peer = window.getPeer();

    if (peer == nullptr)
        return;

    const auto scale = pixelScale (*peer);
    XErrorTrap trap;
    auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());
    int eventBase = 0, errorBase = 0;

    // Without a display or the Shape extension nothing is sent, and the applied* fields keep their
    // values.
    if (display == nullptr || ! XShapeQueryExtension (display, &eventBase, &errorBase))
        return;

    if (askForCompositing)
        compositing = compositingManagerRuns (display);

    const auto handle = (::Window) peer->getNativeHandle();

    // With a compositing manager, the whole window again: its translucent parts blend.
    if (compositing)
    {
        // A mask of None with ShapeSet removes the bounding shape, leaving the full rectangle.
        XShapeCombineMask (display, handle, ShapeBounding, 0, 0, None, ShapeSet);
    }
    else
    {
        // E.g. 101 units at scale 1.5 give 151.5, rounded up to 152 pixels.
        const auto windowPixels = (window.getLocalBounds().toFloat() * scale).getSmallestIntegerContainer();
        auto rectangles = pixelsInside (outline, windowPixels, scale);
        XShapeCombineRectangles (display, handle, ShapeBounding, 0, 0, rectangles.data(), (int) rectangles.size(),
                                 ShapeSet, YXBanded);
    }

    // hasFailed waits for the replies. On an error appliedHandle is cleared, so follow does
    // nothing until a later shaping succeeds.
    if (trap.hasFailed())
    {
        appliedHandle = nullptr;
        return;
    }

    appliedHandle = peer->getNativeHandle();
    appliedScale = scale;
    appliedOutline = outline;
}
