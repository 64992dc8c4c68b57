/*
 * Gives programs that show a GL plot a way to pump the message loop until a condition holds, and
 * to capture one rendered frame. renderFrame runs plot.render on the GL thread, either into a
 * temporary framebuffer or into the window's back buffer. It reads the BGRA pixels back and flips
 * them into a top-down RGB image.
 */
#include "tests/support/GLPlotHarness.h"

#include <X11/Xlib.h>

#include <vector>

using namespace juce::gl;

bool GLPlotHarness::runUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done() && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    // The condition is checked once more, so a condition that became true just at the deadline
    // still counts.
    return done();
}

juce::Image GLPlotHarness::renderFrame (OpenGLPlot& plot, Target target)
{
    juce::Image frame;

    // The final true argument blocks the caller until the lambda has run on the GL thread.
    plot.openGLContext.executeOnGLThread ([&] (juce::OpenGLContext& context)
    {
        // Sizes are in physical pixels: a 400x300 plot at scale 2 reads 800x600.
        const auto scale = context.getRenderingScale();
        const auto width = juce::roundToInt (plot.getWidth() * scale);
        const auto height = juce::roundToInt (plot.getHeight() * scale);
        std::vector<juce::PixelARGB> pixels ((size_t) (width * height));
        juce::OpenGLFrameBuffer offscreen;

        if (target == Target::offscreen)
        {
            // If the framebuffer cannot be created, frame stays a null image, and that is what is
            // returned.
            if (! offscreen.initialise (context, width, height))
                return;

            offscreen.makeCurrentRenderingTarget();
        }

        plot.render();

        if (target == Target::offscreen)
        {
            offscreen.readPixels (pixels.data(), { width, height });
        }
        else
        {
            glReadBuffer (GL_BACK);
            // An alignment of 4 matches the 4-byte BGRA pixels, so rows are packed with no
            // padding.
            glPixelStorei (GL_PACK_ALIGNMENT, 4);
            glReadPixels (0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        }

        frame = juce::Image (juce::Image::RGB, width, height, false);

        // GL rows run bottom-up.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                // With a height of 600, image row 0 comes from GL row 599.
                const auto& p = pixels[(size_t) ((height - 1 - y) * width + x)];
                frame.setPixelAt (x, y, juce::Colour (p.getRed(), p.getGreen(), p.getBlue()));
            }
    }, true);

    return frame;
}
