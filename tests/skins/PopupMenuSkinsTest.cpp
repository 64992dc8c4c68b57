/*
 * Tests popup-menu drawing across the context-menu, overlay, toolbar and product skins. drawItem
 * paints one item through a skin's drawPopupMenuItem, and the tests read pixels, ink bounds or the
 * strongest alpha from the image. Item sizes are asked for through the shared ScalableLookAndFeel
 * base, so one loop can set the scale on all four skins. The last test shows real menus and
 * snapshots their windows from the desktop, with the overlay skin set as the default look and feel
 * only for that test.
 */
#include "skins/LookAndFeelContextMenu.h"
#include "skins/LookAndFeelCustom.h"
#include "skins/LookAndFeelOverlay.h"
#include "skins/LookAndFeelToolbar.h"

#include "tests/skins/SkinPixels.h"

using namespace SkinPixels;

namespace
{
    // The defaults describe an enabled, plain text item, so brace initialisation such as { true }
    // sets only isSeparator; a null textColour means the item has no colour of its own.
    struct ItemFlags
    {
        bool isSeparator = false, isActive = true, isHighlighted = false, isTicked = false, hasSubMenu = false;
        const juce::Colour* textColour = nullptr;
    };

    // Draws with empty shortcut text and no icon, filling the whole w by h image.
    juce::Image drawItem (juce::LookAndFeel& skin, int w, int h, const juce::String& text, ItemFlags f)
    {
        return paint (w, h, {}, [&] (juce::Graphics& g)
        {
            skin.drawPopupMenuItem (g, { 0, 0, w, h }, f.isSeparator, f.isActive, f.isHighlighted, f.isTicked,
                                    f.hasSubMenu, text, {}, nullptr, f.textColour);
        });
    }

    // Strong red with almost no green picks out ink drawn in the item's own red colour.
    bool isRed (juce::Colour c)    { return c.getAlpha() > 0x80 && c.getRed() > 0xc0 && c.getGreen() < 0x40; }

    // Returns the strongest alpha anywhere in the image, which compares text opacity without
    // depending on where the antialiased glyph edges fall.
    int maximumAlpha (const juce::Image& image)
    {
        int alpha = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                alpha = juce::jmax (alpha, (int) image.getPixelAt (x, y).getAlpha());
        return alpha;
    }

    /** Shows a menu at a screen point and returns a snapshot of its window. */
    juce::Image snapshotOfShownMenu (juce::PopupMenu& menu)
    {
        // The menu opens next to a one-pixel target area at screen point (200, 200).
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ 200, 200, 1, 1 }));

        juce::Image image;
        auto& desktop = juce::Desktop::getInstance();

        // Walks the desktop components from the last one down and takes the first visible window
        // named "menu"; if none is found the image stays invalid, which the caller asserts
        // against.
        for (int i = desktop.getNumComponents(); --i >= 0;)
            if (auto* window = desktop.getComponent (i); window->getName() == "menu" && window->isVisible())
            {
                image = snapshot (*window);
                break;
            }

        // Closing every menu here means the next case starts with no menu on screen.
        juce::PopupMenu::dismissAllActiveMenus();
        return image;
    }
}

TEST (PopupMenuSkins, SeparatorRowsSitBelowTheMiddleAndNeverAboveTheTop)
{
    LookAndFeelContextMenu skin;
    // In a 200 by 10 separator, a dark line lies on row 4 starting at x 4, a faint light line lies
    // on row 5 ending near x 195, and rows 3 and 6 stay clear.
    const auto separator = drawItem (skin, 200, 10, {}, { true });

    EXPECT_TRUE (pixelIs (separator, 4, 4, juce::Colour (0x20000000u), 1));
    EXPECT_TRUE (pixelIs (separator, 195, 5, juce::Colour (0x10ffffffu), 1));
    EXPECT_EQ (separator.getPixelAt (3, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 3).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 6).getAlpha(), 0);

    // One pixel high: the first row is the item's own row, not one above it.
    const auto flat = drawItem (skin, 200, 1, {}, { true });
    EXPECT_TRUE (pixelIs (flat, 100, 0, juce::Colour (0x20000000u), 1));
    EXPECT_NO_THROW (drawItem (skin, 200, 0, {}, { true }));

    LookAndFeelToolbar toolbar;
    // At scale 1.5 the toolbar separator is inset further, starting at x 23 and ending at x 176.
    toolbar.scale = 1.5f;
    const auto toolbarSeparator = drawItem (toolbar, 200, 10, {}, { true });
    EXPECT_TRUE (pixelIs (toolbarSeparator, 23, 4, juce::Colour (0x33000000u), 1));
    EXPECT_TRUE (pixelIs (toolbarSeparator, 176, 5, juce::Colour (0x22ffffffu), 2));
    EXPECT_EQ (toolbarSeparator.getPixelAt (22, 4).getAlpha(), 0);
    EXPECT_EQ (toolbarSeparator.getPixelAt (177, 4).getAlpha(), 0);

    LookAndFeelCustom product;
    const auto productSeparator = drawItem (product, 200, 10, {}, { true });
    // The product separator is one row of 0xfff0f0f0 at alpha 0x4c starting at x 5; row 5 stays
    // clear.
    EXPECT_TRUE (pixelIs (productSeparator, 5, 4, juce::Colour (0xfff0f0f0u).withAlpha ((juce::uint8) 0x4c), 3));
    EXPECT_EQ (productSeparator.getPixelAt (4, 4).getAlpha(), 0);
    EXPECT_EQ (productSeparator.getPixelAt (100, 5).getAlpha(), 0);
}

