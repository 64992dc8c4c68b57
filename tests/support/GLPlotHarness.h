#pragma once

#include "plot/OpenGLPlot.h"

/** What the programs that open a GL plot in a real window under Xvfb share:
    the plot tests, the plot demo and the render benchmark. Message thread. */
namespace GLPlotHarness
{
    /** Runs the message loop until `done` holds or `timeoutMs` passed, and
        returns whether it holds. */
    bool runUntil (const std::function<bool()>& done, int timeoutMs = 60000);

    /** Where renderFrame draws: an offscreen framebuffer of the plot's size,
        or the back buffer of the plot's own window. */
    enum class Target { offscreen, window };

    /** Renders one frame of a plot whose context is running, on its render
        thread, and reads it back as an RGB image, top row first. Blocks the
        message thread until done; never used inside the plot's own frames. */
    juce::Image renderFrame (OpenGLPlot& plot, Target target = Target::offscreen);
}
