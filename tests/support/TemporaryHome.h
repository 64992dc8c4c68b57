#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <unistd.h>

/** Points HOME (and so JUCE's user folders) at a new temporary folder for the
    life of the object, so tests never read or write the real user's data.

    It also gives USER a name of this build's tests: the configuration-file
    lock is named after the user, and the tests must neither wait for the
    user's own plug-ins nor for the tests of another build on the machine. */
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

        if (const char* old = std::getenv ("USER"))
            previousUser = old;

        setenv ("USER", testUserName().c_str(), 1);
    }

    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all (path, ignored);

        if (! previous.empty())
            setenv ("HOME", previous.c_str(), 1);

        if (! previousUser.empty())
            setenv ("USER", previousUser.c_str(), 1);
    }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

    const std::string& getPath() const { return path; }

private:
    /** The user's id and the folder of the test program: one name for the
        tests of one build, whoever runs them. */
    static std::string testUserName()
    {
        std::error_code error;
        const auto folder = std::filesystem::read_symlink ("/proc/self/exe", error).parent_path().string();
        return "uid" + std::to_string (getuid()) + "-tests-" + std::to_string (std::hash<std::string>() (folder));
    }

    std::string path, previous, previousUser;
};
