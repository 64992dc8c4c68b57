// The bundle in a host, beside hostile files in the data folder: it loads on
// its defaults, at once, and leaves every file as it found it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/host/PluginHost.h"
#include "tests/support/FolderSnapshot.h"

namespace
{
    // The folder under the user's application data directory that holds global.conf and the preset
    // file; each case below starts by deleting it.
    const juce::File dataFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Brisvane Labs");
    }

    // Full path of a file in the data folder as a std::string, for the POSIX calls (unlink,
    // mkfifo, symlink) that the cases make.
    std::string pathOf (const char* name)
    {
        return dataFolder().getChildFile (name).getFullPathName().toStdString();
    }

    // Unlinks first, so that whatever sits at that name, a FIFO or symlink included, is removed
    // before the bytes are written as a new file.
    void replaceWith (const char* name, const std::string& bytes)
    {
        ::unlink (pathOf (name).c_str());
        dataFolder().getChildFile (name).replaceWithData (bytes.data(), bytes.size());
    }

    // A root element wrapping the given number of nested <a> elements; for example, nested (2)
    // puts <a><a></a></a> inside the root.
    std::string nested (int levels)
    {
        std::string text ("<BrisvaneLabs>");

        for (int i = 0; i < levels; ++i)
            text += "<a>";

        for (int i = 0; i < levels; ++i)
            text += "</a>";

        return text + "</BrisvaneLabs>";
    }
}

TEST (DataFolderHost, ThePlugInLoadsOnItsDefaultsAndLeavesHostileFilesAsTheyAre)
{
    struct Case
    {
        const char* name;
        std::function<void()> make;
    };

    // Each case leaves the two files as something a reader must not block on, follow or accept: a
    // FIFO, a link to an endless device, a DOCTYPE naming a FIFO, 100000 levels of nesting, 2 MiB
    // of padding, or a wrong root element.
    const Case cases[] = {
        { "a FIFO and a link to /dev/zero", []
          {
              ::unlink (pathOf ("global.conf").c_str());
              ::mkfifo (pathOf ("global.conf").c_str(), 0644);
              ::unlink (pathOf ("BVR Vantelle.conf").c_str());
              ::symlink ("/dev/zero", pathOf ("BVR Vantelle.conf").c_str());
          } },
        { "a DOCTYPE naming a FIFO and 100000 levels", []
          {
              ::mkfifo (pathOf ("pipe").c_str(), 0644);
              replaceWith ("global.conf", "<!DOCTYPE BrisvaneLabs SYSTEM \"" + pathOf ("pipe") + "\"><BrisvaneLabs/>");
              replaceWith ("BVR Vantelle.conf", nested (100000));
          } },
        { "too big and another root", []
          {
              replaceWith ("global.conf", "<BrisvaneLabs><pad>" + std::string (2 * 1024 * 1024, 'x') + "</pad></BrisvaneLabs>");
              replaceWith ("BVR Vantelle.conf", "<Other><presets><preset _No_=\"1\" freq=\"300.0\"/></presets></Other>");
          } },
    };

    for (const auto& c : cases)
    {
        std::filesystem::remove_all (dataFolder().getFullPathName().toStdString());

        // A first start writes both files; then the hostile ones take their place.
        ASSERT_NE (PluginHost::load(), nullptr);
        c.make();
        // Taken after the hostile files are in place, so the comparison covers them as well as the
        // rest of the folder.
        const FolderSnapshot before (dataFolder().getFullPathName().toStdString());

        {
            auto plugin = PluginHost::load();
            ASSERT_NE (plugin, nullptr) << c.name;
            // 120.0 is the text of parameter 0's default value, so the instance ignored both
            // files.
            EXPECT_EQ (plugin->getParameters()[0]->getCurrentValueAsText(), "120.0") << c.name;
        }

        EXPECT_TRUE (FolderSnapshot (dataFolder().getFullPathName().toStdString()) == before) << c.name;
    }

    // Leaves no data folder behind for later tests.
    std::filesystem::remove_all (dataFolder().getFullPathName().toStdString());
}
