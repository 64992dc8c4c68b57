// Shows every skin's controls side by side at the UI scales 1.0, 1.25 and 1.5
// in a window and saves what the window paints as a PNG.
#include "skins/IconGlyphs.h"
#include "tests/support/XErrorRecorder.h"
#include "skins/LfBubbleTextEditor.h"
#include "skins/LfTextEditor.h"
#include "skins/LookAndFeelBigLabel.h"
#include "skins/LookAndFeelContextMenu.h"
#include "skins/LookAndFeelGRSlider.h"
#include "skins/LookAndFeelOverlayButton.h"
#include "skins/LookAndFeelOverlayCheckbox.h"
#include "skins/LookAndFeelOverlaySymbol.h"
#include "skins/LookAndFeelTarnwick.h"
#include "skins/LookAndFeelToolbarAB.h"
#include "skins/LookAndFeelToolbarSymbol.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>

namespace
{
    // These are the three scales the gallery renders. Each one becomes a column with its own
    // Skins, 640 design units wide times the scale, so the 1.25 column is 800 pixels wide.
    const float uiScales[] = { 1.0f, 1.25f, 1.5f };

    // Wraps a single glyph code point in a one-character string, so an icon button carries its
    // glyph as ordinary button text for the symbol skins to draw.
    juce::String icon (juce::juce_wchar codePoint)
    {
        return juce::String::charToString (codePoint);
    }

    /** One row of the gallery: controls that one family of skins draws, laid out
        at a scale from design sizes. */
    class GalleryRow : public juce::Component
    {
    public:
        // Title and background are used only by paint. The row starts empty, and controls arrive
        // only through add.
        GalleryRow (juce::String titleToUse, juce::Colour background)
            : title (std::move (titleToUse)), backgroundColour (background) {}

        /** Adds a control at its design bounds, drawn by a skin. */
        template <typename ComponentType>
        ComponentType& add (std::unique_ptr<ComponentType> component, juce::ScalableLookAndFeel& skin,
                            juce::Rectangle<float> designBounds)
        {
            // The row keeps only a raw pointer to the skin, so the skin must outlive the row.
            // Column ensures this by declaring its Skins before its rows.
            component->setLookAndFeel (&skin);
            addAndMakeVisible (*component);
            // The reference is taken before the unique_ptr moves into the vector. The control
            // itself never moves, so the returned reference stays valid even when the vector
            // reallocates.
            auto& added = *component;
            items.push_back ({ std::move (component), &skin, designBounds });
            return added;
        }

        // Places every control at its design bounds times the scale, then shifts it down by the
        // title strip. For example, design {10, 50, 90, 24} at 1.25 gives x 12, y 62 + 18 = 80,
        // width 112 and height 30, each truncated by the int cast.
        void layOut (float scale)
        {
            for (auto& item : items)
            {
                // Each skin in a column is given that column's scale, so writing it once per item
                // is harmless even when several items share one skin. The skin then draws at the
                // same scale that the control's bounds were laid out at.
                item.skin->scale = scale;
                const auto b = item.designBounds;
                // titleHeight is added after scaling, so the title strip stays 18 pixels at every
                // scale while everything below it grows.
                item.component->setBounds ((int) (b.getX() * scale), (int) (b.getY() * scale) + titleHeight,
                                           (int) (b.getWidth() * scale), (int) (b.getHeight() * scale));
            }
        }

        // Paints only the background and the title text. The children draw themselves on top with
        // their own skins.
        void paint (juce::Graphics& g) override
        {
            g.fillAll (backgroundColour);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.setFont (13.0f);
            g.drawText (title, 6, 0, getWidth() - 12, titleHeight, juce::Justification::centredLeft);
        }

        // Clears each control's look-and-feel pointer before the items vector destroys the
        // controls. The skins belong to the column, not the row, so the row never deletes them.
        ~GalleryRow() override
        {
            for (auto& item : items)
                item.component->setLookAndFeel (nullptr);
        }

        // Gallery also adds this unscaled strip height to each row's scaled design height when it
        // sizes the rows.
        static constexpr int titleHeight = 18;

    private:
        // Each item records one placed control. The row owns the component but only points at the
        // skin, and it keeps the unscaled bounds so layOut can derive pixel bounds from them at
        // any scale.
        struct Item
        {
            std::unique_ptr<juce::Component> component;
            juce::ScalableLookAndFeel* skin;
            juce::Rectangle<float> designBounds;
        };

