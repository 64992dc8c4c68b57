/*
 * Moves the data folder to and from a zip package held in memory. read() lists the folder's
 * regular files, sets aside damaged copies and names the entry-name rule refuses, and reads the
 * rest under a per-file cap, a total cap and a count cap. write() builds the archive and puts it
 * in place through replaceFile. load() reads the package bytes and runs checkDirectory on them.
 * unpack() runs checkDirectory again on the same bytes before JUCE's ZipFile parses them, then
 * makes folder entries itself and passes file entries to an Unpacker, whose byte total runs across
 * all entries. Each step returns a Result, and each path stops at the first one that is not ok.
 */
#include "overlays/LocalDataPackage.h"

#include "core/InputLimits.h"
#include "core/RegularFile.h"
#include "overlays/FailureText.h"
#include "overlays/FileCalls.h"
#include "overlays/FileTree.h"
#include "overlays/PackageEntryName.h"
#include "overlays/ZipDirectory.h"

#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
    using LocalDataPackage::Problem;
    using LocalDataPackage::Result;

    // A package of the largest data the export takes, with the longest names,
    // is still one the import reads.
    static_assert (InputLimits::maxPackageBytes
                     + InputLimits::maxPackageEntries * (int64_t) (ZipDirectory::localHeaderBytes + ZipDirectory::directoryRecordBytes
                                                                  + 2 * (size_t) InputLimits::maxPackageNameBytes)
                     + (int64_t) ZipDirectory::endRecordBytes
                   <= InputLimits::maxPackageArchiveBytes);

    // Whole mebibytes, rounded down: 3,500,000 bytes gives "3 MB".
    juce::String megabytes (int64_t bytes)
    {
        return juce::String (bytes / (1024 * 1024)) + " MB";
    }

    // Both texts end the sentences that report a cap, after "larger than" or "more than".
    const juce::String fileLimit = megabytes (InputLimits::maxPackageFileBytes) + ", the most a file of the local data may hold";
    const juce::String totalLimit = megabytes (InputLimits::maxPackageBytes) + ", the most a package may hold";

    //==============================================================================
    Result unreadable (const fs::path& path, const std::error_code& error)
    {
        // readFile passes an empty error code here when the path turned out not to be a regular
        // file.
        return { Problem::unreadableFolder, FailureText::cannotRead (path, error) + "." };
    }

    /** Reads a regular file, not through a link and without blocking, up to
        one byte beyond the cap. */
    Result readFile (const fs::path& path, const juce::String& quotedName, LocalDataPackage::Contents::File& file,
                     const FileCalls& calls)
    {
        // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO put in the file's
        // place from stalling the open.
        const FileTree::Descriptor input (calls.open (path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0));
        struct stat info;

        // fstat works on the open descriptor, not the path, so the type and size checked belong to
        // the file actually being read.
        if (input.fd < 0 || ::fstat (input.fd, &info) != 0)
            return unreadable (path, FileTree::lastError());

        // Something else took its place since the folder was listed.
        if (! S_ISREG (info.st_mode))
            return unreadable (path, {});

        // Built before both size checks, since either the stat size or the count of bytes actually
        // read can pass the cap.
        const Result tooLarge { Problem::tooLarge, quotedName + " is larger than " + fileLimit + "." };

        // The stat size is only a first check: a file that grows after fstat is caught by the
        // count in the read callback.
        if (info.st_size > InputLimits::maxPackageFileBytes)
            return tooLarge;

        // Seconds and nanoseconds become milliseconds: tv_sec 10 and tv_nsec 2,500,000 give 10,002
        // ms.
        file.modified = juce::Time ((juce::int64) info.st_mtim.tv_sec * 1000 + info.st_mtim.tv_nsec / 1000000);

        // The callback answers file_too_large once the bytes held pass the cap, and the error that
        // comes back is then told apart below.
        const auto error = FileTree::readChunks (input.fd, [&] (const char* bytes, size_t size)
        {
            file.data.append (bytes, size);
            return (juce::int64) file.data.getSize() > InputLimits::maxPackageFileBytes
                       ? std::make_error_code (std::errc::file_too_large) : std::error_code();
        });

        // A file that grew past the cap while being read is reported as too large, not as
        // unreadable.
        if (error == std::errc::file_too_large)
            return tooLarge;

        if (error)
            return unreadable (path, error);

        return {};
    }

    // Matches the suffix only at the very end: "a.damaged" and ".damaged" match, "a.damaged.txt"
    // and "damaged" do not.
    bool isDamagedCopy (const std::string& name)
    {
        const std::string suffix (".damaged");
        return name.size() >= suffix.size() && name.compare (name.size() - suffix.size(), suffix.size(), suffix) == 0;
    }

    /** Writes the bytes into a new file beside the target, syncs it and
        renames it over the target, then syncs the folder, which makes the
        rename last. */
    std::error_code replaceFile (const juce::File& target, const juce::MemoryBlock& bytes, const FileCalls& calls)
    {
        // A hidden sibling named after the target with a random hex number, such as
        // ".pack.zip.<hex>.partial" for "pack.zip", so it lies on the same file system as the
        // target and the rename replaces it in one step.
        const auto partial = FileTree::toPath (target.getSiblingFile ("." + target.getFileName() + "."
                                                                      + juce::String::toHexString (juce::Random().nextInt64())
                                                                      + ".partial"));
        // Each step runs only if the one before succeeded; renaming before the sync could leave
        // the target's name on bytes not yet on disk.
        auto error = FileTree::writeNewFile (partial, bytes.getData(), bytes.getSize(), calls);

        if (! error)
            error = calls.sync (partial);

        if (! error)
            error = calls.rename (partial, FileTree::toPath (target));

        // On any failure the partial file is unlinked and the target is left untouched; the
        // unlink's own result is ignored.
        if (error)
        {
            ::unlink (partial.c_str());
            return error;
        }

        // The package is in place; a folder that cannot be synced takes nothing back.
        calls.sync (partial.parent_path());
        return {};
    }

    //==============================================================================
    // The file type in the upper half of an entry's attributes, as Unix zip tools store it.
    constexpr juce::uint32 unixTypeOf (juce::uint32 attributes)   { return (attributes >> 28) & 0xf; }
    // Attributes 0x41ED0000 give type 4, a folder; entries whose upper bits are all zero carry no
    // Unix type and are accepted as plain.
    constexpr juce::uint32 noUnixType = 0x0, unixFolder = 0x4, unixRegularFile = 0x8;

    bool isFolderEntry (const ZipDirectory::Entry& entry)
    {
        // Either sign is enough: a trailing "/" or Unix type 4.
        return entry.name.back() == '/' || unixTypeOf (entry.externalAttributes) == unixFolder;
    }

    /** Plain files and folders only: links (type 0xA), devices, pipes and sockets are refused. */
    bool isPlainEntry (const ZipDirectory::Entry& entry)
    {
        const auto type = unixTypeOf (entry.externalAttributes);
        return type == noUnixType || type == unixFolder || type == unixRegularFile;
    }

    /** The entry's folders below the root, made one level at a time. */
    std::error_code makeFolders (const fs::path& root, const std::vector<std::string>& parts, size_t count, const FileCalls& calls)
    {
        // The path grows by one part per step, so each makeFolder call finds its parent made by
        // the step before, and the first error stops the loop; a count of parts.size() - 1 makes
        // only a file's parent folders.
        auto path = root;

        for (size_t i = 0; i < count; ++i)
            if (const auto error = FileTree::makeFolder (path /= parts[i], calls))
                return error;

        return {};
    }

    // Pairs a directory entry with its checked name parts and the label that opens every message
    // about it; checkEntry fills it.
    struct Entry
    {
        ZipDirectory::Entry stored;
        // The name as split by PackageEntryName::check; checkDirectory's map compares these, so
        // names that give the same parts count as one path.
        std::vector<std::string> parts;
        juce::String label;   // "Entry 3, "name""

        /** An entry that could not be written or made: the package's fault
            when another of its entries stands in the way (the folder was new
            and empty), else the system's, whose error goes with it. */
        Result cannotWrite (const juce::String& what, std::error_code error) const
        {
            // Example: a file entry "a" followed by an entry "a/b" makes folder "a" fail with one
            // of these codes, so the system error is dropped and the fault falls on the package.
            if (error == std::errc::not_a_directory || error == std::errc::file_exists)
                error.clear();

            return { Problem::unpackFailed, label + ": " + what + ".", error };
        }
    };

    /** Checks what the directory says of an entry before anything is unpacked. */
    Result checkEntry (const ZipDirectory::Entry& stored, size_t index, Entry& entry)
    {
        // The index counts from zero, but labels count from one, so the first entry reads "Entry
        // 1, ...".
        entry.label = "Entry " + juce::String (index + 1) + ", " + PackageEntryName::quote (stored.name);
        const auto refused = [&] (const juce::String& why) { return Result { Problem::notAPackage, entry.label + ": " + why + "." }; };

        // Every refusal here is notAPackage: a bad package, not an unpacking failure.
        auto name = PackageEntryName::check (stored.name);

        if (! name.ok())
            return refused (name.problem);

        if (stored.isEncrypted())
            return refused ("the entry is encrypted");

        if (! isPlainEntry (stored))
            return refused ("the entry is a link, a device or another special file");

        // The entry is filled only when every check has passed.
        entry.stored = stored;
        entry.parts = std::move (name.parts);
        return {};
    }

    // One Unpacker serves every entry of an unpack, so totalBytes counts across all of them.
    struct Unpacker
    {
        juce::ZipFile& zip;
        const fs::path root;
        const FileCalls& calls;
        // Bytes actually inflated so far, compared with the package cap after each chunk.
        juce::int64 totalBytes = 0;

        Result unpackFile (int index, const Entry& entry)
        {
            const auto failed = [&] (const juce::String& why) { return Result { Problem::unpackFailed, entry.label + ": " + why + "." }; };
            // The index is the directory position; unpack has checked that JUCE counts as many
            // entries as ZipDirectory does, so the positions line up.
            const std::unique_ptr<juce::InputStream> input (zip.createStreamForEntry (index));
            juce::MemoryBlock data;

            if (input == nullptr)
                return failed ("could not be read");

            std::vector<char> buffer (FileTree::chunkBytes);

            for (;;)
            {
                // n is 0 at the end and negative on failure, and either ends the loop; a short
                // entry is then caught by the size check after it.
                const auto n = input->read (buffer.data(), (int) buffer.size());

                if (n <= 0)
                    break;

                data.append (buffer.data(), (size_t) n);
                // Counted from inflated bytes, not from the directory's declared sizes, so a size
                // field that understates the data does not get past the caps.
                totalBytes += n;

                // Checked after every chunk, so an entry that inflates far beyond what it declares
                // is stopped within one chunk of the cap.
                if ((juce::int64) data.getSize() > InputLimits::maxPackageFileBytes)
                    return { Problem::tooLarge, entry.label + ": larger than " + fileLimit + "." };

                if (totalBytes > InputLimits::maxPackageBytes)
                    return { Problem::tooLarge, entry.label + ": with it the entries hold more than " + totalLimit + "." };
            }

            // Fewer bytes than declared, or other ones: a damaged or cut-off entry.
            if ((juce::int64) data.getSize() != entry.stored.uncompressedSize
                || ZipDirectory::crc32 (data.getData(), data.getSize()) != entry.stored.crc32)
                return failed ("the data is damaged (its size or CRC-32 does not match)");

            // Written only once the whole entry is in memory and has passed every check, so a
            // damaged or oversized entry leaves no file behind.
            if (const auto error = writeFile (entry, data))
                return entry.cannotWrite ("could not be written", error);

            return {};
        }

        // For parts {"a", "b.txt"} it makes "a" below the root, then writes "a/b.txt".
        std::error_code writeFile (const Entry& entry, const juce::MemoryBlock& data) const
        {
            if (const auto error = makeFolders (root, entry.parts, entry.parts.size() - 1, calls))
                return error;

            auto target = root;

            for (const auto& part : entry.parts)
                target /= part;

            return FileTree::writeNewFile (target, data.getData(), data.getSize(), calls);
        }
    };

    Result readPackageFile (const juce::File& package, juce::MemoryBlock& bytes)
    {
        using Status = RegularFile::ReadStatus;

        // The archive cap covers the largest package the static_assert above allows.
        auto contents = RegularFile::read (package, InputLimits::maxPackageArchiveBytes);

        // missing and unreadable fall through to the same plain message below.
        switch (contents.status)
        {
            case Status::read:
                bytes = std::move (contents.bytes);
                return {};
            case Status::notRegularFile:
                return { Problem::notAPackage, "The file is not a regular file." };
            case Status::tooBig:
                return { Problem::tooLarge, "The file is larger than " + megabytes (InputLimits::maxPackageArchiveBytes)
                                              + ", the most a package may be." };
            case Status::missing:
            case Status::unreadable:
                break;
        }

        return { Problem::notAPackage, "The file could not be read." };
    }

    /** Checks the archive's directory and every entry it names, before
        anything is inflated. */
    Result checkDirectory (const juce::MemoryBlock& bytes, std::vector<Entry>& entries)
    {
        // ZipDirectory parses the bytes itself, and every check rests on its reading before JUCE
        // sees them.
        const auto directory = ZipDirectory::read (bytes.getData(), bytes.getSize());

        if (! directory.ok())
            return { Problem::notAPackage, directory.problem };

        if (directory.entries.empty())
            return { Problem::notAPackage, "The zip archive holds no entries." };

        // The count is checked before resize, so an oversized directory never sizes the vector.
        if (directory.entries.size() > (size_t) InputLimits::maxPackageEntries)
            return { Problem::tooLarge, "The package holds " + juce::String ((int) directory.entries.size()) + " entries, more than the "
                                          + juce::String (InputLimits::maxPackageEntries) + " a package may hold." };

        entries.resize (directory.entries.size());

        // Each path once, whatever the entry's kind: a second entry would
        // replace the first unseen, or stand where a folder is needed.
        std::map<std::vector<std::string>, size_t> firstEntryOfPath;

        for (size_t i = 0; i < entries.size(); ++i)
        {
            if (const auto result = checkEntry (directory.entries[i], i, entries[i]); ! result.ok())
                return result;

            // try_emplace keeps the first index: equal parts at positions 1 and 4 report "Entry 5
            // ... same path as entry 2".
            if (const auto [first, isNew] = firstEntryOfPath.try_emplace (entries[i].parts, i); ! isNew)
                return { Problem::notAPackage, entries[i].label + ": name leads to the same path as entry "
                                                 + juce::String (first->second + 1) + ", "
                                                 + PackageEntryName::quote (entries[first->second].stored.name) + "." };
        }

        return {};
    }
}

