#pragma once

/** Finds out whether the X display can give the plot what it asks of OpenGL.

    JUCE reports a GL context as created on a display without GLX and then
    crashes on its render thread, so a plot asks here first, on an X
    connection of its own: the GLX extension, a framebuffer configuration like
    the one the plot requests, and a 3.2 core-profile context that can be made
    current on a window of that configuration.

    The answer is worked out once per process, on the first call, and kept.
    Message thread; the first call takes a few milliseconds.
*/
struct GlxProbe
{
    static bool canCreateCoreContext();
};
