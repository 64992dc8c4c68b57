#include "editor/AsyncUrl.h"

#include "core/RegularFile.h"
#include "core/Utf8.h"

#include <cstring>

#include <curl/curl.h>

namespace
{
    constexpr int minimumImageBytes = 5;

    // How long a transfer waits for the network before it looks at its flags again;
    // stop() and the deadline wake it at once.
    constexpr int pollMs = 200;

    // Below 100 bytes a second for as long as a connection may take, a transfer has stalled.
    constexpr long lowSpeedBytesPerSecond = 100;

    constexpr juce::int64 noLengthGiven = -1;

    /** Whether the header line is one of the given field, its name in any letter case. */
    bool isField (const std::string& line, const char* name)
    {
        const auto length = std::strlen (name);
        return line.size() > length && line[length] == ':' && strncasecmp (line.c_str(), name, length) == 0;
    }

    /** A header line's value without the spaces and line end around it. */
    juce::String valueOf (const std::string& line)
    {
        const auto colon = line.find (':');
        return juce::String (line.substr (colon + 1)).trim();
    }

    bool containsNul (const juce::MemoryOutputStream& body)
    {
        return std::memchr (body.getData(), 0, body.getDataSize()) != nullptr;
    }
}

/** One GET through libcurl's multi interface, so that stop() and the deadline
    can wake it at once. Every header line of the reply is seen here as it
    came: JUCE's stream drops the first one, so a reply whose first line gives
    one Content-Length and a later line another would pass there as a reply
    of one length. */
class AsyncUrl::Transfer
{
public:
    Transfer (AsyncUrl& fetcher, juce::MemoryOutputStream& bodyToFill) : owner (fetcher), body (bodyToFill) {}

    ~Transfer()
    {
        if (multi != nullptr && easy != nullptr)
            curl_multi_remove_handle (multi, easy);

        if (easy != nullptr)
            curl_easy_cleanup (easy);

        if (multi != nullptr)
            curl_multi_cleanup (multi);
    }

    /** Runs the transfer to its end, a failure or an abandonment; true when
        the whole body arrived. */
    bool perform()
    {
        if (easy == nullptr || multi == nullptr || ! configure() || curl_multi_add_handle (multi, easy) != CURLM_OK)
            return false;

        int running = 1;

        while (running > 0 && ! owner.shouldAbandon())
        {
            if (curl_multi_perform (multi, &running) != CURLM_OK)
                break;

            if (running > 0)
                curl_multi_poll (multi, nullptr, 0, pollMs, nullptr);
        }

        long status = 0;
        curl_easy_getinfo (easy, CURLINFO_RESPONSE_CODE, &status);
        responseStatus = (int) status;

        int queued = 0;
        const auto* message = curl_multi_info_read (multi, &queued);
        const bool finished = running == 0 && message != nullptr && message->msg == CURLMSG_DONE;
        return finished && message->data.result == CURLE_OK
            && (declaredLength == noLengthGiven || declaredLength == (juce::int64) body.getDataSize());
    }

    /** Ends a wait for the network at once; any thread. */
    void wake()     { curl_multi_wakeup (multi); }

