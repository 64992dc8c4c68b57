#pragma once

#include "editor/Clipboard.h"
#include "editor/DesktopLauncher.h"
#include "editor/Notifier.h"

/** What an editor asks of the desktop it runs on. The objects are not owned
    and outlive every editor that uses them. */
struct PlatformServices
{
    Clipboard& clipboard;
    DesktopLauncher& launcher;
    Notifier& notifier;

    /** The desktop's own clipboard, programs and alert windows. */
    static PlatformServices desktop();
};
