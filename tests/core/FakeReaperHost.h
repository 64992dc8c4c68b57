/*
 * Stands in for the host side of the plug-in's host interface in tests. queryInterface hands out
 * IReaperHostApplication, getReaperApi returns pointers to static functions by name, and
 * getReaperParent returns handles for a track and, when one is set, a take. The static functions
 * read and write one static State, which each constructor resets. Tests therefore set State fields
 * before calling and inspect calls and editCursor afterwards. Offering fewer names, or refusing
 * the interface, lets tests check how the plug-in copes with a host that lacks them.
 */
#pragma once

#include "core/ReaperHostApplication.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

/**
    A host context that answers REAPER's VST3 interface, with a small fake of
    the REAPER functions the plug-in uses. The functions are plain C functions,
    as REAPER's are, so they work on one shared state.
*/
class FakeReaperHost : public IReaperHostApplication
{
public:
    struct State
    {
        std::string trackName, takeName;
        bool hasTake = false;
        /* Returned as it is by Audio_IsRunning. */
        int audioRunning = 0;
        std::vector<std::string> calls;
        /* Stays -1 until SetEditCurPos runs; then it holds the time, or -2 when moveView or
           seekPlay is false. */
        double editCursor = -1.0;
    };

    static State& state()
    {
        /* A function-local static, so functions with no object can reach it. */
        static State s;
        return s;
    }

    /** A REAPER whose API offers every function, or only the named ones. */
    explicit FakeReaperHost (std::set<std::string> offeredFunctions = allFunctions(), bool answersInterface = true)
        : offered (std::move (offeredFunctions)), answers (answersInterface)
    {
        /* Each new fake starts from an empty State; fakes alive at the same time share it. */
        state() = {};
    }

    static std::set<std::string> allFunctions()
    {
        return { "GetCursorPosition", "OnPlayButton", "OnStopButton", "CSurf_OnRecord", "CSurf_OnStop",
                 "CSurf_GoStart", "SetEditCurPos", "GetTakeName", "GetSetMediaTrackInfo_String", "Audio_IsRunning" };
    }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override
    {
        /* Compares every byte of the interface id; the reference added here is the caller's to
           release. */
        if (answers && std::memcmp (iid, reaperHostApplicationIid, sizeof (Steinberg::TUID)) == 0)
        {
            addRef();
            *obj = static_cast<IReaperHostApplication*> (this);
            return Steinberg::kResultOk;
        }

        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    /* Counting only: nothing is deleted when the count falls, and references starts at 1 for the
       creator, so balanced use ends back at 1. */
    Steinberg::uint32 PLUGIN_API addRef() override { return (Steinberg::uint32) ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return (Steinberg::uint32) --references; }

    void* PLUGIN_API getReaperApi (Steinberg::CStringA name) override
    {
        /* A name that is not offered gives nullptr, as a host without that function would. */
        if (offered.count (name) == 0)
            return nullptr;

        const std::string n (name);

        /* Plain function pointers are cast to void* as the interface returns them; callers must
           cast back to the exact signature before calling. */
        if (n == "GetCursorPosition")           return reinterpret_cast<void*> (&getCursorPosition);
        if (n == "OnPlayButton")                return reinterpret_cast<void*> (&onPlayButton);
        if (n == "OnStopButton")                return reinterpret_cast<void*> (&onStopButton);
        if (n == "CSurf_OnRecord")              return reinterpret_cast<void*> (&onRecord);
        if (n == "CSurf_OnStop")                return reinterpret_cast<void*> (&onStop);
        if (n == "CSurf_GoStart")               return reinterpret_cast<void*> (&goStart);
        if (n == "SetEditCurPos")               return reinterpret_cast<void*> (&setEditCurPos);
        if (n == "GetTakeName")                 return reinterpret_cast<void*> (&getTakeName);
        if (n == "GetSetMediaTrackInfo_String") return reinterpret_cast<void*> (&getSetMediaTrackInfoString);
        if (n == "Audio_IsRunning")             return reinterpret_cast<void*> (&audioIsRunning);
        return nullptr;
    }

    void* PLUGIN_API getReaperParent (Steinberg::uint32 which) override
    {
        /* 1 asks for the track and 2 for the take; the handles are addresses of two static ints,
           which getTakeName and getSetMediaTrackInfoString recognise. */
        if (which == 1)
            return &trackObject;

        return which == 2 && state().hasTake ? &takeObject : nullptr;
    }

    int getReferenceCount() const { return references; }

private:
    static inline int trackObject = 1, takeObject = 2;

    static double getCursorPosition() { return 0.0; }
    static void onPlayButton()  { state().calls.push_back ("OnPlayButton"); }
    static void onStopButton()  { state().calls.push_back ("OnStopButton"); }
    static void onRecord()      { state().calls.push_back ("CSurf_OnRecord"); }
    static void onStop()        { state().calls.push_back ("CSurf_OnStop"); }
    static void goStart()       { state().calls.push_back ("CSurf_GoStart"); }
    static int audioIsRunning() { return state().audioRunning; }

    static void setEditCurPos (double time, bool moveView, bool seekPlay)
    {
        state().calls.push_back ("SetEditCurPos");
        state().editCursor = moveView && seekPlay ? time : -2.0;
    }

    static const char* getTakeName (void* take)
    {
        /* Points into State's string, valid until takeName changes. */
        return take == &takeObject ? state().takeName.c_str() : nullptr;
    }

    static bool getSetMediaTrackInfoString (void* track, const char* parameter, char* buffer, bool set)
    {
        /* Only reading P_NAME of the fake track succeeds; any set request fails. */
        if (track != &trackObject || set || std::string (parameter) != "P_NAME")
            return false;

        /* Copies at most 2047 characters of the name into buffer. */
        std::strncpy (buffer, state().trackName.c_str(), 2047);
        return true;
    }

    std::set<std::string> offered;
    bool answers;
    int references = 1;
};
