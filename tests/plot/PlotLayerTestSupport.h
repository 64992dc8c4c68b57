#pragma once

#include "plot/PlotLayer.h"

#include <cmath>
#include <vector>

namespace PlotLayerTestSupport
{
    /** Counts the calls a layer makes. */
    struct CountingListener : PlotLayer::Listener
    {
        void plotLayerValuesChanged (PlotLayer*) override  { ++valuesChanged; }
        void plotLayerMaskChanged (PlotLayer*) override    { ++maskChanged; }

        int valuesChanged = 0, maskChanged = 0;
    };

    /** Runs every message posted so far (messages run in the order posted). */
    inline void runPostedMessages()
    {
        auto done = false;
        juce::MessageManager::callAsync ([&done] { done = true; });

        while (! done)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
    }

    /** count points spaced evenly in ln x from xFrom to xTo. */
    inline std::vector<double> logGrid (double xFrom, double xTo, int count)
    {
        std::vector<double> x ((size_t) count);

        for (int i = 0; i < count; ++i)
            x[(size_t) i] = xFrom * std::pow (xTo / xFrom, (double) i / (count - 1));

        return x;
    }

    /** The product's mapping: yMax at the top edge, yMin at the bottom. */
    inline void useProductMapping (PlotLayer& layer, float yMin, float yMax, float xMin, float xMax)
    {
        layer.setCentred (false);
        layer.setInverted (true);
        layer.setYOffset (-yMax);
        layer.setRange (yMin, yMax, xMin, xMax);
    }

    /** Feeds the layer with y = value at every point of x. */
    inline bool setConstant (PlotLayer& layer, const std::vector<double>& x, double value)
    {
        const std::vector<double> y (x.size(), value);
        return layer.setValues (x.data(), y.data(), (int) x.size());
    }
}
