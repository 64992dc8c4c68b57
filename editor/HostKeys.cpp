#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "editor/HostKeys.h"

#include "editor/XErrorTrap.h"
#include "editor/XWindowTree.h"

namespace
{
    // JUCE keeps the low byte of the keys of X's function-key page (0xff00 to
    // 0xffff), marked with a bit above it (the arrows, F1 ...) or not (Escape,
    // Return, Tab, Backspace, Delete: below 0x20 or 0x7f).
    const int functionKeyFlag = juce::KeyPress::leftKey & ~0xff;

    // X's event type of a key press; JUCE's headers take the name back for its class.
    constexpr int xKeyPressEvent = 2;

    /** The host's window the editor's window hangs in, or 0 for a window of its own. */
    ::Window findHostWindow (::Display* display, ::Window window)
    {
        const auto parent = XWindowTree::parentOf (display, window).value_or (0);

        // A window the window manager put into a frame of its own carries WM_STATE.
        const auto wmState = juce::X11Symbols::getInstance()->xInternAtom (display, "WM_STATE", True);

        if (parent == 0 || wmState == None)
            return parent;

        return XWindowTree::hasProperty (display, window, wmState) ? 0 : parent;
    }

    unsigned int stateOf (juce::ModifierKeys mods)
    {
        return (mods.isShiftDown() ? ShiftMask : 0u) | (mods.isCtrlDown() ? ControlMask : 0u)
             | (mods.isAltDown() ? Mod1Mask : 0u);
    }
}

unsigned long HostKeys::keySymbolOf (const juce::KeyPress& key)
{
    const auto code = key.getKeyCode();

    if (code <= 0)
        return 0;

    if ((code & functionKeyFlag) != 0)
        return 0xff00ul | (unsigned long) (code & 0xff);

    if (code < 0x20 || code == 0x7f)
        return 0xff00ul | (unsigned long) code;

    // Latin-1 characters are their own key symbols; other characters are
    // Unicode ones with this mark.
    return code < 0x100 ? (unsigned long) code : 0x1000000ul | (unsigned long) code;
}

bool HostKeys::passOn (juce::Component& editor, const juce::KeyPress& key)
{
    auto* peer = editor.getPeer();
    const auto symbol = keySymbolOf (key);

    if (peer == nullptr || symbol == 0)
        return false;

    XErrorTrap trap;
    auto* display = static_cast<::Display*> (XErrorTrap::getDisplay());

    if (display == nullptr)
        return false;

    auto* x = juce::X11Symbols::getInstance();
    const auto hostWindow = findHostWindow (display, (::Window) peer->getNativeHandle());
    const auto keyCode = x->xKeysymToKeycode (display, (KeySym) symbol);

    if (hostWindow == 0 || keyCode == 0 || trap.hasFailed())
        return false;

    XEvent event {};
    auto& k = event.xkey;
    k.display = display;
    k.window = hostWindow;
    k.root = x->xRootWindow (display, x->xDefaultScreen (display));
    k.subwindow = None;
    k.time = CurrentTime;
    k.same_screen = True;
    k.state = stateOf (key.getModifiers());
    k.keycode = keyCode;

    k.type = xKeyPressEvent;
    x->xSendEvent (display, hostWindow, True, KeyPressMask, &event);

    k.type = KeyRelease;
    x->xSendEvent (display, hostWindow, True, KeyReleaseMask, &event);

    return ! trap.hasFailed();
}