//==============================================================================
LocalDataPackage::Result LocalDataPackage::read (const juce::File& folder, Contents& contents, const FileCalls& calls)
{
    // Files deeper than the level limit are not listed but come back as deeperFolders.
    const auto root = FileTree::toPath (folder);
    const auto listing = FileTree::listRegularFiles (folder, InputLimits::maxPackageNameLevels);

    // A listing that cannot be read ends read() before any file is opened.
    if (listing.unreadable)
        return unreadable (listing.unreadable.path, listing.unreadable.error);

    // The plug-in's own damaged copies come first: a user may not know of them.
    juce::StringArray damagedCopies, unstorable;

    // Each folder holding files below the level limit is named once, by its relative path.
    for (const auto& relative : listing.deeperFolders)
        unstorable.add (PackageEntryName::quote (relative.string()) + " (it holds files more than "
                        + juce::String (InputLimits::maxPackageNameLevels) + " levels deep)");

    juce::int64 totalBytes = 0;

    // Each accepted file is read whole and counted before the next is opened, so read() stops at
    // the first file that breaks a cap.
    for (const auto& relative : listing.files)
    {
        const auto name = relative.string();
        const auto quotedName = PackageEntryName::quote (name);

        // Damaged copies are caught before the name rule, so one is always listed as damaged even
        // if its name would also be refused.
        if (isDamagedCopy (name))
        {
            damagedCopies.add (quotedName + " (a damaged file that the plug-in set aside)");
            continue;
        }

        if (const auto checked = PackageEntryName::check (name); ! checked.ok())
        {
            unstorable.add (quotedName + " (" + checked.problem + ")");
            continue;
        }

        // Checked before the file is read: with a cap of N, the (N+1)th storable file fails here
        // without being opened.
        if (contents.files.size() == (size_t) InputLimits::maxPackageEntries)
            return { Problem::tooLarge, quotedName + " is file " + juce::String (InputLimits::maxPackageEntries + 1) + ", more than the "
                                          + juce::String (InputLimits::maxPackageEntries) + " files a package may hold." };

        // fromUTF8 runs only on names that check accepted.
        Contents::File file { juce::String::fromUTF8 (name.data(), (int) name.size()), {}, {} };

        if (const auto result = readFile (root / relative, quotedName, file, calls); ! result.ok())
            return result;

        // A running total over accepted files only; damaged and unstorable ones add nothing.
        totalBytes += (juce::int64) file.data.getSize();

        if (totalBytes > InputLimits::maxPackageBytes)
            return { Problem::tooLarge, "With " + quotedName + " the files hold more than " + totalLimit + "." };

        contents.files.push_back (std::move (file));
    }

    // sort(false) compares with case; each group is sorted on its own before they are joined.
    damagedCopies.sort (false);
    unstorable.sort (false);
    contents.leftOut = damagedCopies;
    contents.leftOut.addArray (unstorable);
    return {};
}

