#include "editor/PlatformServices.h"

PlatformServices PlatformServices::desktop()
{
    static JuceClipboard clipboard;
    static JuceDesktopLauncher launcher;
    static JuceNotifier notifier;
    return { clipboard, launcher, notifier };
}
