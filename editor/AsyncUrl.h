#pragma once

#include <juce_graphics/juce_graphics.h>

#include <atomic>
#include <memory>

/**
    Fetches one URL per start on its own thread "url", so the user interface
    never waits for the network: the reply body as text, or a decoded image.

    The result goes to the listeners on the url thread while it holds JUCE's
    message-manager lock, last added first, so listeners may touch components
    directly. A listener may remove itself or others during its call.

    Every fetch is bounded: the connection gives up after connectionTimeoutMs,
    a transfer slower than 100 bytes a second for as long, the body may hold
    at most the limit's bytes, and a second thread "url deadline" abandons the
    transfer when the fetch runs past its deadline, however the server drips.
    Only a complete body counts: one that arrived without a transfer error,
    as long as the reply's Content-Length says when it gives one (a reply
    with two such header lines is refused, whatever they say), within the
    limits and, for text, valid UTF-8 without a NUL; anything else is a
    failure. stop() aborts a transfer in progress; the threads always end by
    themselves and are never killed. Redirects are not followed, so an HTTPS
    address is never left for another one. A local image file is read only
    when it is a regular file.

    The transfer uses libcurl directly (JUCE's own stream uses it too): JUCE
    hands on the reply's header lines without the first one, which hid a
    second Content-Length.

    Threads: start, stop and the listener list on the message thread;
    progressChanged on the url thread under listenersLock, without the
    message-manager lock.
*/
class AsyncUrl : public juce::Thread,
                 public juce::ChangeBroadcaster
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** A text fetch succeeded: a non-empty body with a status of at most 399. */
        virtual void textLoaded (AsyncUrl*, const juce::String& /*text*/) {}

        /** An image fetch ended; the image is invalid when nothing could be decoded. */
        virtual void imageLoaded (AsyncUrl*, const juce::Image&) {}

        /** A text fetch failed; status is the HTTP status as decimal text, "0" when
            no connection was made. getProblem tells what else went wrong. */
        virtual void loadFailed (AsyncUrl*, const juce::String& /*status*/) {}

        /** Transfer progress, 0 to 1, when the length of the body is known. */
        virtual void progressChanged (AsyncUrl*, float /*fraction*/) {}
    };

    enum Mode
    {
        fetchText = 0,
        fetchImage = 1
    };

    /** What, besides its HTTP status, kept the last text fetch from
        delivering a body. */
    enum class Problem
    {
        none,
        noConnection,     // no reply arrived
        unusableLength,   // the reply's Content-Length is not one number, or it has two
        tooLarge,         // the body is longer than the limit
        cutShort,         // the transfer broke off before the body was complete
        tooSlow,          // the fetch ran past its deadline
        notText,          // the body is not UTF-8, or holds a NUL
        empty             // the body is empty
    };

    static constexpr int connectionTimeoutMs = 1000;

    /** Bounds on one fetch: the body's size, and the time from the start to
        its last byte. */
    struct Limits
    {
        juce::int64 maxBodyBytes;
        int deadlineMs;
    };

    AsyncUrl();

    /** Stops a running fetch first. */
    ~AsyncUrl() override;

    /** Adds a listener once; a listener already there is not added again. */
    void addListener (Listener* listener);
    void removeListener (Listener* listener);

    /** Starts one fetch unless one is running. Returns whether it started. */
    bool startFetch (const juce::URL& address, Mode fetchMode, Limits fetchLimits);

    /** Abandons a running fetch and waits until the thread has ended; no
        listener is called for it. */
    void stop();

    /** The HTTP status of the last text fetch: -1 until it starts, 0 when no
        connection was made. */
    int getStatusCode() const noexcept                { return statusCode.load(); }

    /** Why the last text fetch failed; read it once the result was delivered. */
    Problem getProblem() const noexcept               { return problem.load(); }

    /** The body of the last text fetch; read it once the result was delivered. */
    const juce::String& getResultText() const noexcept  { return resultText; }

private:
    class Deadline;
    class Transfer;

    void run() override;
    bool fetchBody (juce::MemoryOutputStream& body);
    bool progressCallback (juce::int64 done, juce::int64 total);
    void abandonTransfer();
    bool shouldAbandon() const;
    void deliver (const juce::Image& image);

    juce::CriticalSection listenersLock;
    juce::Array<Listener*> listeners;

    std::atomic<int> mode { fetchText };
    std::atomic<int> statusCode { 0 };
    std::atomic<bool> cancelled { false };
    std::atomic<bool> pastDeadline { false };
    std::atomic<Problem> problem { Problem::none };
    Limits limits { 0, 0 };
    juce::URL url;
    juce::String resultText;

    // The transfer in progress, so that stop() and the deadline can wake it.
    juce::CriticalSection transferLock;
    Transfer* activeTransfer = nullptr;

    std::unique_ptr<Deadline> deadline;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AsyncUrl)
};