TEST (PopupMenuSkins, ContextMenuItemPlacesTickAndTextByTheScaledIconInset)
{
    struct Case { float scale; int height; juce::Rectangle<int> tickArea; int textLeft; };
    // The tick area and text start grow with the scale: at 1.0 the tick fits (6, 6, 13, 9) with
    // text from x 24, and at 1.5 it fits (9, 9, 21, 14) with text from x 38.
    const Case cases[] = { { 1.0f, 21, { 6, 6, 13, 9 }, 24 }, { 1.5f, 32, { 9, 9, 21, 14 }, 38 } };

    for (auto& c : cases)
    {
        LookAndFeelContextMenu skin;
        skin.scale = c.scale;
        ItemFlags ticked;
        ticked.isTicked = true;
        const auto image = drawItem (skin, 200, c.height, "Hm", ticked);

        // The image is split at textLeft, so the tick is looked for only left of the text and the
        // text only right of it.
        const auto tick = inkBounds (image.getClippedImage ({ 0, 0, c.textLeft, c.height }), anyInk());
        EXPECT_TRUE (c.tickArea.expanded (1).contains (tick)) << c.scale << " tick " << tick.toString();
        // The height check makes sure the tick fills its area instead of just fitting inside it.
        EXPECT_GE (tick.getHeight(), c.tickArea.getHeight() - 2) << c.scale;

        const auto text = inkBounds (image.getClippedImage ({ c.textLeft, 0, 200 - c.textLeft, c.height }), anyInk());
        EXPECT_LE (text.getX(), 2) << c.scale;
    }
}

TEST (PopupMenuSkins, HighlightAndDisabledItemsFollowEachSkinsRule)
{
    const juce::Colour red (0xffff0000u);
    ItemFlags highlightedRed;
    highlightedRed.isHighlighted = true;
    highlightedRed.textColour = &red;

    // The context menu takes the highlighted text colour even for an item with its own colour...
    LookAndFeelContextMenu skin;
    // The context menu draws a 0xffe0e0e0 band with dark text and no trace of the item's red.
    const auto contextItem = drawItem (skin, 200, 21, "Copy state", highlightedRed);
    EXPECT_TRUE (pixelIs (contextItem, 1, 1, juce::Colour (0xffe0e0e0u)));
    EXPECT_TRUE (inkBounds (contextItem, isRed).isEmpty());
    EXPECT_FALSE (inkBounds (contextItem, darkerThan (0x80)).isEmpty());

    // ... the product menu keeps the item's own colour on the band.
    LookAndFeelCustom product;
    // The product menu draws a 0xff404245 band and keeps the red text.
    const auto productItem = drawItem (product, 200, 26, "Copy state", highlightedRed);
    EXPECT_TRUE (pixelIs (productItem, 1, 1, juce::Colour (0xff404245u)));
    EXPECT_FALSE (inkBounds (productItem, isRed).isEmpty());

    // A disabled item's text: opacity 0.3 in the context menu, half alpha in the product menu.
    ItemFlags enabled, disabled;
    disabled.isActive = false;
    // The strongest ink alpha of each enabled item is the reference for its disabled twin, within
    // 3 alpha units.
    const auto contextInk = (float) maximumAlpha (drawItem (skin, 200, 21, "Paste state", enabled));
    const auto productInk = (float) maximumAlpha (drawItem (product, 200, 26, "Paste state", enabled));
    EXPECT_NEAR (maximumAlpha (drawItem (skin, 200, 21, "Paste state", disabled)), 0.3f * contextInk, 3);
    EXPECT_NEAR (maximumAlpha (drawItem (product, 200, 26, "Paste state", disabled)), 0.5f * productInk, 3);
}

