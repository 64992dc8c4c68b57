/*
 * Builds the services from function-local statics, created on the first call and shared by every
 * later call.
 */
#include "editor/PlatformServices.h"

PlatformServices PlatformServices::desktop()
{
    static JuceClipboard clipboard;
    static XdgDesktopLauncher launcher;
    static JuceNotifier notifier;
    // Its notifier is declared earlier, so it is constructed first and destroyed after the file
    // dialogs.
    static JuceFileDialogs fileDialogs { notifier };
    static SystemUserIdentity identity;
    return { clipboard, launcher, notifier, fileDialogs, identity };
}
