/*
 * Draws the overlays' light skin: colours come from a table, every font resolves to one skin
 * typeface, and sizes follow scale. Buttons and combo boxes share drawButtonBox, a stack of
 * shadows, a white edge and a vertical grey gradient face. Toggle buttons draw a round tick box
 * and engraved text. Labels go through drawFramedLabel, and text editors and linear sliders are
 * drawn as frames with a bevel. Popup menus and tooltips pass their sizing and drawing to shared
 * helpers. alphaFor halves the alpha of disabled buttons, boxes and labels.
 */
#include "skins/LookAndFeelOverlay.h"

#include "editor/FontMakers.h"
#include "skins/EngravedText.h"
#include "skins/PopupMenuDrawing.h"
#include "skins/SkinColourTables.h"
#include "skins/SkinTypeface.h"

namespace
{
    constexpr float disabledAlpha = 0.5f;

    float alphaFor (bool enabled)
    {
        return enabled ? 1.0f : disabledAlpha;
    }

    // On small components, sizes such as w - 4 go negative; they are clamped to zero.
    void fillRounded (juce::Graphics& g, float x, float y, float w, float h, float cornerSize)
    {
        g.fillRoundedRectangle (x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h), cornerSize);
    }

    void fillEllipse (juce::Graphics& g, float x, float y, float w, float h)
    {
        g.fillEllipse (x, y, juce::jmax (0.0f, w), juce::jmax (0.0f, h));
    }

    /** The vertical face gradient of boxes and tick boxes; its points lie in the
        context's coordinates whatever the box's position. */
    void setFaceGradient (juce::Graphics& g, juce::uint32 top, juce::uint32 bottom, float height, float opacity)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (top), 0.0f, 2.0f,
                                                 juce::Colour (bottom), 0.0f, height - 4.0f, false));
        // setOpacity scales the fill that was just set, so it comes after setGradientFill, which
        // replaces that fill. Its value comes from alphaFor, which dims a disabled face.
        g.setOpacity (opacity);
    }
}

LookAndFeelOverlay::LookAndFeelOverlay()
{
    // Table colours go in first, so the file-browser colours below override any that the table
    // sets for the same IDs.
    applySkinColours (*this, getSkinColourTable (SkinColourTable::overlay));

    // JUCE's own file dialog, which the settings window opens, draws with the
    // default skin, this one while an editor is open: its path and name boxes
    // get the dark text on light boxes of the overlays' text fields.
    const juce::Colour boxText (0xff222222u), boxBackground (0xfff2f2f2u);
    setColour (juce::FileBrowserComponent::currentPathBoxBackgroundColourId, boxBackground);
    setColour (juce::FileBrowserComponent::currentPathBoxTextColourId, boxText);
    setColour (juce::FileBrowserComponent::currentPathBoxArrowColourId, juce::Colour (0x99000000u));
    setColour (juce::FileBrowserComponent::filenameBoxBackgroundColourId, boxBackground);
    setColour (juce::FileBrowserComponent::filenameBoxTextColourId, boxText);
}

juce::Typeface::Ptr LookAndFeelOverlay::getTypefaceForFont (const juce::Font&)
{
    // Every font requested resolves to the one skin typeface, whatever its name or style.
    return getSkinTypeface();
}

std::unique_ptr<juce::DropShadower> LookAndFeelOverlay::createDropShadowerForComponent (juce::Component&)
{
    // A black shadow with a 1.5 scaled-pixel radius and no offset.
    return std::make_unique<juce::DropShadower> (juce::DropShadow (juce::Colours::black, scaledPixels (1.5f), {}));
}

//==============================================================================
void LookAndFeelOverlay::drawButtonBox (juce::Graphics& g, float x, float y, float w, float h,
                                        bool highlighted, bool down, bool enabled)
{
    const auto alpha = alphaFor (enabled);
    const auto b = down ? h : h - 1.0f;   // a box that is up stands a pixel short of its bottom

    // The layers, outermost first, are a faint shadow, a second shadow half a pixel down and right
    // when the box is up, a white edge inset 1 pixel and the face inset 2. A 24-high box that is
    // up gives a 21-high edge and a 19-high face.
    g.setColour (juce::Colour (0x33000000u).withMultipliedAlpha (alpha));
    fillRounded (g, x, y, w, b, 3.0f * scale);

    if (! down)
        fillRounded (g, x + 0.5f, y + 0.5f, w, b, 4.0f * scale);

    g.setColour (juce::Colours::white.withMultipliedAlpha (alpha));
    fillRounded (g, x + 1.0f, y + 1.0f, w - 2.0f, b - 2.0f, 3.0f * scale);

    // Pressed faces are darkest and hovered ones lightest; the gradient spans the full h even when
    // the box stands short.
    if (down)
        setFaceGradient (g, 0xffe7e7e7, 0xffd9d9d9, h, alpha);
    else if (highlighted)
        setFaceGradient (g, 0xfff9f9f9, 0xffebebeb, h, alpha);
    else
        setFaceGradient (g, 0xffeaeaea, 0xffdddddd, h, alpha);

    fillRounded (g, x + 2.0f, y + 2.0f, w - 4.0f, b - 4.0f, 3.0f * scale);
}