TEST (PopupMenuSkins, ProductItemKeepsItsIconColumnSixPixelsIn)
{
    LookAndFeelCustom product;
    ItemFlags ticked;
    ticked.isTicked = true;

    // The tick is fitted into (8.8, 3, 8.4, 20), the text starts at 24.
    for (int width : { 200, 60 })
    {
        const auto image = drawItem (product, width, 26, "Hm", ticked);
        const auto tick = inkBounds (image.getClippedImage ({ 0, 0, 20, 26 }), anyInk());
        EXPECT_TRUE (juce::Rectangle<int> (8, 3, 10, 20).expanded (1).contains (tick)) << width << " " << tick.toString();

        const auto text = inkBounds (image.getClippedImage ({ 20, 0, width - 20, 26 }), anyInk());
        EXPECT_NEAR (text.getX() + 20, width == 200 ? 25 : 23, 2) << width;
    }
}

TEST (PopupMenuSkins, IdealItemSizesFollowTheFontAndTheScale)
{
    // Item heights and separator sizes of the context-menu, overlay, toolbar and product skins.
    struct Sizes { int itemHeight; juce::Point<int> separator; };
    // standard is the standardMenuItemHeight argument passed to getIdealPopupMenuItemSize; sizes
    // holds one entry per skin, in the order of the skins array.
    struct Case { float scale; int standard; Sizes sizes[4]; };
    // A standard height of 20 at scale 1.5 lowers the context and overlay item heights (32 to 23,
    // 27 to 20). It leaves the toolbar and product heights as they are, and brings the product
    // separator height back from 15 to 10.
    const Case cases[] =
    {
        { 1.0f,  0,  { { 21, { 50, 10 } }, { 18, { 50, 10 } }, { 21, { 50, 10 } }, { 26, { 50, 10 } } } },
        { 1.25f, 0,  { { 26, { 50, 10 } }, { 23, { 63, 10 } }, { 26, { 50, 10 } }, { 32, { 63, 13 } } } },
        { 1.5f,  0,  { { 32, { 50, 10 } }, { 27, { 75, 10 } }, { 32, { 50, 10 } }, { 38, { 75, 15 } } } },
        { 1.5f,  20, { { 23, { 50, 10 } }, { 20, { 75, 10 } }, { 32, { 50, 10 } }, { 38, { 75, 10 } } } },
    };

    for (auto& c : cases)
    {
        LookAndFeelContextMenu context;
        LookAndFeelOverlay overlay;
        LookAndFeelToolbar toolbar;
        LookAndFeelCustom product;
        // Holding all four skins through their shared base lets one loop set the scale and query
        // the sizes.
        juce::ScalableLookAndFeel* skins[] = { &context, &overlay, &toolbar, &product };

        for (int i = 0; i < 4; ++i)
        {
            skins[i]->scale = c.scale;
            int w = 0, h = 0;

            // w and h are output parameters; the width must come out more than twice the height
            // for this label.
            skins[i]->getIdealPopupMenuItemSize ("Copy state", false, c.standard, w, h);
            EXPECT_EQ (h, c.sizes[i].itemHeight) << "skin " << i << " at " << c.scale << " / " << c.standard;
            EXPECT_GT (w, 2 * h);

            // A separator is asked for with empty text and isSeparator true.
            skins[i]->getIdealPopupMenuItemSize ({}, true, c.standard, w, h);
            EXPECT_EQ (juce::Point<int> (w, h), c.sizes[i].separator) << "skin " << i << " at " << c.scale << " / " << c.standard;
        }
    }
}

TEST (PopupMenuSkins, DarkMenusGetAFrameWithLightTopAndLeftEdges)
{
    LookAndFeelToolbar toolbar;
    LookAndFeelCustom product;
    // Each dark skin is paired with the light colour of its top and left edges.
    const std::pair<juce::LookAndFeel*, juce::uint32> cases[] = { { &toolbar, 0x33ffffff }, { &product, 0x19ffffff } };

    for (auto [skin, light] : cases)
    {
        const auto background = skin->findColour (juce::PopupMenu::backgroundColourId);
        const auto image = paint (150, 100, {}, [&] (juce::Graphics& g) { skin->drawPopupMenuBackground (g, 150, 100); });
        // The frame is the menu background with 0x33000000 laid over it. It shows on the right
        // column (x 149) and the bottom row (y 99), while the middle keeps the plain background.
        const auto frame = background.overlaidWith (juce::Colour (0x33000000u));

        EXPECT_TRUE (pixelIs (image, 75, 50, background));
        EXPECT_TRUE (pixelIs (image, 149, 50, frame));
        EXPECT_TRUE (pixelIs (image, 75, 99, frame));
        // Half of each light band falls outside the window.
        EXPECT_TRUE (pixelIs (image, 75, 0, frame.overlaidWith (juce::Colour (light).withMultipliedAlpha (0.5f)), 4));
        EXPECT_TRUE (pixelIs (image, 0, 50, frame.overlaidWith (juce::Colour (light).withMultipliedAlpha (0.5f)), 4));
    }
}