LocalDataPackage::Result LocalDataPackage::write (const Contents& contents, const juce::File& package, const FileCalls& calls)
{
    // Level 0 stores each file uncompressed, and the MemoryInputStream refers to the file's data
    // without copying it, so contents must outlive writeToStream.
    juce::ZipFile::Builder builder;

    for (const auto& file : contents.files)
        builder.addEntry (new juce::MemoryInputStream (file.data, false), 0, file.name, file.modified);

    juce::MemoryOutputStream archive;

    // No system error goes with this one: the archive failed in memory, before any file was
    // touched.
    if (! builder.writeToStream (archive, nullptr))
        return { Problem::writeFailed, {} };

    // The rename's or write's error goes with the result.
    if (const auto error = replaceFile (package, archive.getMemoryBlock(), calls))
        return { Problem::writeFailed, {}, error };

    return {};
}

LocalDataPackage::Result LocalDataPackage::load (const juce::File& package, Archive& archive)
{
    // JUCE reads only these bytes, checked first: not the path, which may
    // lead elsewhere by then.
    if (const auto result = readPackageFile (package, archive.bytes); ! result.ok())
        return result;

    // The checked entries are thrown away; unpack() repeats the check on whatever bytes it is
    // given.
    std::vector<Entry> entries;
    return checkDirectory (archive.bytes, entries);
}

