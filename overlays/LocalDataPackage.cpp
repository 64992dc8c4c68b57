#include "overlays/LocalDataPackage.h"

#include "core/InputLimits.h"
#include "overlays/FileTree.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    using LocalDataPackage::Problem;
    using LocalDataPackage::Result;

    constexpr size_t chunkBytes = 65536;

    /** A file descriptor closed when it goes. */
    struct Descriptor
    {
        explicit Descriptor (int d) : fd (d) {}
        ~Descriptor()                   { if (fd >= 0) ::close (fd); }
        Descriptor (const Descriptor&) = delete;
        Descriptor& operator= (const Descriptor&) = delete;

        int fd;
    };

    //==============================================================================
    struct PackedFile
    {
        juce::String name;
        juce::MemoryBlock data;
        juce::Time modified;
    };

    /** Reads a regular file, not through a link, up to one byte beyond the cap. */
    Problem readFile (const juce::File& file, juce::MemoryBlock& data)
    {
        const Descriptor input (::open (file.getFullPathName().toRawUTF8(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;

        if (input.fd < 0 || ::fstat (input.fd, &info) != 0 || ! S_ISREG (info.st_mode))
            return Problem::unreadableFolder;

        std::vector<char> buffer (chunkBytes);

        for (;;)
        {
            const auto n = ::read (input.fd, buffer.data(), buffer.size());

            if (n < 0 && errno == EINTR)
                continue;

            if (n < 0)
                return Problem::unreadableFolder;

            if (n == 0)
                return Problem::none;

            data.append (buffer.data(), (size_t) n);

            if ((juce::int64) data.getSize() > InputLimits::maxPackageFileBytes)
                return Problem::tooLarge;
        }
    }

    Result collectFiles (const juce::File& folder, std::vector<PackedFile>& packed)
    {
        juce::Array<juce::File> files;

        if (! FileTree::listRegularFiles (folder, files))
            return { Problem::unreadableFolder, folder.getFullPathName() };

        if (files.size() > InputLimits::maxPackageEntries)
            return { Problem::tooLarge, {} };

        juce::int64 total = 0;
        packed.reserve ((size_t) files.size());

        for (const auto& file : files)
        {
            PackedFile entry { file.getRelativePathFrom (folder), {}, file.getLastModificationTime() };
            const auto problem = readFile (file, entry.data);

            if (problem != Problem::none)
                return { problem, entry.name };

            total += (juce::int64) entry.data.getSize();

            if (total > InputLimits::maxPackageBytes)
                return { Problem::tooLarge, {} };

            packed.push_back (std::move (entry));
        }

        return {};
    }

    bool writeAll (int fd, const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);

        while (size > 0)
        {
            const auto n = ::write (fd, bytes, size);

            if (n < 0 && errno == EINTR)
                continue;

            if (n <= 0)
                return false;

            bytes += n;
            size -= (size_t) n;
        }

        return true;
    }

    /** Writes the bytes into a new file beside the target and renames it over the target. */
    bool replaceFile (const juce::File& target, const juce::MemoryBlock& bytes)
    {
        const auto partial = target.getSiblingFile ("." + target.getFileName() + "."
                                                    + juce::String::toHexString (juce::Random().nextInt64())
                                                    + ".partial");
        const auto partialPath = partial.getFullPathName().toStdString();
        bool written = false;

        {
            const Descriptor output (::open (partialPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));

            if (output.fd < 0)
                return false;

            written = writeAll (output.fd, bytes.getData(), bytes.getSize()) && ::fsync (output.fd) == 0;
        }

        if (written && std::rename (partialPath.c_str(), target.getFullPathName().toRawUTF8()) == 0)
            return true;

        ::unlink (partialPath.c_str());
        return false;
    }

    //==============================================================================
    /** The entry's path as folder names and a file name, or false when it
        could reach outside the folder it is unpacked into. */
    bool toSafePath (const juce::String& name, juce::StringArray& parts)
    {
        const bool absolute = name.startsWithChar ('/') || name.startsWithChar ('\\')
                           || (name.length() >= 2 && name[1] == ':');

        if (name.isEmpty() || absolute)
            return false;

        parts.addTokens (name, "/", {});
        parts.removeString (".");
        parts.removeEmptyStrings();

        return ! parts.isEmpty() && ! parts.contains ("..");
    }

    // The file type in the upper half of an entry's attributes, as Unix zip tools store it.
    constexpr juce::uint32 unixTypeOf (juce::uint32 attributes)   { return (attributes >> 28) & 0xf; }
    constexpr juce::uint32 noUnixType = 0x0, unixFolder = 0x4, unixRegularFile = 0x8;

    bool isFolderEntry (const juce::ZipFile::ZipEntry& entry)
    {
        return entry.filename.endsWithChar ('/') || unixTypeOf (entry.externalFileAttributes) == unixFolder;
    }

    /** Plain files and folders only: links (type 0xA), devices, pipes and
        sockets are refused, as are paths that lead out of the folder. */
    bool isSafeEntry (const juce::ZipFile::ZipEntry& entry, juce::StringArray& parts)
    {
        const auto type = unixTypeOf (entry.externalFileAttributes);
        const bool plainType = type == noUnixType || type == unixFolder || type == unixRegularFile;

        return plainType && toSafePath (entry.filename, parts);
    }

    struct Unpacker
    {
        juce::ZipFile& zip;
        juce::int64 totalBytes = 0;

        Result unpackFile (int index, const juce::File& target)
        {
            const auto& entry = *zip.getEntry (index);
            const std::unique_ptr<juce::InputStream> input (zip.createStreamForEntry (index));

            if (input == nullptr || ! target.getParentDirectory().createDirectory())
                return { Problem::unpackFailed, entry.filename };

            // A second entry of the same name replaces the first.
            if (FileTree::exists (target) && ! FileTree::remove (target))
                return { Problem::unpackFailed, entry.filename };

            const Descriptor output (::open (target.getFullPathName().toRawUTF8(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));

            if (output.fd < 0)
                return { Problem::unpackFailed, entry.filename };

            std::vector<char> buffer (chunkBytes);
            juce::int64 fileBytes = 0;

            for (;;)
            {
                const auto n = input->read (buffer.data(), (int) buffer.size());

                if (n < 0)
                    return { Problem::unpackFailed, entry.filename };

                if (n == 0)
                    break;

                fileBytes += n;
                totalBytes += n;

                if (fileBytes > InputLimits::maxPackageFileBytes || totalBytes > InputLimits::maxPackageBytes)
                    return { Problem::tooLarge, entry.filename };

                if (! writeAll (output.fd, buffer.data(), (size_t) n))
                    return { Problem::unpackFailed, entry.filename };
            }

            // Fewer bytes than declared: a damaged or cut-off entry.
            if (fileBytes != entry.uncompressedSize)
                return { Problem::unpackFailed, entry.filename };

            return {};
        }
    };
}

LocalDataPackage::Result LocalDataPackage::write (const juce::File& folder, const juce::File& package)
{
    std::vector<PackedFile> files;
    const auto collected = collectFiles (folder, files);

    if (! collected.ok())
        return collected;

    juce::ZipFile::Builder builder;

    for (const auto& file : files)
        builder.addEntry (new juce::MemoryInputStream (file.data, false), 0, file.name, file.modified);

    juce::MemoryOutputStream archive;

    if (! builder.writeToStream (archive, nullptr) || ! replaceFile (package, archive.getMemoryBlock()))
        return { Problem::writeFailed, package.getFullPathName() };

    return {};
}

LocalDataPackage::Result LocalDataPackage::unpack (const juce::File& package, const juce::File& folder)
{
    // A file that cannot be opened or is no zip archive shows no entries.
    juce::ZipFile zip (package);
    const auto numEntries = zip.getNumEntries();

    if (numEntries == 0)
        return { Problem::notAPackage, {} };

    if (numEntries > InputLimits::maxPackageEntries)
        return { Problem::tooLarge, {} };

    std::vector<juce::File> targets;

    for (int i = 0; i < numEntries; ++i)
    {
        juce::StringArray parts;

        if (! isSafeEntry (*zip.getEntry (i), parts))
            return { Problem::unsafeEntry, zip.getEntry (i)->filename };

        targets.push_back (folder.getChildFile (parts.joinIntoString ("/")));
    }

    Unpacker unpacker { zip };

    for (int i = 0; i < numEntries; ++i)
    {
        if (isFolderEntry (*zip.getEntry (i)))
        {
            if (! targets[(size_t) i].createDirectory())
                return { Problem::unpackFailed, zip.getEntry (i)->filename };

            continue;
        }

        const auto result = unpacker.unpackFile (i, targets[(size_t) i]);

        if (! result.ok())
            return result;
    }

    return {};
}