TEST (PopupMenuSkins, ScrollArrowsFadeIntoTheBackgroundTowardsTheirEdge)
{
    LookAndFeelContextMenu skin;

    // Each direction draws a 200 by 20 arrow area. The band is white at row 9 for up (11 for down)
    // and nearly transparent at row 18 (1 for down).
    for (bool up : { true, false })
    {
        const auto image = paint (200, 20, {}, [&] (juce::Graphics& g) { skin.drawPopupMenuUpDownArrow (g, 200, 20, up); });

        EXPECT_TRUE (pixelIs (image, 20, up ? 9 : 11, juce::Colours::white)) << up;
        EXPECT_LT (image.getPixelAt (20, up ? 18 : 1).getAlpha(), 0x30) << up;

        // The half-transparent black triangle over the band, and band only beyond its tip.
        const auto arrow = image.getPixelAt (100, up ? 10 : 8);
        EXPECT_GT (arrow.getAlpha(), 0xe0) << up;
        EXPECT_NEAR (arrow.getRed(), 0x7f, 10) << up;
        EXPECT_GT (image.getPixelAt (100, up ? 5 : 13).getRed(), 0xf0) << up;
    }
}

TEST (PopupMenuSkins, ContextMenuSectionHeaderSitsBottomLeftAtTheScaledInset)
{
    LookAndFeelContextMenu skin;

    // The header's left inset is 4 at scale 1 and 6 at 1.5. Its ink must start within 2 pixels of
    // the inset plus one and end between rows 18 and 24 of the 30-pixel area.
    for (auto [scale, left] : { std::pair { 1.0f, 4 }, std::pair { 1.5f, 6 } })
    {
        skin.scale = scale;
        const auto image = paint (200, 30, {}, [&] (juce::Graphics& g)
                                  { skin.drawPopupMenuSectionHeader (g, { 0, 0, 200, 30 }, "Presets"); });
        const auto header = inkBounds (image, anyInk());

        EXPECT_NEAR (header.getX(), left + 1, 2) << scale;
        EXPECT_LE (header.getBottom(), 24) << scale;
        EXPECT_GE (header.getBottom(), 18) << scale;
    }
}

TEST (PopupMenuSkins, ShownMenusAreDrawnByTheMenusOwnSkinOrTheDefaultOne)
{
    LookAndFeelContextMenu contextSkin;
    LookAndFeelToolbar toolbarSkin;
    LookAndFeelOverlay defaultSkin;
    // A menu with no skin of its own is drawn by the default look and feel, set here to the
    // overlay skin and cleared at the end of the test.
    juce::LookAndFeel::setDefaultLookAndFeel (&defaultSkin);

    // The menu's skin (none: the default one), its background and whether its text is dark.
    const std::tuple<juce::LookAndFeel*, juce::uint32, bool> cases[] =
        { { &contextSkin, 0xffffffff, true }, { &toolbarSkin, 0xff323232, false }, { nullptr, 0xff383838, false } };

    for (auto [skin, background, darkText] : cases)
    {
        juce::PopupMenu menu;
        menu.addItem (1, "Copy state");
        menu.addSeparator();
        // The third argument disables the second item.
        menu.addItem (2, "Paste state", false);
        menu.setLookAndFeel (skin);

        const auto image = snapshotOfShownMenu (menu);
        ASSERT_TRUE (image.isValid());

        // The background is sampled 3 pixels in from the right edge at half height, clear of the
        // item text.
        EXPECT_TRUE (pixelIs (image, image.getWidth() - 3, image.getHeight() / 2, juce::Colour (background)));
        // Dark skins need some ink lighter than 0xe0, and the light skin needs some ink darker
        // than 0x40.
        EXPECT_FALSE (inkBounds (image, darkText ? darkerThan (0x40) : lighterThan (0xe0)).isEmpty());
    }

    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}
