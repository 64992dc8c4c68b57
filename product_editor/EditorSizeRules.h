#pragma once

/** A width and height in pixels. */
struct EditorSize
{
    int width = 0, height = 0;

    bool operator== (const EditorSize& other) const noexcept { return width == other.width && height == other.height; }
    bool operator!= (const EditorSize& other) const noexcept { return ! operator== (other); }
};

/** The product editor's size rules at one UI scale: minimum, maximum, the
    default size (stored in scale-1 pixels without the toolbar, factory
    680 x 510) and the conversions between stored and current sizes.

    Whole design sizes are rounded as floor (c x scale + 0.5). The toolbar is
    29, 36 or 43 pixels high: not proportional to the scale.
*/
class EditorSizeRules
{
public:
    static constexpr int maximumDimension = 8192;
    static constexpr int minimumDesignWidth = 734, minimumDesignHeight = 400;
    static constexpr int factoryWidth = 680, factoryHeight = 510;

    /** 1.25 and 1.5 stay; any other scale becomes 1.0. */
    explicit EditorSizeRules (float requestedScale);

    float getScale() const noexcept             { return scale; }
    int getToolbarHeight() const noexcept       { return toolbarHeight; }

    /** A whole design size at this scale. */
    int scaled (int designSize) const noexcept;

    EditorSize minimumSize() const noexcept;

    /** Raises a size to the minimum and limits it to the maximum. */
    EditorSize limit (EditorSize size) const noexcept;

    /** The default size at this scale from the stored default; a stored value
        of 100 or less (or a missing one, read as 0) takes the factory value.
    */
    EditorSize defaultSize (double storedWidth, double storedHeight) const noexcept;

    /** Whether a stored default counts as present, by the same rule as defaultSize(). */
    static bool hasStoredDefault (double storedWidth, double storedHeight) noexcept;

    /** The default to store for the current size: scale-1 pixels without the toolbar. */
    EditorSize toStoredDefault (EditorSize current) const noexcept;

    /** A size kept at this scale, taken to another: the part below the toolbar
        scales with the UI, the toolbar takes its new height.
    */
    EditorSize rescaledTo (const EditorSizeRules& other, EditorSize current) const noexcept;

private:
    static bool isStored (double value) noexcept   { return value > 100.0; }

    float scale = 1.0f;
    int toolbarHeight = 29;
};