juce::Font LookAndFeelOverlay::getButtonTextFont()
{
    return makeRegularFont (14.0f * scale);
}

void LookAndFeelOverlay::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool highlighted, bool down)
{
    // The colour JUCE passes is ignored; the box uses fixed greys.
    drawButtonBox (g, 0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight(),
                   highlighted, down, button.isEnabled());
}

void LookAndFeelOverlay::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool down)
{
    g.setFont (getButtonTextFont());

    const auto indent = EngravedText::getButtonIndent (button.getHeight());
    const auto textColour = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                                       : juce::TextButton::textColourOffId)
                                  .withMultipliedAlpha (alphaFor (button.isEnabled()));
    // The text area moves a pixel down while pressed. It sits indent pixels inside the top and
    // bottom, less 2 at the top.
    const juce::Rectangle<int> textArea (1, indent + (down ? 1 : 0) - 2, button.getWidth() - 2,
                                         button.getHeight() - 2 * indent);

    EngravedText::draw (g, button.getButtonText(), textArea, 1, juce::Colours::white, textColour,
                        juce::Justification::centred, 2);
}

void LookAndFeelOverlay::drawToggleButton (juce::Graphics& g, juce::ToggleButton& toggle, bool, bool down)
{
    const auto boxSide = 15.0f * scale;
    const auto enabled = toggle.isEnabled();

    // The tick box always shows its highlighted face.
    drawTickBox (g, toggle, 0.0f, 2.0f, boxSide, boxSide, toggle.getToggleState(), enabled, true, down);

    g.setFont (makeRegularFont (14.0f * scale));

    // The text starts 3.5 scaled pixels past the box, then 4.5 more.
    const auto textX = (int) boxSide + scaledPixels (3.5f);
    const juce::Rectangle<int> textArea (textX + scaledPixels (4.5f), 1, toggle.getWidth() - textX, toggle.getHeight());
    const auto alpha = alphaFor (enabled);

    EngravedText::draw (g, toggle.getButtonText(), textArea, -1, juce::Colours::white.withMultipliedAlpha (alpha),
                        toggle.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (alpha),
                        juce::Justification::centredLeft, 10);
}

void LookAndFeelOverlay::changeToggleButtonWidthToFitText (juce::ToggleButton& toggle)
{
    const auto height = toggle.getHeight();
    // The width is measured with a plain font no more than 13 high, not the skin font the text is
    // drawn with. At height 20 and scale 1, the font is 12 and the box allowance is (int) 20.5 =
    // 20, added to 8.5 scaled pixels and the text's width.
    const juce::Font font (juce::jmin (13.0f, 0.6f * (float) height));
    const auto textWidth = (int) std::ceil (font.getStringWidthFloat (toggle.getButtonText()));

    toggle.setSize (scaledPixels (8.5f) + (int) (scale * ((float) juce::jmin (24, height) + 0.5f)) + textWidth,
                    height);
}

