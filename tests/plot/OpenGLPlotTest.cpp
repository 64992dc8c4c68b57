#include "plot/MagnitudePlot.h"

#include <gtest/gtest.h>

TEST (OpenGLPlot, LaysItsLayersOutInTheLayerAreaAndLeavesThemWhenItGoes)
{
    PlotLayer first, second;
    auto plot = std::make_unique<MagnitudePlot>();
    const PlotLayer::Listener* plotAsListener = plot.get();

    plot->addLayer (&first);
    plot->addLayer (&second);
    plot->setLayerArea ({ 2, 3, 90, 40 });
    plot->setBounds (0, 0, 100, 50);

    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (2, 3, 90, 40));
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (2, 3, 90, 40));

    // Layers outlive their plot; a notification they post later must not reach it.
    plot.reset();
    EXPECT_FALSE (first.hasListener (const_cast<PlotLayer::Listener*> (plotAsListener)));
    EXPECT_FALSE (second.hasListener (const_cast<PlotLayer::Listener*> (plotAsListener)));
}
