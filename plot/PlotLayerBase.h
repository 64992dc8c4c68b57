#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The ranges, display mapping and opacity of one plot curve.

    x is mapped logarithmically onto the layer's columns, y linearly onto its
    height (see valueToPixel). A change of bounds alone recomputes nothing:
    the owner regenerates the values when it lays the layer out.

    Message thread only, like every component.
*/
class PlotLayerBase : public juce::Component
{
public:
    PlotLayerBase();
    ~PlotLayerBase() override = default;

    /** Stores the ranges and regenerates. A range that is not finite, an x
        range that does not lie above 0 or an empty range is ignored. */
    virtual void setRange (float newYMin, float newYMax, float newXMin, float newXMax);

    /** Recomputes the per-column values from the layer's data. */
    virtual void generatePixelValues() {}

    /** Regenerates and, when asked, repaints the whole layer. */
    virtual void update (bool repaintAll);

    /** The mapping setters store their value only; it takes effect at the
        next generation. */
    virtual void setCentred (bool shouldBeCentred);
    virtual void setYOffset (float newOffset);
    virtual void setUserValue (float newValue);
    virtual float getUserValue() const;
    virtual void setInverted (bool shouldBeInverted);
    virtual void setDimmed (bool shouldBeDimmed);

    /** 0 while the layer is disabled, else 0.4 when dimmed and 1 when not. */
    virtual float getOpacity() const;

    /** The y mapping at the layer's current height and settings. */
    struct YMapping
    {
        float scale, yOffset, halfHeight;
        bool centred, inverted;

        float operator() (float value) const noexcept
        {
            const auto scaled = (value + yOffset) * scale;
            const auto pixel = centred ? halfHeight - scaled : scaled;
            return inverted ? -pixel : pixel;
        }
    };

    YMapping getYMapping() const noexcept;

    /** A value in y units as a pixel coordinate of this layer (y grows
        downwards); values outside the range map outside 0..height. */
    float valueToPixel (float value) const noexcept     { return getYMapping() (value); }

    float getYMin() const noexcept       { return yMin; }
    float getYMax() const noexcept       { return yMax; }
    float getXMin() const noexcept       { return xMin; }
    float getXMax() const noexcept       { return xMax; }
    float getLogXMin() const noexcept    { return logXMin; }
    float getLogXMax() const noexcept    { return logXMax; }
    float getYOffset() const noexcept    { return yOffset; }
    bool isCentred() const noexcept      { return centred; }
    bool isInverted() const noexcept     { return inverted; }
    bool isDimmed() const noexcept       { return dimmed; }

    void resized() override {}

    /** A level in y units that an owning plot may map with valueToPixel and
        draw; the layer itself never draws it. */
    float markerLevel = -1000.0f;

    /** Whether the layer is drawn at all; written by the owner. */
    bool enabled = false;

protected:
    float yMin = -12.0f, yMax = 12.0f;
    float xMin = 9.0f, xMax = 44000.0f;
    float logXMin, logXMax;
    bool inverted = true;
    float yOffset = 0.0f;
    float userValue = 0.0f;
    bool centred = true;
    bool dimmed = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PlotLayerBase)
};