        juce::String title;
        juce::Colour backgroundColour;
        std::vector<Item> items;
    };

    /** The skins of one scale's column; each column owns its own so their scales differ. */
    struct Skins
    {
        LookAndFeelCustom custom;
        LookAndFeelGRSlider grSlider;
        LookAndFeelCustomSymbol customSymbol;
        LookAndFeelTarnwick tarnwick;
        LookAndFeelToolbar toolbar;
        LookAndFeelToolbarSymbol toolbarSymbol;
        LookAndFeelToolbarAB toolbarAB;
        LookAndFeelToolbarBA toolbarBA;
        LookAndFeelOverlay overlay;
        LfTextEditor textEditor;
        LfBubbleTextEditor bubbleTextEditor;
        LookAndFeelOverlayCheckbox overlayCheckbox;
        LookAndFeelOverlaySymbol overlaySymbol;
        LookAndFeelOverlayButton overlayButton;
        LookAndFeelBigLabel bigLabel;
        LookAndFeelContextMenu contextMenu;
    };

    /** A popup menu as its skin draws it: background, a section header, a
        highlighted, a disabled, a ticked and a sub-menu item around a separator. */
    class MenuSwatch : public juce::Component
    {
    public:
        // Draws a whole menu by calling the skin's popup-menu drawing functions directly, with no
        // real PopupMenu involved. The skin's menu look therefore appears in the snapshot at this
        // component's size.
        void paint (juce::Graphics& g) override
        {
            auto& lf = getLookAndFeel();
            lf.drawPopupMenuBackground (g, getWidth(), getHeight());

            // The flags follow the aggregate's order: separator, active, highlighted, ticked and
            // subMenu. The five entries give a highlighted item with a shortcut, a disabled one, a
            // separator, a ticked one and one with a sub-menu.
            struct Item { juce::String text; bool separator, active, highlighted, ticked, subMenu; juce::String shortcut; };
            const Item items[] = { { "Copy state", false, true, true, false, false, "Ctrl+C" },
                                   { "Paste state", false, false, false, false, false, {} },
                                   { {}, true, true, false, false, false, {} },
                                   { "Factory", false, true, false, true, false, {} },
                                   { "User presets", false, true, false, false, true, {} } };
            // y advances by each entry's ideal height. itemW is filled in by the skin but never
            // read, because every entry spans the full width.
            int y = 2;
            int itemW = 0, itemH = 0;

            // The header's height is asked for as if it were an ordinary non-separator item with
            // the same text.
            lf.getIdealPopupMenuItemSize ("Presets", false, 0, itemW, itemH);
            lf.drawPopupMenuSectionHeader (g, { 0, y, getWidth(), itemH }, "Presets");
            y += itemH;

            for (auto& item : items)
            {
                // Heights are asked for per entry, because a skin can give a separator a different
                // height from a text item.
                lf.getIdealPopupMenuItemSize (item.text, item.separator, 0, itemW, itemH);
                lf.drawPopupMenuItem (g, { 0, y, getWidth(), itemH }, item.separator, item.active, item.highlighted,
                                      item.ticked, item.subMenu, item.text, item.shortcut, nullptr, nullptr);
                y += itemH;
            }

            // After the loop, itemH holds the last entry's height. Moving the origin puts the down
            // arrow, the false argument, in a strip of that height at the component's bottom edge.
            g.setOrigin ({ 0, getHeight() - itemH });
            lf.drawPopupMenuUpDownArrow (g, getWidth(), itemH, false);
        }
    };

    /** A tooltip at the size its skin gives it, drawn by that skin. */
    class TooltipSwatch : public juce::Component
    {
    public:
        // Draws a tooltip with no TipWindow present, using the same skin call a real tooltip would
        // use, so the swatch shows only the skin's drawing.
        void paint (juce::Graphics& g) override
        {
            const juce::String tip = "Undo the last change";
            auto& lf = getLookAndFeel();
            // The 4000 by 4000 parent area keeps the small swatch from limiting the size the skin
            // chooses. Only the width and height of the result are used; its position is ignored.
            const auto bounds = lf.getTooltipBounds (tip, {}, getLocalBounds().withSize (4000, 4000));
            // The clip is a rectangle of the tooltip's size at the origin, so nothing is painted
            // outside the area the skin asked for.
            g.reduceClipRegion (juce::Rectangle<int> (bounds.getWidth(), bounds.getHeight()));
            lf.drawTooltip (g, tip, bounds.getWidth(), bounds.getHeight());
        }
    };

