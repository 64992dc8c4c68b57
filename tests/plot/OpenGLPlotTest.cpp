/*
 * Checks how MagnitudePlot places the layers added to it, and that a layer can still be used after
 * the plot it was added to is destroyed.
 */
#include "plot/MagnitudePlot.h"

#include <gtest/gtest.h>

#include <cstring>

TEST (OpenGLPlot, LaysItsLayersOutInTheLayerArea)
{
    PlotLayer first, second;
    MagnitudePlot plot;
    plot.addLayer (&first);
    plot.addLayer (&second);
    // The layer area is set before the plot's bounds, and both layers must take exactly that area.
    plot.setLayerArea ({ 2, 3, 90, 40 });
    plot.setBounds (0, 0, 100, 50);

    EXPECT_EQ (first.getBounds(), juce::Rectangle<int> (2, 3, 90, 40));
    EXPECT_EQ (second.getBounds(), juce::Rectangle<int> (2, 3, 90, 40));
}

TEST (OpenGLPlot, LayersThatOutliveItNoLongerCallIt)
{
    PlotLayer layer;
    // The plot is built in raw storage so that the memory can be zeroed after the destructor runs.
    // Any later call from the layer into the plot would then fault.
    alignas (MagnitudePlot) unsigned char storage[sizeof (MagnitudePlot)];
    auto* plot = new (storage) MagnitudePlot();
    plot->addLayer (&layer);
    plot->setBounds (0, 0, 100, 50);
    plot->~MagnitudePlot();

    // A call into the plot from here on would crash on the cleared memory.
    std::memset (storage, 0, sizeof (storage));

    const double x[] = { 10.0, 100.0, 1000.0 }, y[] = { 0.0, 1.0, 2.0 };
    EXPECT_TRUE (layer.setValues (x, y, 3));
    // Runs pending messages, so any callback that setValues posted would reach the cleared plot
    // now.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
