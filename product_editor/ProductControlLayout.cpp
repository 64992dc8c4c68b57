/*
 * Computes every control rectangle from a single Input, using one rounding rule (scaled) for all
 * design constants. Most controls are chained: each is placed from a neighbour's edge.
 */
#include "product_editor/ProductControlLayout.h"

#include <algorithm>
#include <cmath>

int ProductControlLayout::scaled (double designSize, float scale) noexcept
{
    // For example, 11 at scale 1.5 gives floor (17.0) = 17.
    return (int) std::floor (designSize * scale + 0.5);
}

ProductControlLayout ProductControlLayout::compute (const Input& in)
{
    const auto S = [s = in.scale] (double c) { return scaled (c, s); };
    const int W = in.width, H = in.height;

    ProductControlLayout l;
    // The height is clamped so a window shorter than the toolbar gives an empty display, not a
    // negative one.
    l.display = { 0, in.toolbarHeight, W, std::max (0, H - in.toolbarHeight) };

    l.fullScreenButton = { in.helpButtonX - S (25), S (3), S (24), S (22) };
    l.analyserInButton = { l.fullScreenButton.getX() - S (80), S (4), S (32), S (23) };
    l.analyserOutButton = { l.analyserInButton.getRight() + S (3), S (4), S (32), S (23) };

    const int bigDial = 2 * S (55), smallDial = 2 * S (39);
    const int rowTop = H - S (146);
    // At width 1000 and scale 1 the dials are 110 wide, so this is (1000 − 363 − 94) / 3 = 181.
    const int centredX = (W - 3 * (bigDial + S (11)) - S (10) - S (84)) / 3;   // truncates toward zero

    // The lower bound of 166 stops the row from sliding left into the logo area when the editor is
    // narrow.
    l.freqSlider = { std::max (centredX, S (166)), rowTop, bigDial, bigDial };
    l.slopeSlider = { l.freqSlider.getRight() + S (11), rowTop, smallDial, smallDial };
    l.minPhaseButton = { l.slopeSlider.getX() + S (5), l.slopeSlider.getBottom(), S (32), S (24) };
    l.linPhaseButton = { l.minPhaseButton.getRight() + S (3), l.minPhaseButton.getY(), S (32), S (24) };
    // At scale 1 the mix dial starts at rowTop + 18 and is 90 tall, so its bottom lands 2 px above
    // the big dial's bottom.
    l.mixSlider = { l.slopeSlider.getRight() + S (11), rowTop + (bigDial - smallDial) - S (14),
                    S (12) + smallDial, S (12) + smallDial };

    l.dynamicButton = { l.mixSlider.getRight() + S (11) + S (4), rowTop + S (22), S (71), S (24) };
    l.evenButton = { l.dynamicButton.getX(), l.dynamicButton.getBottom() + S (7), S (34), S (24) };
    l.oddButton = { l.evenButton.getRight() + S (3), l.evenButton.getY(), S (34), S (24) };
    l.reflectButton = { l.evenButton.getX(), l.oddButton.getBottom() + S (1), S (71), S (24) };

    l.energyLabel = { l.oddButton.getRight() + S (11) + S (5), rowTop + S (57), S (56), S (20) };
    l.energySlider = { l.energyLabel.getX(), l.energyLabel.getBottom(), S (56), S (24) };

    l.bypassButton = { W - S (90), rowTop + S (22), S (71), S (24) };
    l.widthLabel = { W - S (90), l.bypassButton.getBottom() + S (11), S (71), S (20) };
    l.widthSlider = { W - S (90), l.widthLabel.getBottom(), S (71), S (24) };

    // Placed from the display's height, because the handle is in the plot's coordinates.
    l.resizeHandle = { W - S (16), l.display.getHeight() - S (16), S (16), S (16) };

    l.dialTextBoxWidth = S (64);
    // Doubling the rounded half keeps the height even: at scale 1 it is 2 × 12 = 24.
    l.dialTextBoxHeight = 2 * S (11.5);

    l.cornerZone = { W - S (30), H - S (30), S (30), S (30) };
    l.rightEdgeZone = { W - S (10), 0, S (10), H };
    l.bottomEdgeZone = { 0, H - S (10), W, S (10) };
    return l;
}
