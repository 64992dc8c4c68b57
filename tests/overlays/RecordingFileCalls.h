#pragma once

#include "overlays/FileCalls.h"

#include <cerrno>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

/** The system's file calls, each written down in order and each open to a
    fault before it is made: an error given in its place, or an exception
    that ends the operation there as a killed process would. */
class RecordingFileCalls : public FileCalls
{
public:
    struct Call
    {
        std::string kind;   // "open", "makeFolder", "sync", "syncfs", "rename" or "exchange"
        std::filesystem::path path, to;

        bool operator== (const Call& other) const   { return kind == other.kind && path == other.path && to == other.to; }

        /** Whether it syncs a file, a folder or a whole file system. */
        bool syncs() const   { return kind == "sync" || kind == "syncfs"; }

        /** Whether a rename or exchange moves the entry at `place`, from or to it. */
        bool moves (const std::filesystem::path& place) const   { return (kind == "rename" || kind == "exchange") && (path == place || to == place); }

        friend std::ostream& operator<< (std::ostream& out, const Call& call)
        {
            out << call.kind << " " << call.path;
            return call.to.empty() ? out : out << " " << call.to;
        }
    };

    /** Asked before each call; an error it gives is the call's, which is then not made. */
    std::function<std::error_code (const Call&)> before;

    mutable std::vector<Call> calls;

    int open (const std::filesystem::path& path, int flags, mode_t mode) const override
    {
        if (const auto error = record ({ "open", path, {} }))
        {
            errno = error.value();
            return -1;
        }

        return FileCalls::open (path, flags, mode);
    }

    std::error_code makeFolder (const std::filesystem::path& path, mode_t mode) const override
    {
        return make ({ "makeFolder", path, {} }, [&] { return FileCalls::makeFolder (path, mode); });
    }

    std::error_code sync (const std::filesystem::path& path) const override
    {
        return make ({ "sync", path, {} }, [&] { return FileCalls::sync (path); });
    }

    std::error_code syncFileSystem (const std::filesystem::path& path) const override
    {
        return make ({ "syncfs", path, {} }, [&] { return FileCalls::syncFileSystem (path); });
    }

    std::error_code rename (const std::filesystem::path& from, const std::filesystem::path& to) const override
    {
        return make ({ "rename", from, to }, [&] { return FileCalls::rename (from, to); });
    }

    std::error_code exchange (const std::filesystem::path& first, const std::filesystem::path& second) const override
    {
        return make ({ "exchange", first, second }, [&] { return FileCalls::exchange (first, second); });
    }

private:
    /** Writes the call down; the error `before` gives in its place. */
    std::error_code record (const Call& call) const
    {
        calls.push_back (call);
        return before ? before (call) : std::error_code();
    }

    template <typename Real>
    std::error_code make (const Call& call, Real&& real) const
    {
        if (const auto error = record (call))
            return error;

        return real();
    }
};
