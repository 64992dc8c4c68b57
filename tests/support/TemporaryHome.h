#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

/** Points HOME (and so JUCE's user folders) at a new temporary folder for the
    life of the object, so tests never read or write the real user's data. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        char pattern[] = "/tmp/vantelle-test-home-XXXXXX";

        if (mkdtemp (pattern) == nullptr)
            throw std::runtime_error ("cannot create a temporary HOME");

        path = pattern;

        if (const char* old = std::getenv ("HOME"))
            previous = old;

        setenv ("HOME", path.c_str(), 1);
        unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);

        if (! previous.empty())
            setenv ("HOME", previous.c_str(), 1);
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const std::string& getPath() const { return path; }

private:
    std::string path, previous;
};