    // Toggle state is set without notification because nothing listens. A radio group of 0 means
    // the button belongs to no group.
    template <typename ButtonType>
    std::unique_ptr<ButtonType> makeButton (const juce::String& text, bool on = false, int radioGroup = 0)
    {
        auto button = std::make_unique<ButtonType> (text);
        button->setToggleState (on, juce::dontSendNotification);
        button->setRadioGroupId (radioGroup);
        return button;
    }

    // Every knob runs from 20 to 500 in steps of 1, with the value and " Hz" in a text box below.
    // A value of 500 therefore puts the Low Cut knob at the end of its travel.
    std::unique_ptr<juce::Slider> makeKnob (const juce::String& name, double value)
    {
        auto knob = std::make_unique<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::TextBoxBelow);
        knob->setName (name);
        knob->setRange (20.0, 500.0, 1.0);
        knob->setValue (value, juce::dontSendNotification);
        knob->setTextValueSuffix (" Hz");
        return knob;
    }

    // Selecting id 1 makes the box show its single item rather than an empty field.
    std::unique_ptr<juce::ComboBox> makeComboBox (const juce::String& item)
    {
        auto box = std::make_unique<juce::ComboBox>();
        box->addItem (item, 1);
        box->setSelectedId (1, juce::dontSendNotification);
        return box;
    }

    void addProductControls (GalleryRow& row, Skins& skins)
    {
        row.add (makeButton<juce::TextButton> ("Mono"), skins.custom, { 10, 10, 80, 30 });
        row.add (makeButton<juce::TextButton> ("Linear", true), skins.custom, { 100, 10, 80, 30 });
        // add returns the concrete type, so calls like setEnabled can be chained to show a skin's
        // disabled look.
        row.add (makeButton<juce::TextButton> ("Off"), skins.custom, { 190, 10, 80, 30 }).setEnabled (false);
        row.add (makeButton<juce::ToggleButton> ("Even", true), skins.custom, { 10, 50, 90, 24 });
        row.add (makeButton<juce::ToggleButton> ("Odd"), skins.custom, { 100, 50, 80, 24 });
        row.add (makeButton<juce::ToggleButton> ("dB", true, 1), skins.custom, { 190, 50, 80, 24 });
        // With empty text, only the skin's toggle graphic shows, in a taller box than the labelled
        // toggles.
        row.add (makeButton<juce::ToggleButton> ({}, true), skins.custom, { 270, 40, 40, 44 });
        row.add (makeComboBox ("24 dB/oct"), skins.custom, { 10, 84, 130, 26 });

        // The empty first argument is the label's component name, not its text. setEditable
        // (false, true) makes it editable on double click only.
        auto label = std::make_unique<juce::Label> (juce::String(), "Width 100 %");
        label->setEditable (false, true);
        row.add (std::move (label), skins.custom, { 150, 84, 130, 26 });

        row.add (makeKnob ("Freq", 120.0), skins.custom, { 10, 120, 110, 110 });
        row.add (makeKnob ("Low\nCut", 500.0), skins.custom, { 125, 120, 110, 110 });
        // This is the same knob type as its neighbours but drawn by grSlider, so the two knob
        // styles sit side by side.
        row.add (makeKnob ("Bump", 380.0), skins.grSlider, { 240, 120, 110, 110 });

        row.add (makeButton<juce::TextButton> (icon (IconCodePoint::desktop)), skins.customSymbol, { 10, 240, 40, 28 });
        row.add (makeButton<juce::TextButton> (icon (IconCodePoint::cog), true), skins.customSymbol, { 55, 240, 40, 28 });
        row.add (makeButton<juce::ToggleButton> (icon (IconCodePoint::check), true), skins.customSymbol, { 100, 240, 56, 28 });
        row.add (makeButton<juce::ToggleButton> (icon (IconCodePoint::times)), skins.customSymbol, { 160, 240, 56, 28 });
        row.add (makeButton<juce::TextButton> (icon (IconCodePoint::globe)), skins.tarnwick, { 220, 240, 56, 28 });
        row.add (makeButton<juce::TextButton> (icon (IconCodePoint::trash), true), skins.tarnwick, { 280, 240, 56, 28 });
    }

    void addToolbarControls (GalleryRow& row, Skins& skins)
    {
        // Each pair holds a glyph and its initial toggle state; only the question mark starts on.
        const std::pair<juce::juce_wchar, bool> icons[] = { { IconCodePoint::arrowLeft, false }, { IconCodePoint::arrowRight, false },
                                                            { IconCodePoint::caretUp, false }, { IconCodePoint::caretDown, false },
                                                            { IconCodePoint::question, true }, { IconCodePoint::cog, false } };
        auto x = 10.0f;

        // Buttons are 26 wide and spaced 30 apart. After the six, x is 10 + 6 × 30 = 190, which is
        // where the extra desktop button goes.
        for (auto [codePoint, on] : icons)
        {
            auto& button = row.add (makeButton<juce::ToggleButton> (icon (codePoint), on), skins.toolbarSymbol, { x, 10, 26, 22 });
            // A colour set on the button takes precedence over the skin's default for the same id,
            // so these toggles use orange text when on.
            button.setColour (juce::TextButton::textColourOnId, juce::Colours::orange);
            x += 30.0f;
        }

        row.add (makeButton<juce::TextButton> (icon (IconCodePoint::desktop)), skins.toolbarSymbol, { x, 10, 26, 22 });
        // These two carry no text, so only what the AB and BA skins themselves draw appears.
        row.add (makeButton<juce::ToggleButton> ({}), skins.toolbarAB, { 10, 42, 40, 22 });
        row.add (makeButton<juce::ToggleButton> ({}), skins.toolbarBA, { 55, 42, 40, 22 });
        row.add (makeButton<juce::ToggleButton> ("A>B"), skins.toolbar, { 100, 42, 44, 22 });
        row.add (makeButton<juce::ToggleButton> ("B>A", true), skins.toolbar, { 148, 42, 44, 22 });
        row.add (makeButton<juce::TextButton> ("Save"), skins.toolbar, { 196, 42, 50, 22 }).setEnabled (false);
        row.add (makeComboBox ("Default"), skins.toolbar, { 10, 74, 180, 22 });
        row.add (std::make_unique<juce::Label> (juce::String(), "Latency 0"), skins.toolbar, { 196, 74, 110, 22 });
    }

    void addOverlayControls (GalleryRow& row, Skins& skins)
    {
        row.add (makeButton<juce::TextButton> ("OK"), skins.overlay, { 10, 10, 80, 22 });
        row.add (makeButton<juce::TextButton> ("Cancel"), skins.overlay, { 100, 10, 80, 22 }).setState (juce::Button::buttonDown);
        row.add (makeButton<juce::TextButton> ("Export"), skins.overlay, { 190, 10, 80, 22 }).setEnabled (false);
        row.add (makeButton<juce::ToggleButton> ("Always on top", true), skins.overlay, { 280, 10, 130, 22 });
        row.add (makeButton<juce::ToggleButton> ("Snap"), skins.overlay, { 420, 10, 80, 22 });
        row.add (makeComboBox ("100 %"), skins.overlay, { 510, 10, 100, 22 });

        row.add (std::make_unique<juce::Label> (juce::String(), "Instance name"), skins.overlay, { 10, 42, 120, 22 });
        // Text takes the editor's colours when it is set, so after the skin.
        row.add (std::make_unique<juce::TextEditor>(), skins.textEditor, { 140, 42, 140, 22 }).setText ("My preset");
        row.add (makeButton<juce::ToggleButton> ("Check for updates", true), skins.overlayCheckbox, { 290, 42, 170, 24 });
        row.add (makeButton<juce::ToggleButton> ("Show notifications"), skins.overlayCheckbox, { 460, 42, 170, 24 });

        // Icon buttons are 30 wide and spaced 36 apart. After five, x is 190, so the close toggle
        // spans 190 to 214, just before the General button at 230.
        auto x = 10.0f;
        for (auto codePoint : { IconCodePoint::trash, IconCodePoint::folderOpen, IconCodePoint::globe,
                                IconCodePoint::facebook, IconCodePoint::twitter })
        {
            row.add (makeButton<juce::TextButton> (icon (codePoint)), skins.overlaySymbol, { x, 76, 30, 24 });
            x += 36.0f;
        }
        row.add (makeButton<juce::ToggleButton> (icon (IconCodePoint::times)), skins.overlaySymbol, { x, 76, 24, 24 });

        row.add (makeButton<juce::ToggleButton> ("General", true), skins.overlayButton, { 230, 76, 90, 24 });
        row.add (makeButton<juce::ToggleButton> ("Interface"), skins.overlayButton, { 320, 76, 90, 24 });
        row.add (std::make_unique<juce::Label> (juce::String(), "Updates"), skins.overlayButton, { 410, 76, 100, 24 });
        row.add (std::make_unique<juce::Label> (juce::String(), "BVR Vantelle"), skins.bigLabel, { 10, 108, 220, 36 });

        // setMultiLine comes before setText and after the skin, following the rule noted above, so
        // the sentence wraps inside the 230 by 40 box.
        auto& bubble = row.add (std::make_unique<juce::TextEditor>(), skins.bubbleTextEditor, { 240, 108, 230, 40 });
        bubble.setMultiLine (true);
        bubble.setText ("Cut-off frequency of the side-channel high-pass filter.");

        // createAlertWindow returns a new window through a raw pointer. Wrapping it in a
        // unique_ptr hands ownership to the row. The arguments are two buttons, an empty third
        // label, an info icon and no associated component.
        auto& alert = row.add (std::unique_ptr<juce::AlertWindow> (
                                   skins.overlay.createAlertWindow ("Export", "The local data was exported.", "OK", "Cancel", {},
                                                                    juce::MessageBoxIconType::InfoIcon, 2, nullptr)),
                               skins.overlay, { 10, 158, 300, 150 });
        alert.setVisible (true);

        // Passing false for addToDesktop keeps the window a plain child, so its title bar and
        // buttons are painted inside this row.
        auto dialog = std::make_unique<juce::DocumentWindow> ("Settings", juce::Colour (0xffeeeeee),
                                                              juce::DocumentWindow::allButtons, false);
        auto& window = row.add (std::move (dialog), skins.overlay, { 320, 158, 300, 120 });
        // layOut does not touch the title bar height, so it is scaled here from the overlay skin.
        // Gallery sets that skin's scale before this call: 30.5 becomes 38 at 1.25 and 45 at 1.5.
        window.setTitleBarHeight ((int) (30.5f * skins.overlay.scale));
    }

    void addMenusAndTooltips (GalleryRow& row, Skins& skins)
    {
        // The base-class pointers let one loop hand four different skins the same kind of swatch.
        juce::ScalableLookAndFeel* menuSkins[] = { &skins.contextMenu, &skins.overlay, &skins.toolbar, &skins.custom };
        auto x = 10.0f;

        for (auto* skin : menuSkins)
        {
            // Swatches are 150 wide and spaced 156 apart, starting at x 10, 166, 322 and 478. The
            // last ends at 628, inside the 640 design width.
            row.add (std::make_unique<MenuSwatch>(), *skin, { x, 10, 150, 170 });
            x += 156.0f;
        }

        row.add (std::make_unique<TooltipSwatch>(), skins.toolbar, { 10, 190, 200, 40 });
        row.add (std::make_unique<TooltipSwatch>(), skins.overlay, { 220, 190, 200, 40 });
        row.add (std::make_unique<TooltipSwatch>(), skins.contextMenu, { 430, 190, 200, 40 });
    }

    /** Three columns, one per UI scale, each with the product and the toolbar rows. */
    class Gallery : public juce::Component
    {
    public:
        // For each scale, builds one column: fills its rows with controls, lays them out, stacks
        // the four rows top to bottom, then moves x right by the column width plus a 4 pixel gap.
        Gallery()
        {
            int x = 0;

            for (auto scale : uiScales)
            {
                // Columns live on the heap, so their skins and rows keep fixed addresses while the
                // vector grows. Controls point at those skins, and rows cannot be moved anyway.
                auto& column = columns.emplace_back (std::make_unique<Column>());
                addProductControls (column->product, column->skins);
                addToolbarControls (column->toolbar, column->skins);
                // The title bar's height is set from the overlay skin's scale.
                column->skins.overlay.scale = scale;
                addOverlayControls (column->overlay, column->skins);
                addMenusAndTooltips (column->menus, column->skins);

                // Layout runs after all controls exist, and it sets each skin's scale as it goes.
                for (auto* row : { &column->product, &column->toolbar, &column->overlay, &column->menus })
                    row->layOut (scale);

                const auto width = (int) (640.0f * scale);
                // Each row's height is its design height times the scale, truncated, plus the
                // unscaled title strip. For example, the product row is 280 × 1.5 + 18 = 438 at
                // 1.5.
                column->product.setBounds (x, 0, width, (int) (280.0f * scale) + GalleryRow::titleHeight);
                column->toolbar.setBounds (x, column->product.getBottom(), width, (int) (106.0f * scale) + GalleryRow::titleHeight);
                column->overlay.setBounds (x, column->toolbar.getBottom(), width, (int) (318.0f * scale) + GalleryRow::titleHeight);
                column->menus.setBounds (x, column->overlay.getBottom(), width, (int) (240.0f * scale) + GalleryRow::titleHeight);

                for (auto* row : { &column->product, &column->toolbar, &column->overlay, &column->menus })
                    addAndMakeVisible (*row);

                // After the three columns, x is 644 + 804 + 964 = 2412, which includes the
                // trailing 4 pixel gap.
                x += width + 4;
            }

            // The 1.5 column is the tallest because every row grows with scale. Its bottom is 420
            // + 159 + 477 + 360 + 4 × 18 = 1488, which sets the gallery's height.
            setSize (x, columns.back()->menus.getBottom());
        }

    private:
        struct Column
        {
            Skins skins;   // outlives the rows, whose controls paint with it
            GalleryRow product { "LookAndFeelCustom, GRSlider, CustomSymbol, Tarnwick", juce::Colour (0xff23272b) };
            GalleryRow toolbar { "LookAndFeelToolbar, ToolbarSymbol, ToolbarAB/BA", juce::Colour (0xff3a3a3a) };
            GalleryRow overlay { "LookAndFeelOverlay, LfTextEditor, LfBubbleTextEditor, OverlayCheckbox, OverlaySymbol, "
                                 "OverlayButton, BigLabel; alert window and title bar", juce::Colour (0xffb8b8b8) };
            GalleryRow menus { "Popup menus: ContextMenu, Overlay, Toolbar, Custom; tooltips: Toolbar, Overlay, ContextMenu",
                               juce::Colour (0xff5a5a5a) };
        };

        // Column pointers are appended in scale order, so columns.back() is always the widest and
        // tallest column.
        std::vector<std::unique_ptr<Column>> columns;
    };
}