void LookAndFeelOverlay::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                                      bool ticked, bool, bool highlighted, bool down)
{
    // A disabled toggle dims its tick box here, once, as the check box's raised box dims itself.
    const auto alpha = alphaFor (component.isEnabled());
    // The circle is 2 scale units larger than the requested box and one unit lower. At scale 1, a
    // 15 by 15 box becomes 17 by 17 at y + 1, with a 10-wide face and, when ticked, a 5-wide dot.
    const juce::Rectangle<float> r (x, y + scale, w + 2.0f * scale, h + 2.0f * scale);

    g.setColour (juce::Colour (0x22000000u).withMultipliedAlpha (alpha));
    fillEllipse (g, r.getX() + 1.5f, r.getY() + 2.0f, r.getWidth() - 2.0f, r.getHeight() - 2.0f);
    fillEllipse (g, r.getX() + 2.5f, r.getY() + 3.0f, r.getWidth() - 4.0f, r.getHeight() - 4.0f);

    g.setColour (juce::Colours::white.withMultipliedAlpha (alpha));
    fillEllipse (g, r.getX() + 2.0f, r.getY() + 2.0f, r.getWidth() - 4.0f, r.getHeight() - 4.0f);

    // Only a hovered, unpressed box gets the light face. Toggles always pass highlighted, so their
    // face darkens only while pressed.
    if (highlighted && ! down)
        setFaceGradient (g, 0xfff9f9f9, 0xffebebeb, h, alpha);
    else
        setFaceGradient (g, 0xffe7e7e7, 0xffd9d9d9, h, alpha);

    fillEllipse (g, r.getX() + 3.5f, r.getY() + 3.5f, r.getWidth() - 7.0f, r.getHeight() - 7.0f);

    if (! ticked)
        return;

    const auto inset = 6.0f * scale;
    const auto dotW = r.getWidth() - 12.0f * scale;
    const auto dotH = r.getHeight() - 12.0f * scale;

    g.setColour (juce::Colour (0x22000000u).withMultipliedAlpha (alpha));
    // The dot's shadow sits a pixel down and right of the black dot.
    fillEllipse (g, r.getX() + inset + 1.0f, r.getY() + inset + 1.0f, dotW, dotH);
    g.setColour (juce::Colours::black.withMultipliedAlpha (alpha));
    fillEllipse (g, r.getX() + inset, r.getY() + inset, dotW, dotH);
}

//==============================================================================
void LookAndFeelOverlay::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor&)
{
    // A fixed light grey, whatever the editor's colours.
    g.setColour (juce::Colour (0xffe0e0e0u));
    g.fillRect (0, 0, width, height);
}

void LookAndFeelOverlay::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Disabled editors get neither outline nor bevel.
    if (! editor.isEnabled())
        return;

    // The focus colour needs keyboard focus on the editor or one of its children, and an editable
    // editor; otherwise the outline colour is drawn at 75%.
    if (editor.hasKeyboardFocus (true) && ! editor.isReadOnly())
        g.setColour (editor.findColour (juce::TextEditor::focusedOutlineColourId));
    else
        g.setColour (editor.findColour (juce::TextEditor::outlineColourId).withMultipliedAlpha (0.75f));

    g.drawRect (juce::Rectangle<int> (width, height).toFloat(), 1.0f);

    const auto shadow = editor.findColour (juce::TextEditor::shadowColourId);
    // The bevel is drawn one pixel taller than the editor, so its lowest row falls below the
    // editor's height.
    drawBevel (g, 0, 0, width, height + 1, 2, shadow, shadow);
}

//==============================================================================
void LookAndFeelOverlay::drawPopupMenuBackground (juce::Graphics& g, int, int)
{
    // Uses this look's own colour, not one set on the menu.
    g.fillAll (findColour (juce::PopupMenu::backgroundColourId));
}

juce::Font LookAndFeelOverlay::getPopupMenuFont()
{
    return makeRegularFont (14.0f * scale);
}

void LookAndFeelOverlay::drawPopupMenuUpDownArrow (juce::Graphics& g, int width, int height, bool isScrollUpArrow)
{
    PopupMenuDrawing::drawScrollArrow (g, *this, width, height, isScrollUpArrow);
}

void LookAndFeelOverlay::getIdealPopupMenuItemSize (const juce::String& text, bool isSeparator,
                                                    int standardMenuItemHeight, int& idealWidth, int& idealHeight)
{
    // Measures with the same font that the items are drawn in.
    PopupMenuDrawing::getIdealItemSize ({ scaledPixels (50.5f), 10, getPopupMenuFont(), 1.3f, true, true },
                                        text, isSeparator, standardMenuItemHeight, idealWidth, idealHeight);
}

//==============================================================================
void LookAndFeelOverlay::drawComboBox (juce::Graphics& g, int width, int height, bool down,
                                       int, int, int, int, juce::ComboBox& box)
{
    // The box covers the whole combo box; at the button's offset it would lie
    // almost entirely outside it.
    drawButtonBox (g, 0.0f, 0.0f, (float) width, (float) height, false, down, box.isEnabled());
}

juce::Font LookAndFeelOverlay::getComboBoxFont (juce::ComboBox& box)
{
    // The font is 15 or 85% of the box's height, whichever is smaller: 13.6 for a 16-high box.
    return makeRegularFont (juce::jmin (15.0f, 0.85f * (float) box.getHeight()));
}

juce::Label* LookAndFeelOverlay::createComboBoxTextBox (juce::ComboBox&)
{
    // The combo box owns the returned label, and positionComboBoxText sets its font.
    return new juce::Label();
}

