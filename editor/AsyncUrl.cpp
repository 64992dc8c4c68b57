#include "editor/AsyncUrl.h"

#include "core/RegularFile.h"
#include "core/Utf8.h"

namespace
{
    constexpr int readChunkBytes = 4096;
    constexpr int minimumImageBytes = 5;

    constexpr juce::int64 noLengthGiven = -1;
    constexpr juce::int64 unusableLength = -2;

    /** The reply's Content-Length: noLengthGiven, or unusableLength when it is
        not one decimal number (JUCE joins repeated headers with commas). */
    juce::int64 readDeclaredLength (juce::WebInputStream& stream)
    {
        const auto headers = stream.getResponseHeaders();

        if (! headers.containsKey ("Content-Length"))
            return noLengthGiven;

        const auto text = headers["Content-Length"].trim();

        if (text.isEmpty() || text.length() > 18 || ! text.containsOnly ("0123456789"))
            return unusableLength;

        return text.getLargeIntValue();
    }
}

/** Abandons the transfer when the fetch runs past its deadline: JUCE's
    stream only gives up on a connection that stays silent, not on one that
    drips. */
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
        const juce::ScopedLock sl (streamLock);

        if (activeStream != nullptr)
            activeStream->cancel();
    }

    // The transfer is aborted and every network wait is bounded, so the
    // thread ends by itself; it is never killed.
    waitForThreadToExit (-1);
}

void AsyncUrl::abandonTransfer()
{
    pastDeadline = true;

    const juce::ScopedLock sl (streamLock);

    if (activeStream != nullptr)
        activeStream->cancel();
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
        const auto* text = static_cast<const char*> (body.getData());
        const bool readable = complete && Utf8::isValid (text, body.getDataSize());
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

    auto stream = openStream();

    if (stream == nullptr)
        return false;

    const bool complete = readBody (*stream, body);

    const juce::ScopedLock sl (streamLock);
    activeStream = nullptr;
    return complete;
}

std::unique_ptr<juce::WebInputStream> AsyncUrl::openStream()
{
    auto web = std::make_unique<juce::WebInputStream> (url, false);
    web->withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);

    {
        const juce::ScopedLock sl (streamLock);

        if (cancelled || pastDeadline)
            return nullptr;

        activeStream = web.get();
    }

    const bool connected = web->connect (nullptr);

    if (mode == fetchText)
        statusCode = connected ? web->getStatusCode() : 0;

    if (! connected)
    {
        problem = Problem::noConnection;
        const juce::ScopedLock sl (streamLock);
        activeStream = nullptr;
        return nullptr;
    }

    return web;
}

bool AsyncUrl::readBody (juce::WebInputStream& stream, juce::MemoryOutputStream& body)
{
    const auto declared = readDeclaredLength (stream);

    if (declared == unusableLength || declared > limits.maxBodyBytes)
    {
        problem = declared == unusableLength ? Problem::unusableLength : Problem::tooLarge;
        return false;
    }

    char buffer[readChunkBytes];

    while (! stream.isExhausted())
    {
        // One byte more than the limit shows that the body is too big.
        const auto room = limits.maxBodyBytes + 1 - (juce::int64) body.getDataSize();
        const auto n = stream.read (buffer, (int) juce::jmin ((juce::int64) readChunkBytes, room));

        if (n <= 0)
            break;

        body.write (buffer, (size_t) n);

        if ((juce::int64) body.getDataSize() > limits.maxBodyBytes)
        {
            problem = Problem::tooLarge;
            return false;
        }

        if (! progressCallback ((juce::int64) body.getDataSize(), declared))
            return false;
    }

    // A transfer error (a reset, a stall, a body cut short) ends the stream
    // like a complete body does: only the error and the length tell them apart.
    if (stream.isError() || (declared != noLengthGiven && declared != (juce::int64) body.getDataSize()))
    {
        problem = Problem::cutShort;
        return false;
    }

    return true;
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

    return ! (cancelled || pastDeadline || threadShouldExit());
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
