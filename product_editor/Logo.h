#pragma once

#include "product_editor/ScalableComponent.h"

/** The product mark in the bottom left corner of the display: a drawn mark
    above the product and maker names.

    Buffered to an image; takes no mouse clicks. Message thread only.
*/
class Logo : public ScalableComponent
{
public:
    static constexpr const char* productName = "VANTELLE";
    static constexpr const char* makerName = "BRISVANE LABS";

    Logo();

    void paint (juce::Graphics& g) override;

    /** The mark's outline at an arbitrary size; paint fits it into its box. */
    static juce::Path createMark();

    /** The box the mark is fitted into, keeping its proportions. */
    juce::Rectangle<int> getMarkArea() const;

    /** Where the names are centred: x and the two baselines. */
    int getCentreX() const noexcept         { return scaled (78.5f); }
    int getMakerBaseline() const noexcept   { return getHeight() - scaled (40.5f); }
    int getProductBaseline() const noexcept { return getMakerBaseline() + scaled (22.5f); }
};