    int getResponseStatus() const noexcept    { return responseStatus; }

private:
    bool configure()
    {
        address = owner.url.toString (true).toStdString();
        const auto agent = juce::String (JucePlugin_Name "/" JucePlugin_VersionString).toStdString();

        return curl_easy_setopt (easy, CURLOPT_URL, address.c_str()) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_USERAGENT, agent.c_str()) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_CONNECTTIMEOUT_MS, (long) connectionTimeoutMs) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_LOW_SPEED_LIMIT, lowSpeedBytesPerSecond) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_LOW_SPEED_TIME, (long) juce::jmax (1, connectionTimeoutMs / 1000)) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_HEADERFUNCTION, &Transfer::headerLine) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_HEADERDATA, this) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, &Transfer::bodyBytes) == CURLE_OK
            && curl_easy_setopt (easy, CURLOPT_WRITEDATA, this) == CURLE_OK;
    }

    /** Collects the Content-Length lines of the reply's head and judges them
        at its end, before any of the body is taken. Returning less than the
        line's size aborts the transfer. */
    static size_t headerLine (char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*> (user);
        const auto numBytes = size * count;
        const std::string line (data, numBytes);

        // A status line starts a reply's head (a 100 Continue has one of its own).
        if (line.rfind ("HTTP/", 0) == 0)
            transfer.lengths.clear();
        else if (isField (line, "Content-Length"))
            transfer.lengths.add (valueOf (line));
        else if (line == "\r\n" || line == "\n")
            return transfer.judgeLengths() ? numBytes : 0;

        return numBytes;
    }

    /** One Content-Length at most, a decimal number within the body limit. */
    bool judgeLengths()
    {
        if (lengths.isEmpty())
            return true;

        const auto& text = lengths[0];

        if (lengths.size() > 1 || text.isEmpty() || text.length() > 18 || ! text.containsOnly ("0123456789"))
        {
            owner.problem = Problem::unusableLength;
            return false;
        }

        declaredLength = text.getLargeIntValue();

        if (declaredLength > owner.limits.maxBodyBytes)
        {
            owner.problem = Problem::tooLarge;
            return false;
        }

        return true;
    }

    static size_t bodyBytes (char* data, size_t size, size_t count, void* user)
    {
        auto& transfer = *static_cast<Transfer*> (user);
        const auto numBytes = size * count;

        if ((juce::int64) (transfer.body.getDataSize() + numBytes) > transfer.owner.limits.maxBodyBytes)
        {
            transfer.owner.problem = Problem::tooLarge;
            return 0;
        }

        transfer.body.write (data, numBytes);
        return transfer.owner.progressCallback ((juce::int64) transfer.body.getDataSize(), transfer.declaredLength) ? numBytes : 0;
    }

    AsyncUrl& owner;
    juce::MemoryOutputStream& body;
    CURL* const easy = curl_easy_init();
    CURLM* const multi = curl_multi_init();
    std::string address;
    juce::StringArray lengths;
    juce::int64 declaredLength = noLengthGiven;
    int responseStatus = 0;

    JUCE_DECLARE_NON_COPYABLE (Transfer)
};

/** Abandons the transfer when the fetch runs past its deadline: the
    transfer's own limits give up on a connection that stays silent or
    crawls, not on one that drips just fast enough. */
class AsyncUrl::Deadline : public juce::Thread
{
public:
    Deadline (AsyncUrl& fetcher, int ms) : juce::Thread ("url deadline"), owner (fetcher), deadlineMs (ms) {}

    ~Deadline() override
    {
        signalThreadShouldExit();
        notify();
        stopThread (-1);
    }

private:
    void run() override
    {
        if (! wait (deadlineMs) && ! threadShouldExit())
            owner.abandonTransfer();
    }

    AsyncUrl& owner;
    const int deadlineMs;
};

AsyncUrl::AsyncUrl() : juce::Thread ("url")
{
}

AsyncUrl::~AsyncUrl()
{
    stop();
}

void AsyncUrl::addListener (Listener* listener)
{
    const juce::ScopedLock sl (listenersLock);
    listeners.addIfNotAlreadyThere (listener);
}

void AsyncUrl::removeListener (Listener* listener)
{
    const juce::ScopedLock sl (listenersLock);
    listeners.removeFirstMatchingValue (listener);
}

bool AsyncUrl::startFetch (const juce::URL& address, Mode fetchMode, Limits fetchLimits)
{
    if (isThreadRunning())
        return false;

    mode = fetchMode;
    limits = fetchLimits;
    statusCode = -1;
    cancelled = false;
    url = address;
    return startThread();
}

void AsyncUrl::stop()
{
    cancelled = true;
    signalThreadShouldExit();

    {
        const juce::ScopedLock sl (transferLock);

        if (activeTransfer != nullptr)
            activeTransfer->wake();
    }

    // The transfer is aborted and every network wait is bounded, so the
    // thread ends by itself; it is never killed.
    waitForThreadToExit (-1);
}

