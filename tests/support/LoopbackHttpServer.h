#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

/**
    A plain-HTTP server on 127.0.0.1 for the tests of network code: it answers
    every request with one configured reply, or holds the connection open
    without answering until the client hangs up. It serves one connection at
    a time, stops in its destructor and stops by itself after lifetimeMs, so a
    test that goes wrong never leaves it running.
*/
class LoopbackHttpServer : private juce::Thread
{
public:
    struct Reply
    {
        int status = 200;
        juce::String body;
        bool holdWithoutAnswer = false;
    };

    static constexpr int lifetimeMs = 30000;

    explicit LoopbackHttpServer (Reply replyToSend) : juce::Thread ("loopback http"), reply (std::move (replyToSend))
    {
        if (listener.createListener (0, "127.0.0.1"))
            startThread();
    }

    ~LoopbackHttpServer() override
    {
        signalThreadShouldExit();
        listener.close();
        waitForThreadToExit (-1);
    }

    int getPort() const noexcept                    { return listener.getBoundPort(); }
    juce::String getBaseAddress() const             { return "http://127.0.0.1:" + juce::String (getPort()); }

    /** The request line of the last request, e.g. "GET /api/version.php?p=x HTTP/1.1". */
    juce::String getLastRequestLine() const
    {
        const juce::ScopedLock sl (requestLock);
        return lastRequestLine;
    }

    /** Signalled when a request has been read, before it is answered (or held). */
    juce::WaitableEvent requestReceived { true };

    /** Signalled when a held connection was closed by the client. */
    juce::WaitableEvent clientHungUp { true };

    /** A port on 127.0.0.1 on which nothing listens. */
    static int findClosedPort()
    {
        juce::StreamingSocket probe;
        probe.createListener (0, "127.0.0.1");
        const auto port = probe.getBoundPort();
        probe.close();
        return port;
    }

private:
    void run() override
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) lifetimeMs;

        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < deadline)
        {
            if (listener.waitUntilReady (true, 50) != 1)
                continue;

            if (std::unique_ptr<juce::StreamingSocket> client { listener.waitForNextConnection() })
                serve (*client, deadline);
        }
    }

    void serve (juce::StreamingSocket& client, juce::uint32 deadline)
    {
        juce::String request;
        char buffer[1024];

        while (! request.contains ("\r\n\r\n") && ! threadShouldExit())
        {
            if (client.waitUntilReady (true, 50) != 1)
            {
                if (juce::Time::getMillisecondCounter() > deadline)
                    return;

                continue;
            }

            const auto n = client.read (buffer, (int) sizeof (buffer), false);

            if (n <= 0)
                return;

            request += juce::String::fromUTF8 (buffer, n);
        }

        {
            const juce::ScopedLock sl (requestLock);
            lastRequestLine = request.upToFirstOccurrenceOf ("\r\n", false, false);
        }

        requestReceived.signal();

        if (reply.holdWithoutAnswer)
        {
            holdUntilHungUp (client, deadline);
            return;
        }

        const auto body = reply.body.toStdString();
        const auto head = "HTTP/1.1 " + juce::String (reply.status) + " Reply\r\n"
                          "Content-Type: text/plain\r\n"
                          "Content-Length: " + juce::String ((int) body.size()) + "\r\n"
                          "Connection: close\r\n\r\n";
        const auto message = head.toStdString() + body;
        client.write (message.data(), (int) message.size());
    }

    void holdUntilHungUp (juce::StreamingSocket& client, juce::uint32 deadline)
    {
        char buffer[256];

        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < deadline)
        {
            if (client.waitUntilReady (true, 50) == 1 && client.read (buffer, (int) sizeof (buffer), false) <= 0)
            {
                clientHungUp.signal();
                return;
            }
        }
    }

    const Reply reply;
    juce::StreamingSocket listener;
    juce::CriticalSection requestLock;
    juce::String lastRequestLine;
};
