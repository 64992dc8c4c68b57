#pragma once

// REAPER's VST3 host-application interface, declared from its public
// description: after the three FUnknown entries it offers a lookup of API
// functions by name and a lookup of the REAPER object that hosts the plug-in.

#include <juce_core/juce_core.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wunused-parameter", "-Wextra-semi", "-Wnon-virtual-dtor")
#include <pluginterfaces/base/funknown.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

class IReaperHostApplication : public Steinberg::FUnknown
{
public:
    /** REAPER's API function of that name, or null. */
    virtual void* PLUGIN_API getReaperApi (Steinberg::CStringA functionName) = 0;

    /** The REAPER object hosting the plug-in: 1 its track, 2 its media-item take; null when there is none. */
    virtual void* PLUGIN_API getReaperParent (Steinberg::uint32 which) = 0;
};

/** The interface identifier of IReaperHostApplication. */
inline const Steinberg::TUID reaperHostApplicationIid = INLINE_UID (0x79655E36, 0x77EE4267, 0xA573FEF7, 0x4912C27C);
