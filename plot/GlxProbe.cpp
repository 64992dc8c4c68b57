/*
 * Works out once per process whether GLX can give a 3.2 core context. It opens its own X
 * connection, checks for the GLX extension and picks a matching framebuffer configuration. It then
 * tries to make a context current on a 1x1 window, and any X error raised meanwhile counts as
 * failure. X resources are released before each function returns.
 */
#include "plot/GlxProbe.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <memory>

namespace
{
    // GLX reports a refused context as an X error; the default handler would
    // end the process. Only whether one happened matters here.
    bool xErrorSeen = false;

    // Only records that an error arrived.
    int noteXError (Display*, XErrorEvent*)
    {
        xErrorSeen = true;
        return 0;
    }

    struct ScopedErrorTrap
    {
        explicit ScopedErrorTrap (Display* d) : display (d)
        {
            // Earlier requests are flushed first, so their errors reach the old handler rather
            // than this trap, and the flag starts clear.
            XSync (display, False);
            xErrorSeen = false;
            previous = XSetErrorHandler (noteXError);
        }

        ~ScopedErrorTrap()
        {
            // XSync makes the server report errors from the probe's requests while noteXError is
            // still installed.
            XSync (display, False);
            XSetErrorHandler (previous);
        }

        Display* display;
        XErrorHandler previous = nullptr;
    };

    struct DisplayCloser { void operator() (Display* d) const { XCloseDisplay (d); } };
    struct XFreer        { void operator() (void* p) const     { XFree (p); } };

    // The same framebuffer the plot asks JUCE for: 8 bits per channel and
    // alpha, a 16-bit depth buffer, no stencil, double-buffered.
    constexpr int framebufferAttributes[] =
    {
        GLX_X_RENDERABLE,  True,
        GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT,
        GLX_RENDER_TYPE,   GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER,  True,
        GLX_RED_SIZE,      8,
        GLX_GREEN_SIZE,    8,
        GLX_BLUE_SIZE,     8,
        GLX_ALPHA_SIZE,    8,
        GLX_DEPTH_SIZE,    16,
        None
    };

    constexpr int coreContextAttributes[] =
    {
        GLX_CONTEXT_MAJOR_VERSION_ARB, 3,
        GLX_CONTEXT_MINOR_VERSION_ARB, 2,
        GLX_CONTEXT_PROFILE_MASK_ARB,  GLX_CONTEXT_CORE_PROFILE_BIT_ARB,
        None
    };

    using CreateContextAttribs = GLXContext (*) (Display*, GLXFBConfig, GLXContext, Bool, const int*);

    bool canMakeCoreContextCurrent (Display* display, GLXFBConfig config)
    {
        // The attribute-based creation call is an extension, so it is looked up at run time;
        // without it no core context can be asked for.
        const auto createContext = reinterpret_cast<CreateContextAttribs> (
            glXGetProcAddressARB (reinterpret_cast<const GLubyte*> ("glXCreateContextAttribsARB")));

        if (createContext == nullptr)
            return false;

        std::unique_ptr<XVisualInfo, XFreer> visual (glXGetVisualFromFBConfig (display, config));

        if (visual == nullptr)
            return false;

        const auto root = RootWindow (display, visual->screen);
        XSetWindowAttributes attributes {};
        // The window gets a colormap of the configuration's visual rather than the root's.
        attributes.colormap = XCreateColormap (display, root, visual->visual, AllocNone);
        const auto window = XCreateWindow (display, root, 0, 0, 1, 1, 0, visual->depth, InputOutput,
                                           visual->visual, CWColormap, &attributes);
        bool madeCurrent = false;

        // No shared context is passed, and direct rendering is requested.
        if (const auto context = createContext (display, config, nullptr, True, coreContextAttributes))
        {
            madeCurrent = glXMakeCurrent (display, window, context) == True;
            // The context is unbound before it is destroyed.
            glXMakeCurrent (display, None, nullptr);
            glXDestroyContext (display, context);
        }

        XDestroyWindow (display, window);
        XFreeColormap (display, attributes.colormap);
        return madeCurrent;
    }

    bool probe()
    {
        std::unique_ptr<Display, DisplayCloser> display (XOpenDisplay (nullptr));

        if (display == nullptr)
            return false;

        int errorBase = 0, eventBase = 0;

        if (! glXQueryExtension (display.get(), &errorBase, &eventBase))
            return false;

        int numConfigs = 0;
        // Only the first configuration returned is tried.
        std::unique_ptr<GLXFBConfig, XFreer> configs (glXChooseFBConfig (display.get(), DefaultScreen (display.get()),
                                                                         framebufferAttributes, &numConfigs));

        if (configs == nullptr || numConfigs == 0)
            return false;

        bool madeCurrent = false;

        {
            // The trap's scope ends before xErrorSeen is read, so its final XSync has already
            // delivered any pending error.
            const ScopedErrorTrap trap (display.get());
            madeCurrent = canMakeCoreContextCurrent (display.get(), configs.get()[0]);
        }

        return madeCurrent && ! xErrorSeen;
    }
}

bool GlxProbe::canCreateCoreContext()
{
    // A function-local static: probe runs only on the first call, and the language guarantees that
    // this initialisation happens once even if calls race.
    static const bool available = probe();
    return available;
}
