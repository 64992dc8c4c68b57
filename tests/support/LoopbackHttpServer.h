#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <vector>

#include <sys/socket.h>

/**
    A plain-HTTP server on 127.0.0.1 for the tests of network code: it answers
    every request with one configured reply, or holds the connection open
    without answering until the client hangs up. A reply can also be a script
    of raw pieces sent one after another with delays (for servers that drip,
    cut a body short or send malformed heads), followed by an endless tail and
    a chosen way of ending. It serves one connection at a time, stops in its
    destructor and stops by itself after lifetimeMs, so a test that goes wrong
    never leaves it running.
*/
class LoopbackHttpServer : private juce::Thread
{
public:
    /** Raw bytes sent after a pause. */
    struct Piece
    {
        std::string bytes;
        int delayMs = 0;
    };

    enum class Ending
    {
        close,  // an orderly close
        reset,  // a TCP reset
        stall   // the connection stays open, silent, until the client hangs up
    };

    struct Reply
    {
        int status = 200;
        juce::String body;
        bool holdWithoutAnswer = false;

        /** When not empty, sent instead of a head made from status and body. */
        std::vector<Piece> pieces {};

        /** After the pieces: this text again and again until the client hangs up. */
        juce::String endlessTail {};

        Ending ending = Ending::close;
    };

    /** The bytes one by one, delayMs apart. */
    static std::vector<Piece> drip (const std::string& bytes, int delayMs)
    {
        std::vector<Piece> pieces;

        for (const auto byte : bytes)
            pieces.push_back ({ std::string (1, byte), delayMs });

        return pieces;
    }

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

        if (reply.pieces.empty())
        {
            const auto body = reply.body.toStdString();
            const auto head = "HTTP/1.1 " + juce::String (reply.status) + " Reply\r\n"
                              "Content-Type: text/plain\r\n"
                              "Content-Length: " + juce::String ((int) body.size()) + "\r\n"
                              "Connection: close\r\n\r\n";
            send (client, (head + reply.body).toStdString());
            return;
        }

        for (const auto& piece : reply.pieces)
            if (! pause (piece.delayMs, deadline) || ! send (client, piece.bytes))
                return;

        if (const auto tail = reply.endlessTail.toStdString(); ! tail.empty())
            while (! threadShouldExit() && juce::Time::getMillisecondCounter() < deadline && send (client, tail)) {}

        if (reply.ending == Ending::reset)
        {
            const linger abort { 1, 0 };
            setsockopt (client.getRawSocketHandle(), SOL_SOCKET, SO_LINGER, &abort, sizeof (abort));
        }
        else if (reply.ending == Ending::stall)
        {
            holdUntilHungUp (client, deadline);
        }
    }

    /** Without SIGPIPE, which would end the test when the client has gone. */
    static bool send (juce::StreamingSocket& client, const std::string& bytes)
    {
        size_t sent = 0;

        while (sent < bytes.size())
        {
            const auto n = ::send (client.getRawSocketHandle(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);

            if (n <= 0)
                return false;

            sent += (size_t) n;
        }

        return true;
    }

    bool pause (int delayMs, juce::uint32 deadline)
    {
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) delayMs;

        while (juce::Time::getMillisecondCounter() < end)
        {
            if (threadShouldExit() || juce::Time::getMillisecondCounter() > deadline)
                return false;

            juce::Thread::sleep (juce::jmin (10, delayMs));
        }

        return true;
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
