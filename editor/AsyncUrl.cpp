#include "editor/AsyncUrl.h"

namespace
{
    constexpr int readChunkBytes = 4096;
    constexpr int minimumImageBytes = 5;
}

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

bool AsyncUrl::startFetch (const juce::URL& address, Mode fetchMode)
{
    if (isThreadRunning())
        return false;

    mode = fetchMode;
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

//==============================================================================
void AsyncUrl::run()
{
    statusCode = 0;
    juce::MemoryOutputStream body;

    if (auto stream = openStream())
    {
        readAll (*stream, body);

        const juce::ScopedLock sl (streamLock);
        activeStream = nullptr;
    }

    if (cancelled || threadShouldExit())
        return;

    if (mode == fetchText)
    {
        resultText = body.toString();
        deliver ({});
    }
    else
    {
        deliver (body.getDataSize() >= (size_t) minimumImageBytes
                     ? juce::ImageFileFormat::loadFrom (body.getData(), body.getDataSize())
                     : juce::Image());
    }
}

std::unique_ptr<juce::InputStream> AsyncUrl::openStream()
{
    if (mode == fetchImage && url.isLocalFile())
    {
        auto file = std::make_unique<juce::FileInputStream> (url.getLocalFile());
        return file->openedOk() ? std::move (file) : nullptr;
    }

    if (mode != fetchText && mode != fetchImage)
        return nullptr;

    auto web = std::make_unique<juce::WebInputStream> (url, false);
    web->withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (0);

    {
        const juce::ScopedLock sl (streamLock);

        if (cancelled)
            return nullptr;

        activeStream = web.get();
    }

    const bool connected = web->connect (nullptr);

    if (mode == fetchText)
        statusCode = connected ? web->getStatusCode() : 0;

    if (! connected)
    {
        const juce::ScopedLock sl (streamLock);
        activeStream = nullptr;
        return nullptr;
    }

    return web;
}

void AsyncUrl::readAll (juce::InputStream& stream, juce::MemoryOutputStream& body)
{
    const auto total = stream.getTotalLength();
    char buffer[readChunkBytes];

    while (! stream.isExhausted())
    {
        const auto n = stream.read (buffer, readChunkBytes);

        if (n <= 0)
            break;

        body.write (buffer, (size_t) n);

        if (! progressCallback ((juce::int64) body.getDataSize(), total))
            break;
    }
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

    return ! (cancelled || threadShouldExit());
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