int main (int argc, char** argv)
{
    // The recorder is installed before the JUCE initialiser, so it is already in place when any
    // window is opened.
    XErrorRecorder::install();
    const juce::ScopedJuceInitialiser_GUI juce;
    // The output name is taken from the first argument if one is given, and is resolved against
    // the working directory.
    const juce::File output (juce::File::getCurrentWorkingDirectory()
                                 .getChildFile (argc > 1 ? argv[1] : "skin_gallery.png"));

    Gallery gallery;
    gallery.setOpaque (true);
    // The gallery becomes a real top-level window. Running the message loop for 300 ms gives it
    // time to appear and deliver its first paints before the snapshot.
    gallery.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    gallery.setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    // The snapshot renders the gallery's paint calls into an image of its own bounds rather than
    // copying pixels from the screen.
    const auto image = gallery.createComponentSnapshot (gallery.getLocalBounds());
    // A FileOutputStream opened on an existing file writes from its end, so the old file is
    // deleted first to keep an earlier PNG from prefixing the new one.
    output.deleteFile();
    juce::FileOutputStream stream (output);

    // Failing to open the file or to encode the PNG both report the path and exit with 1. Success
    // prints the path and the image size.
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
    {
        std::fprintf (stderr, "Could not write %s\n", output.getFullPathName().toRawUTF8());
        return 1;
    }

    std::printf ("Wrote %s (%d x %d)\n", output.getFullPathName().toRawUTF8(), image.getWidth(), image.getHeight());
    return 0;
}