void AsyncUrl::abandonTransfer()
{
    pastDeadline = true;

    const juce::ScopedLock sl (transferLock);

    if (activeTransfer != nullptr)
        activeTransfer->wake();
}

bool AsyncUrl::shouldAbandon() const
{
    return cancelled || pastDeadline || threadShouldExit();
}

//==============================================================================
void AsyncUrl::run()
{
    statusCode = 0;
    pastDeadline = false;
    problem = Problem::none;
    juce::MemoryOutputStream body;

    deadline = std::make_unique<Deadline> (*this, limits.deadlineMs);
    deadline->startThread();

    const bool complete = fetchBody (body) && ! pastDeadline;

    deadline.reset();

    // Whatever else broke off the transfer, the deadline was its cause; and
    // a transfer that ends before a status line arrived had no reply at all.
    if (pastDeadline)
        problem = Problem::tooSlow;
    else if (mode == fetchText && statusCode == 0)
        problem = Problem::noConnection;

    if (cancelled || threadShouldExit())
        return;

    if (mode == fetchText)
    {
        // A NUL would end the text early in whoever reads it next.
        const auto* text = static_cast<const char*> (body.getData());
        const bool readable = complete && Utf8::isValid (text, body.getDataSize()) && ! containsNul (body);
        resultText = readable ? juce::String::fromUTF8 (text, (int) body.getDataSize()) : juce::String();

        if (complete && ! readable)
            problem = Problem::notText;
        else if (readable && resultText.isEmpty())
            problem = Problem::empty;

        deliver ({});
    }
    else
    {
        deliver (complete && body.getDataSize() >= (size_t) minimumImageBytes
                     ? juce::ImageFileFormat::loadFrom (body.getData(), body.getDataSize())
                     : juce::Image());
    }
}

bool AsyncUrl::fetchBody (juce::MemoryOutputStream& body)
{
    if (mode == fetchImage && url.isLocalFile())
    {
        const auto file = RegularFile::read (url.getLocalFile(), limits.maxBodyBytes);
        body.write (file.bytes.getData(), file.bytes.getSize());
        return file.status == RegularFile::ReadStatus::read;
    }

    if (mode != fetchText && mode != fetchImage)
        return false;

    Transfer transfer (*this, body);

    {
        const juce::ScopedLock sl (transferLock);

        if (shouldAbandon())
            return false;

        activeTransfer = &transfer;
    }

    const bool complete = transfer.perform();

    if (mode == fetchText)
        statusCode = transfer.getResponseStatus();

    // A transfer that broke off after the reply began was cut short; what
    // stopped it on purpose has said so already.
    if (! complete && problem == Problem::none && statusCode > 0)
        problem = Problem::cutShort;

    const juce::ScopedLock sl (transferLock);
    activeTransfer = nullptr;
    return complete;
}

bool AsyncUrl::progressCallback (juce::int64 done, juce::int64 total)
{
    if (total > 0)
    {
        const auto fraction = (float) done / (float) total;
        const juce::ScopedLock sl (listenersLock);

        for (int i = listeners.size(); --i >= 0;)
        {
            listeners.getUnchecked (i)->progressChanged (this, fraction);
            i = juce::jmin (i, listeners.size());
        }
    }

    return ! shouldAbandon();
}

void AsyncUrl::deliver (const juce::Image& image)
{
    // Fails when the thread is asked to stop while it waits for the lock.
    const juce::MessageManagerLock mml (this);

    if (! mml.lockWasGained())
        return;

    const juce::ScopedLock sl (listenersLock);
    const auto status = statusCode.load();
    const bool succeeded = resultText.isNotEmpty() && status <= 399;

    for (int i = listeners.size(); --i >= 0;)
    {
        auto* listener = listeners.getUnchecked (i);

        if (mode == fetchImage)
            listener->imageLoaded (this, image);
        else if (succeeded)
            listener->textLoaded (this, resultText);
        else
            listener->loadFailed (this, juce::String (status));

        i = juce::jmin (i, listeners.size());
    }
}
