// Walks the X window tree on JUCE's connection, using JUCE's loaded Xlib symbols. parentOf is the
// step the walks rely on. It reports a gone window as empty and a parent that is the root as 0, so
// topLevelOf and rootChildOf can tell reaching the root from losing a window. hasProperty and
// singleValueOf read at most one item of a property and free Xlib's buffer.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "editor/XWindowTree.h"

std::optional<::Window> XWindowTree::parentOf (::Display* display, ::Window window)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;

    // XQueryTree returns 0 when the request fails, as for a window that is gone.
    if (x->xQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return std::nullopt;

    if (children != nullptr)
        x->xFree (children);

    // E.g. a frame directly under the root yields 0, which the walks treat as the end.
    return parent == root ? 0 : parent;
}

::Window XWindowTree::topLevelOf (::Display* display, ::Window window)
{
    const auto wmState = juce::X11Symbols::getInstance()->xInternAtom (display, "WM_STATE", False);
    ::Window topMost = 0;

    // Each step either finds WM_STATE or climbs one level. When the parent is the root, w becomes
    // 0 and the last window below the root is returned.
    for (auto w = window; w != 0;)
    {
        if (hasProperty (display, w, wmState))
            return w;

        const auto parent = parentOf (display, w);

        if (! parent)
            return 0;

        topMost = w;
        w = *parent;
    }

    return topMost;
}

::Window XWindowTree::rootChildOf (::Display* display, ::Window window)
{
    while (window != 0)
    {
        const auto parent = parentOf (display, window);

        if (! parent)
            return 0;

        if (*parent == 0)
            return window;

        window = *parent;
    }

    return 0;
}

bool XWindowTree::hasProperty (::Display* display, ::Window window, ::Atom property)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Atom type = None;
    int format = 0;
    unsigned long numItems = 0, bytesAfter = 0;
    unsigned char* data = nullptr;
    x->xGetWindowProperty (display, window, property, 0, 1, False, AnyPropertyType, &type, &format,
                           &numItems, &bytesAfter, &data);

    if (data != nullptr)
        x->xFree (data);

    // An absent property comes back with type None, which the initial value also gives if the
    // request fails.
    return type != None;
}

std::optional<unsigned long> XWindowTree::singleValueOf (::Display* display, ::Window window, ::Atom property, ::Atom type)
{
    auto* x = juce::X11Symbols::getInstance();
    ::Atom actualType = None;
    int format = 0;
    unsigned long numItems = 0, bytesAfter = 0;
    unsigned char* data = nullptr;

    // A property of another type comes back with its actual type, so the check below yields none.
    if (x->xGetWindowProperty (display, window, property, 0, 1, False, type, &actualType, &format,
                               &numItems, &bytesAfter, &data) != Success)
        return std::nullopt;

    std::optional<unsigned long> value;

    if (data != nullptr)
    {
        // Xlib hands 32-bit items over as longs.
        if (actualType == type && format == 32 && numItems == 1)
            value = *reinterpret_cast<unsigned long*> (data);

        x->xFree (data);
    }

    return value;
}
