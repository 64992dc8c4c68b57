#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class IReaperHostApplication;

namespace juce
{

/**
    Access to REAPER's programming interface for one plug-in instance.

    Made from the VST3 host context; exists only when the host offers REAPER's
    interface and its API really answers. REAPER's functions are looked up once
    per process, by the first instance that finds REAPER, and shared by all.
*/
class ReaperExtensions
{
public:
    /** The extensions for a host context, or null outside REAPER. */
    static std::unique_ptr<ReaperExtensions> createFromHostContext (Steinberg::FUnknown* hostContext);

    ~ReaperExtensions();

    /** The name of the take hosting the plug-in, else of its track; empty when neither has one. */
    String getHostingName() const;

    /** Starts or stops playback; false when REAPER lacks the functions. */
    bool setPlaying (bool shouldPlay) const;

    /** Starts recording or stops; false when REAPER lacks the functions. */
    bool setRecording (bool shouldRecord) const;

    /** Moves to the start of the project; false when REAPER lacks the function. */
    bool goToStart() const;

    /** Moves the edit cursor, with the view and playback; false when REAPER lacks the function. */
    bool setEditCursor (double timeInSeconds) const;

    /** Whether REAPER's audio engine runs; false also when REAPER cannot tell. */
    bool isAudioRunning() const;

    /** The REAPER functions in use, shared by every instance of the process. */
    struct Native
    {
        static inline double (*GetCursorPosition)() = nullptr;
        static inline void (*OnPlayButton)() = nullptr;
        static inline void (*OnStopButton)() = nullptr;
        static inline void (*CSurf_OnRecord)() = nullptr;
        static inline void (*CSurf_OnStop)() = nullptr;
        static inline void (*CSurf_GoStart)() = nullptr;
        static inline void (*SetEditCurPos)(double time, bool moveView, bool seekPlay) = nullptr;
        static inline const char* (*GetTakeName)(void* take) = nullptr;
        static inline bool (*GetSetMediaTrackInfo_String)(void* track, const char* parameterName, char* buffer, bool setNewValue) = nullptr;
        static inline int (*Audio_IsRunning)() = nullptr;

        /** Looks every function up through the given extensions. */
        static void performInit (const ReaperExtensions&);

        /** Whether a REAPER API has been loaded, proven by its GetCursorPosition. */
        static bool isLoaded() noexcept { return GetCursorPosition != nullptr; }
    };

private:
    explicit ReaperExtensions (IReaperHostApplication* hostApplication);

    void* getFunction (const char* name) const;
    void* getHostingObject (unsigned int which) const;

    IReaperHostApplication* hostApplication;

    JUCE_DECLARE_NON_COPYABLE (ReaperExtensions)
};

} // namespace juce
