#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <iostream>
#include <memory>

/** What the X server shows, for the programs that save pictures of windows
    (an OpenGL frame with components painted over it is only complete there). */
namespace ScreenCapture
{
    /** The screen's pixels inside an area. */
    inline juce::Image grab (juce::Rectangle<int> area)
    {
        std::unique_ptr<Display, int (*) (Display*)> display (XOpenDisplay (nullptr), XCloseDisplay);

        if (display == nullptr)
            return {};

        auto* pixels = XGetImage (display.get(), DefaultRootWindow (display.get()), area.getX(), area.getY(),
                                  (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);

        if (pixels == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto p = XGetPixel (pixels, x, y);
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((p & pixels->red_mask) >> 16),
                                                      (juce::uint8) ((p & pixels->green_mask) >> 8),
                                                      (juce::uint8) (p & pixels->blue_mask)));
            }

        XDestroyImage (pixels);
        return image;
    }

    inline bool writePng (const juce::Image& image, const juce::File& file)
    {
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return image.isValid() && stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    /** The folder a picture-writing program was given (its first argument,
        else the working folder), created; an invalid File, with the reason on
        stderr, when it cannot be. */
    inline juce::File pictureFolder (int argc, char** argv, const char* programName)
    {
        const auto folder = argc > 1 ? juce::File (juce::String (argv[1])) : juce::File::getCurrentWorkingDirectory();

        if (folder.createDirectory())
            return folder;

        std::cerr << programName << ": could not create " << folder.getFullPathName() << "\n";
        return {};
    }
}
