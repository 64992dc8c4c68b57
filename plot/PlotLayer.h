#pragma once

#include "plot/CurveRepaintRegions.h"
#include "plot/PlotLayerBase.h"
#include "plot/SplineCurve.h"

#include <array>
#include <vector>

/** One curve of a plot: data points (x, y) in, one value per pixel column
    out, already mapped to pixels.

    A layer attached to an OpenGL plot has at most maxAttachedColumns columns
    and tells its listeners synchronously; the plot draws it. An unattached
    layer has one column per pixel, tells its listeners through a message
    posted to the message thread and draws itself (paint).

    Message thread only; the layer has no lock. A renderer on another thread
    copies what it needs (getPixelValues, getMask, getStyle, getOpacity,
    markerLevel) under its own lock while it is told of a change, which
    happens on the message thread.
*/
class PlotLayer : public PlotLayerBase
{
public:
    /** Told of changes to a layer; called on the message thread. */
    struct Listener
    {
        virtual ~Listener() = default;

        /** The layer has new pixel values. */
        virtual void plotLayerValuesChanged (PlotLayer* layer) = 0;

        /** The highlighted area changed (no layer of this system raises it). */
        virtual void plotLayerHighlightChanged (PlotLayer*) {}

        /** The mask changed. */
        virtual void plotLayerMaskChanged (PlotLayer*) {}
    };

    /** Fade lengths and fully masked borders, in pixels. */
    struct Mask
    {
        int fadeLeft = 0, fadeRight = 0, fadeTop = 0, fadeBottom = 0;
        int marginLeft = 0, marginRight = 0, marginTop = 0, marginBottom = 0;

        bool operator== (const Mask& other) const noexcept;
        bool operator!= (const Mask& other) const noexcept  { return ! operator== (other); }

        /** This mask with negative fades as 0, and with both side margins cut
            to width - (left + right) / 2 when together they exceed the width. */
        Mask fittedTo (int width) const noexcept;
    };

    /** How the curve is stroked and filled. */
    struct Style
    {
        bool strokeEnabled = true;
        juce::Colour strokeColour { juce::Colours::red };
        float strokeThickness = 2.0f;
        bool fillEnabled = false;
        juce::Colour fillColour { juce::Colours::green };
    };

    /** How a layer drawn in software turns its colours towards a tint in the
        plot's zones, as the OpenGL plot's shader does: fully below 0.8 x
        belowX, fading out by 1.2 x belowX; fading in from 0.9 x beyondX,
        fully from 1.2 x beyondX (pixels; 0 for no zone). The spectra also
        lighten there. */
    struct ZoneTint
    {
        float belowX = 0.0f, beyondX = 0.0f;
        juce::Colour below, beyond;
        bool lighten = false;

        juce::Colour applyTo (juce::Colour colour, float x) const noexcept;

        bool operator== (const ZoneTint& other) const noexcept;
        bool operator!= (const ZoneTint& other) const noexcept  { return ! operator== (other); }
    };

    /** Width of the data image an OpenGL plot packs the columns into. */
    static constexpr int maxAttachedColumns = 1024;

    PlotLayer();
    ~PlotLayer() override;

    //==============================================================================
    /** New data points: x strictly increasing and above 0, every value finite
        and within SplineCurve's limits, at least two points. Returns false
        and changes nothing, notifying nobody, when the data are refused. */
    bool setValues (const double* x, const double* y, int count);

    /** Stores the mask (negative fades as 0; side margins that do not fit the
        width are shrunk), regenerates and tells the listeners. Nothing
        happens when the values equal the stored ones. */
    void setMask (int fadeLeft, int fadeRight, int fadeTop, int fadeBottom,
                  int marginLeft, int marginRight, int marginTop, int marginBottom);

    /** Store the style and regenerate when any value differs. */
    void setLineStyle (bool strokeEnabled, juce::Colour strokeColour, float strokeThickness);
    void setFill (bool fillEnabled, juce::Colour fillColour);

    /** The zone tints of a layer drawn in software; repaints when they change. */
    void setZoneTint (const ZoneTint& tint);
    const ZoneTint& getZoneTint() const noexcept                { return zoneTint; }

    void generatePixelValues() override;
    void update (bool repaintAll) override;

    //==============================================================================
    /** Marks the layer as drawn by an OpenGL plot; there is no way back. */
    void setAttachedToPlot() noexcept           { attachedToPlot = true; }
    bool isAttachedToPlot() const noexcept      { return attachedToPlot; }

    /** Adds a listener once; adding it again does nothing. */
    void addListener (Listener* listener)       { listeners.add (listener); }
    void removeListener (Listener* listener)    { listeners.remove (listener); }
    bool hasListener (Listener* listener) const { return listeners.contains (listener); }

    /** The column count: the width, limited to maxAttachedColumns when attached. */
    int getNumColumns() const noexcept;

    bool hasData() const noexcept                               { return ! hasNoData; }
    const std::vector<float>& getPixelValues() const noexcept    { return pixelValues; }
    const Mask& getMask() const noexcept                        { return mask; }
    const Style& getStyle() const noexcept                      { return style; }
    bool isMaskChanged() const noexcept                         { return maskChanged; }

    //==============================================================================
    void paint (juce::Graphics& g) override;

    /** The curve of columns [fromColumn, toColumn), one pixel above the
        values; closed down to the layer's bottom when not open. */
    void buildCurvePath (juce::Path& path, int fromColumn, int toColumn, bool open) const;

    //==============================================================================
    /** How slopes are chosen (SplineCurve::SlopeMethod); set before data arrive. */
    int slopeMethod = SplineCurve::centralDifference;

    /** Each column shows the curve's peak within +-0.4 column when true, the
        nearest data point when false. */
    bool splineInterpolation = true;

    /** Raised after every generation while attached; the plot clears it when
        it takes the values. */
    bool valuesPending = true;

    /** Written by the owning plot when it takes the values; never read here. */
    int visibleTop = 9999999, visibleBottom = -9999999, visibleLeft = 9999999, visibleRight = 0;

private:
    static constexpr int numPathPieces = 5;

    float columnValue (int column, float columnsPerLogUnit, int& runningIndex) const noexcept;
    void notify (void (Listener::*callback) (PlotLayer*));
    juce::ColourGradient makeMaskGradient (juce::Colour colour) const;

    SplineCurve curve;
    Mask mask;
    Style style;
    ZoneTint zoneTint;
    bool maskChanged = false;
    bool attachedToPlot = false;
    bool hasNoData = true;

    juce::ListenerList<Listener> listeners;
    std::vector<float> pixelValues, previousPixelValues;
    CurveRepaintRegions repaintRegions;
    std::array<juce::Path, numPathPieces> fillPaths, strokePaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlotLayer)
};
