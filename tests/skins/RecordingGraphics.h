/*
 * Stands in for a real renderer so tests can inspect what a skin drew without reading pixels. A
 * juce::Graphics wraps the context, and each glyph or fill it forwards is stored with the current
 * transform, fill, opacity and font applied. saveState and restoreState keep a stack of that
 * state, transparency layers only push and pop it, and clipping never restricts anything. The
 * record() helper builds the context and Graphics, runs one paint call and returns the recording.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** A graphics context that draws nothing and records what a skin asks for:
    every glyph with its font and colour, and every filled shape with its
    bounds and fill, in drawing order and in the context's coordinates. */
class RecordingGraphics : public juce::LowLevelGraphicsContext
{
public:
    struct Glyph
    {
        juce::Point<float> position;   // of the glyph's baseline origin
        float fontHeight;
        juce::String typefaceName;
        // The fill's colour with the current opacity multiplied into its alpha, so tests compare
        // against the final drawn colour.
        juce::Colour colour;
    };

    struct Shape
    {
        juce::Rectangle<float> bounds;
        juce::FillType fill;
        // Unlike Glyph, the fill is kept as set and the opacity is stored beside it rather than
        // multiplied in.
        float opacity;
    };

    std::vector<Glyph> glyphs;
    std::vector<Shape> shapes;

    /** The glyphs drawn in one colour. */
    std::vector<Glyph> glyphsIn (juce::Colour colour) const
    {
        std::vector<Glyph> found;

        // Matches colours exactly, alpha included, so callers must build the same colour the skin
        // computes; the order of the recorded glyphs is kept.
        for (auto& glyph : glyphs)
            if (glyph.colour == colour)
                found.push_back (glyph);

        return found;
    }

    bool isVectorDevice() const override                                     { return false; }
    // The translation is applied before the existing transform, so later coordinates are offset in
    // the current local space.
    void setOrigin (juce::Point<int> o) override                             { state.transform = juce::AffineTransform::translation (o.toFloat()).followedBy (state.transform); }
    void addTransform (const juce::AffineTransform& t) override              { state.transform = t.followedBy (state.transform); }
    float getPhysicalPixelScaleFactor() override                             { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>&) override              { return true; }
    bool clipToRectangleList (const juce::RectangleList<int>&) override      { return true; }
    void excludeClipRectangle (const juce::Rectangle<int>&) override         {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>&) override         { return true; }
    // A very large clip, so no drawing is skipped for lying outside it.
    juce::Rectangle<int> getClipBounds() const override                      { return { -10000, -10000, 20000, 20000 }; }
    bool isClipEmpty() const override                                        { return false; }
    void saveState() override                                                { saved.push_back (state); }
    // Must follow a matching saveState, since back() on an empty stack is undefined.
    void restoreState() override                                             { state = saved.back(); saved.pop_back(); }
    // The layer's opacity is not applied to anything recorded inside it.
    void beginTransparencyLayer (float) override                             { saveState(); }
    void endTransparencyLayer() override                                     { restoreState(); }
    void setFill (const juce::FillType& fill) override                       { state.fill = fill; }
    void setOpacity (float opacity) override                                 { state.opacity = opacity; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>& r, bool) override             { record (r.toFloat()); }
    void fillRect (const juce::Rectangle<float>& r) override                 { record (r); }
    void fillRectList (const juce::RectangleList<float>& list) override      { record (list.getBounds()); }
    // Only the bounding box of the transformed path is kept, not its outline.
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override { record (path.getBoundsTransformed (t)); }
    void drawImage (const juce::Image&, const juce::AffineTransform&) override {}
    // Stored as the rectangle spanned by the line's two end points.
    void drawLine (const juce::Line<float>& line) override                   { record ({ line.getStart(), line.getEnd() }); }
    void setFont (const juce::Font& font) override                           { state.font = font; }
    const juce::Font& getFont() override                                     { return state.font; }

    // The glyph number is not stored; the glyph's origin is mapped through its own transform and
    // then through the context's.
    void drawGlyph (int, const juce::AffineTransform& t) override
    {
        glyphs.push_back ({ juce::Point<float>().transformedBy (t.followedBy (state.transform)),
                            state.font.getHeight(), state.font.getTypefaceName(),
                            state.fill.colour.withMultipliedAlpha (state.opacity) });
    }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Font font;
    };

    void record (juce::Rectangle<float> bounds)
    {
        // Bounds are mapped by the current transform, which gives the enclosing box if it rotates.
        shapes.push_back ({ bounds.transformedBy (state.transform), state.fill, state.opacity });
    }

    State state;
    std::vector<State> saved;
};

/** Records what a paint call asks of a graphics context. */
template <typename Paint>
RecordingGraphics record (Paint&& paint)
{
    RecordingGraphics recording;
    juce::Graphics g (recording);
    paint (g);
    return recording;
}
