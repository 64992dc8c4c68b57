// Built into the VST3 plug-in only: JUCE's edit controller derives from the
// VST3 SDK's EditController, which keeps the host's component handler.
#include "core/EditControllerLink.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wunused-parameter", "-Wextra-semi", "-Wnon-virtual-dtor",
                                     "-Wdeprecated-declarations", "-Wextra")
#include <public.sdk/source/vst/vsteditcontroller.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    void restartWithNewValues (Steinberg::Vst::IEditController& controller)
    {
        // JUCE's controller asks for this only when its program parameter lags
        // behind, which it no longer does once the host's program call returned.
        if (auto* sdkController = dynamic_cast<Steinberg::Vst::EditController*> (&controller))
            if (auto* handler = sdkController->getComponentHandler())
                handler->restartComponent (Steinberg::Vst::kParamValuesChanged);
    }

    const bool notifierSet = (EditControllerLink::setValuesChangedNotifier (&restartWithNewValues), true);
}