void LookAndFeelOverlay::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The font is reset on each layout, so it follows the box's current height.
    label.setBounds (1, 1, box.getWidth() - scaledPixels (2.5f), box.getHeight() - scaledPixels (2.5f));
    label.setFont (getComboBoxFont (box));
}

//==============================================================================
void LookAndFeelOverlay::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // A minimum horizontal scale of 1 means the text is never squeezed sideways to fit.
    drawFramedLabel (g, label, getLabelFont (label),
                     label.findColour (juce::Label::textColourId).withMultipliedAlpha (alphaFor (label.isEnabled())),
                     1.0f, true);
}

juce::Font LookAndFeelOverlay::getLabelFont (juce::Label&)
{
    return makeRegularFont (14.0f * scale);
}

void LookAndFeelOverlay::drawFramedLabel (juce::Graphics& g, juce::Label& label, const juce::Font& font,
                                          juce::Colour textColour, float minimumHorizontalScale, bool fillBackground)
{
    if (fillBackground)
        g.fillAll (label.findColour (juce::Label::backgroundColourId));

    const auto bounds = label.getLocalBounds();

    if (! label.isBeingEdited())
    {
        g.setColour (textColour);
        g.setFont (font);
        // Allows one line per font height that fits, and at least one: a 40-high label in a
        // 14-high font allows 2.
        g.drawFittedText (label.getText(), bounds, label.getJustificationType(),
                          juce::jmax (1, (int) ((float) bounds.getHeight() / font.getHeight())),
                          minimumHorizontalScale);
        // After the text, the frame is black. While the label is being edited, the frame takes the
        // outline colour if the label is enabled.
        g.setColour (juce::Colours::black);
    }
    else if (label.isEnabled())
    {
        g.setColour (label.findColour (juce::Label::outlineColourId));
    }

    g.drawRect (bounds.toFloat(), 1.0f);
}

//==============================================================================
void LookAndFeelOverlay::drawLinearSlider (juce::Graphics& g, int, int, int width, int height,
                                           float, float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    // Overlay sliders draw only a 2-pixel frame in the focused-outline colour and a bevel, with no
    // track or thumb.
    g.setColour (slider.findColour (juce::TextEditor::focusedOutlineColourId));
    g.drawRect (juce::Rectangle<int> (width, height).toFloat(), 2.0f);

    const auto bevel = slider.findColour (juce::TextEditor::shadowColourId).withMultipliedAlpha (0.75f);
    drawBevel (g, 0, 0, width, height + 2, 4, bevel, bevel);
}

juce::Label* LookAndFeelOverlay::createSliderTextBox (juce::Slider& slider)
{
    auto* label = new juce::Label();
    label->setFont (makeRegularFont (14.0f));
    label->setJustificationType (juce::Justification::centred);
    label->setSize (50, 20);

    const auto isBar = slider.getSliderStyle() == juce::Slider::LinearBar;
    const auto boxBackground = slider.findColour (juce::Slider::textBoxBackgroundColourId);

    label->setColour (juce::Label::textColourId, slider.findColour (juce::Label::textColourId));
    // juce::Colour() is transparent black, so a bar's label background and both outlines are
    // invisible.
    label->setColour (juce::Label::backgroundColourId, isBar ? juce::Colour() : boxBackground);
    label->setColour (juce::Label::outlineColourId, juce::Colour());
    label->setColour (juce::TextEditor::textColourId, slider.findColour (juce::Slider::textBoxTextColourId));
    // The editing background is opaque except for a bar, where 0xb3 alpha lets the bar show
    // through.
    label->setColour (juce::TextEditor::backgroundColourId, boxBackground.withAlpha ((juce::uint8) (isBar ? 0xb3 : 0xff)));
    label->setColour (juce::TextEditor::outlineColourId, juce::Colour());
    return label;
}

//==============================================================================
TooltipLook LookAndFeelOverlay::getTooltipLook() const
{
    // Rebuilt from scale on every call, so layout, bounds and drawing all use the same values.
    return { 14.0f * scale, juce::Justification::left, scaledPixels (300.5f), 0, 0, scaledPixels (10.5f) };
}

juce::TextLayout LookAndFeelOverlay::layoutTooltipText (const juce::String& text, juce::Colour colour) const
{
    return getTooltipLook().layoutText (text, colour);
}

juce::Rectangle<int> LookAndFeelOverlay::getTooltipBounds (const juce::String& tipText, juce::Point<int> mousePosition,
                                                           juce::Rectangle<int> area)
{
    return getTooltipLook().getBounds (tipText, mousePosition, area);
}

void LookAndFeelOverlay::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    getTooltipLook().draw (g, *this, text, width, height);
}