LocalDataPackage::Result LocalDataPackage::unpack (const Archive& archive, const juce::File& folder, const FileCalls& calls)
{
    std::vector<Entry> entries;

    // Checked again because unpack takes any Archive, and ZipFile must only see bytes that passed.
    if (const auto result = checkDirectory (archive.bytes, entries); ! result.ok())
        return result;

    // Every name is valid UTF-8 by now, so JUCE's reading of them is safe.
    juce::MemoryInputStream stream (archive.bytes, false);
    juce::ZipFile zip (stream);

    // If JUCE counts entries differently from ZipDirectory, the indexes would not line up between
    // entries and zip, so the archive is refused.
    if ((size_t) zip.getNumEntries() != entries.size())
        return { Problem::notAPackage, "The zip archive's directory is damaged." };

    Unpacker unpacker { zip, FileTree::toPath (folder), calls };

    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];

        // Folder entries are made with all of their parts; file entries get only their parents,
        // made in writeFile.
        if (isFolderEntry (entry.stored))
        {
            if (const auto error = makeFolders (unpacker.root, entry.parts, entry.parts.size(), calls))
                return entry.cannotWrite ("could not be made", error);

            continue;
        }

        // Stops at the first failure, and files already written stay.
        if (const auto result = unpacker.unpackFile ((int) i, entry); ! result.ok())
            return result;
    }

    return {};
}
