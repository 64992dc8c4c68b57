// The local data's file chooser in the editor as a host shows it, driven by
// real X input: the chooser belongs to the settings window, goes with it, and
// the plug-in released with a chooser open leaves nothing on the screen and
// nothing that aborts the host when it shuts down.
#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "tests/host/PluginHost.h"

#include <cstring>
#include <optional>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
/** The X server as a user and a window manager see it, on a connection of its own. */
struct XScreen
{
    XScreen() : display (XOpenDisplay (nullptr)) {}
    ~XScreen() { if (display != nullptr) XCloseDisplay (display); }

    void click (juce::Point<int> p)
    {
        XTestFakeMotionEvent (display, -1, p.x, p.y, CurrentTime);
        XSync (display, False);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XSync (display, False);
    }

    /** The top-left corner on the screen of the viewable window with this title; none when there is none. */
    std::optional<juce::Point<int>> findWindow (const char* title)
    {
        return find (DefaultRootWindow (display), title, 3);
    }

    std::optional<juce::Point<int>> find (Window window, const char* title, int depth)
    {
        XWindowAttributes attributes {};
        XTextProperty name {};

        // JUCE names its windows in UTF-8, which XFetchName does not read.
        if (XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable
             && XGetWMName (display, window, &name) != 0 && name.value != nullptr)
        {
            const bool same = name.nitems == std::strlen (title)
                           && std::memcmp (name.value, title, name.nitems) == 0;
            XFree (name.value);

            if (same)
            {
                int x = 0, y = 0;
                Window child = 0;
                XTranslateCoordinates (display, window, DefaultRootWindow (display), 0, 0, &x, &y, &child);
                return juce::Point<int> (x, y);
            }
        }

        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;

        if (depth == 0 || XQueryTree (display, window, &root, &parent, &children, &count) == 0)
            return std::nullopt;

        std::optional<juce::Point<int>> found;

        for (unsigned int i = 0; i < count && ! found; ++i)
            found = find (children[i], title, depth - 1);

        if (children != nullptr)
            XFree (children);

        return found;
    }

    Display* display;
};

bool pumpUntil (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20)
    {
        if (condition())
            return true;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }

    return condition();
}

constexpr auto chooserTitle = "File to be exported";

/** Opens the editor, its settings on the "Local Data" page, and the export's chooser. */
std::unique_ptr<juce::AudioProcessorEditor> openChooser (juce::AudioPluginInstance& plugin, XScreen& screen)
{
    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin.createEditorIfNeeded());

    if (editor == nullptr)
        return nullptr;

    editor->setTopLeftPosition (100, 100);
    editor->addToDesktop (0);
    editor->setVisible (true);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    // At 100 %: the settings button at (706, 3, 24, 22) of the editor; in the
    // settings window the "Local Data" tab and the "Export Zip" button.
    screen.click (editor->getScreenPosition() + juce::Point<int> (718, 14));
    std::optional<juce::Point<int>> settings;
    pumpUntil ([&] { return (settings = screen.findWindow ("SETTINGS")).has_value(); });

    if (settings)
    {
        screen.click (*settings + juce::Point<int> (35, 127));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        screen.click (*settings + juce::Point<int> (233, 246));
        pumpUntil ([&] { return screen.findWindow (chooserTitle).has_value(); });
    }

    return editor;
}
} // namespace

TEST (HostFileChooser, ReleasedWithTheChooserOpenTheInstanceLeavesNothingBehind)
{
    XScreen screen;
    ASSERT_NE (screen.display, nullptr);

    // The export needs a data folder with its preferences.
    auto plugin = PluginHost::load();
    ASSERT_NE (plugin, nullptr);

    for (const bool editorClosedFirst : { false, true })
    {
        auto instance = PluginHost::load();
        ASSERT_NE (instance, nullptr) << editorClosedFirst;
        auto editor = openChooser (*instance, screen);
        ASSERT_NE (editor, nullptr) << editorClosedFirst;
        ASSERT_TRUE (screen.findWindow (chooserTitle).has_value()) << editorClosedFirst;

        if (editorClosedFirst)
        {
            editor.reset();
            EXPECT_TRUE (pumpUntil ([&] { return ! screen.findWindow (chooserTitle).has_value(); })) << "the chooser outlived its editor";
        }

        editor.reset();
        instance.reset();
        EXPECT_TRUE (pumpUntil ([&] { return ! screen.findWindow (chooserTitle).has_value(); })) << "the chooser outlived its instance";
        EXPECT_FALSE (screen.findWindow ("SETTINGS").has_value()) << editorClosedFirst;
    }

    // The last instance goes; the host's shutdown then shuts the plug-in's JUCE down.
    plugin.reset();
}
