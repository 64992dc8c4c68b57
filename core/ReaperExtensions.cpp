/*
 * Wraps REAPER's host-application interface, queried from a VST3 host context, and offers
 * transport and naming helpers on top of REAPER API functions. createFromHostContext is the only
 * way to get an instance: it queries the interface and checks that the API answers. On the first
 * success it fills the process-wide Native function pointers, which later instances reuse. Each
 * helper checks its pointers for null and reports false, or an empty name, when REAPER did not
 * supply a function.
 */
#include "core/ReaperExtensions.h"
#include "core/ReaperHostApplication.h"

namespace juce
{

namespace
{
enum HostingObject : unsigned int
{
    hostingTrack = 1,
    hostingTake = 2
};
} // namespace

std::unique_ptr<ReaperExtensions> ReaperExtensions::createFromHostContext (Steinberg::FUnknown* hostContext)
{
    if (hostContext == nullptr)
        return {};

    void* queried = nullptr;

    if (hostContext->queryInterface (reaperHostApplicationIid, &queried) != Steinberg::kResultOk || queried == nullptr)
        return {};

    // The new object owns the interface reference at once, so the early return below still
    // releases it through the destructor.
    std::unique_ptr<ReaperExtensions> extensions (new ReaperExtensions (static_cast<IReaperHostApplication*> (queried)));

    // A host that answers the interface query but offers no working API is not REAPER.
    if (extensions->getFunction ("GetCursorPosition") == nullptr)
        return {};

    // Only the first instance that passes the check fills the shared pointers. isLoaded tests
    // GetCursorPosition, which performInit loads first.
    if (! Native::isLoaded())
        Native::performInit (*extensions);

    return extensions;
}

ReaperExtensions::ReaperExtensions (IReaperHostApplication* application)
    : hostApplication (application)
{
}

ReaperExtensions::~ReaperExtensions()
{
    if (hostApplication != nullptr)
        hostApplication->release();
}

void* ReaperExtensions::getFunction (const char* name) const
{
    return hostApplication->getReaperApi (name);
}

void* ReaperExtensions::getHostingObject (unsigned int which) const
{
    return hostApplication->getReaperParent (which);
}

void ReaperExtensions::Native::performInit (const ReaperExtensions& extensions)
{
    // Casts the untyped lookup result to the exact pointer type of the field passed in, so each
    // line below needs only the name. A name REAPER lacks leaves that field null.
    const auto load = [&extensions] (auto& function, const char* name)
    {
        function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (extensions.getFunction (name));
    };

    load (GetCursorPosition, "GetCursorPosition");
    load (OnPlayButton, "OnPlayButton");
    load (OnStopButton, "OnStopButton");
    load (CSurf_OnRecord, "CSurf_OnRecord");
    load (CSurf_OnStop, "CSurf_OnStop");
    load (CSurf_GoStart, "CSurf_GoStart");
    load (SetEditCurPos, "SetEditCurPos");
    load (GetTakeName, "GetTakeName");
    load (GetSetMediaTrackInfo_String, "GetSetMediaTrackInfo_String");
    load (Audio_IsRunning, "Audio_IsRunning");
}

String ReaperExtensions::getHostingName() const
{
    // The take name wins when it is non-empty; a null or empty take name falls through to the
    // track name.
    if (Native::GetTakeName != nullptr)
    {
        if (const char* takeName = Native::GetTakeName (getHostingObject (hostingTake)); takeName != nullptr && *takeName != 0)
            return String::fromUTF8 (takeName);
    }

    if (Native::GetSetMediaTrackInfo_String != nullptr)
    {
        // The buffer is zero-filled so that it starts as an empty string. Its last byte is forced
        // to 0 before conversion, so an unterminated result still stops within 2048 bytes.
        char buffer[2048] = {};

        if (Native::GetSetMediaTrackInfo_String (getHostingObject (hostingTrack), "P_NAME", buffer, false))
        {
            buffer[sizeof (buffer) - 1] = 0;
            return String::fromUTF8 (buffer);
        }
    }

    return {};
}

bool ReaperExtensions::setPlaying (bool shouldPlay) const
{
    if (Native::OnPlayButton == nullptr || Native::OnStopButton == nullptr)
        return false;

    shouldPlay ? Native::OnPlayButton() : Native::OnStopButton();
    return true;
}

bool ReaperExtensions::setRecording (bool shouldRecord) const
{
    if (Native::CSurf_OnRecord == nullptr || Native::CSurf_OnStop == nullptr)
        return false;

    shouldRecord ? Native::CSurf_OnRecord() : Native::CSurf_OnStop();
    return true;
}

bool ReaperExtensions::goToStart() const
{
    if (Native::CSurf_GoStart == nullptr)
        return false;

    Native::CSurf_GoStart();
    return true;
}

bool ReaperExtensions::setEditCursor (double timeInSeconds) const
{
    if (Native::SetEditCurPos == nullptr)
        return false;

    // Both flags are true: the view follows the cursor, and playback seeks to it.
    Native::SetEditCurPos (timeInSeconds, true, true);
    return true;
}

bool ReaperExtensions::isAudioRunning() const
{
    return Native::Audio_IsRunning != nullptr && Native::Audio_IsRunning() != 0;
}

} // namespace juce
