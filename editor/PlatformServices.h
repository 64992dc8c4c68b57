#pragma once

#include "editor/Clipboard.h"
#include "editor/DesktopLauncher.h"
#include "editor/FileDialogs.h"
#include "editor/Notifier.h"
#include "editor/UserIdentity.h"

/** What an editor asks of the desktop it runs on. The objects are not owned
    and outlive every editor that uses them. */
struct PlatformServices
{
    Clipboard& clipboard;
    DesktopLauncher& launcher;
    Notifier& notifier;
    FileDialogs& fileDialogs;
    UserIdentity& identity;

    /** The desktop's own clipboard, programs and accounts, and our message boxes and file dialogs. */
    static PlatformServices desktop();
};
