#pragma once

#include <juce_core/juce_core.h>

#include "core/Utf8.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

/** Local-data folders and zip packages made and examined byte by byte. */
namespace PackageTestSupport
{
    /** A folder of its own under the temporary folder, removed with the object. */
    struct TemporaryFolder
    {
        TemporaryFolder()
            : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                        .getNonexistentChildFile ("vantelle-local-data", {}, false))
        {
            folder.createDirectory();
        }

        ~TemporaryFolder()
        {
            // Folders a test made read-only must be writable to go.
            std::error_code error;
            for (auto& entry : std::filesystem::recursive_directory_iterator (folder.getFullPathName().toStdString(), error))
                if (entry.symlink_status().type() == std::filesystem::file_type::directory)
                    std::filesystem::permissions (entry.path(), std::filesystem::perms::owner_all,
                                                  std::filesystem::perm_options::add, error);

            std::filesystem::remove_all (folder.getFullPathName().toStdString(), error);
        }

        juce::File folder;
    };

    inline void writeFile (const juce::File& file, const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }

    inline void makeLink (const juce::File& link, const juce::File& target)
    {
        std::filesystem::create_symlink (target.getFullPathName().toStdString(), link.getFullPathName().toStdString());
    }

    /** A file of the folder under a name given as raw bytes (which need not
        be UTF-8 and may hold "/" between folders), with its folders. */
    inline void writeRawFile (const juce::File& folder, const std::string& name, const std::string& content)
    {
        namespace fs = std::filesystem;
        const auto path = fs::path (folder.getFullPathName().toStdString()) / name;
        fs::create_directories (path.parent_path());
        std::ofstream (path, std::ios::binary) << content;
    }

    /** Bytes as text for comparisons: valid UTF-8 as it is, others escaped. */
    inline juce::String showBytes (const std::string& bytes)
    {
        return Utf8::isValid (bytes.data(), bytes.size()) ? juce::String::fromUTF8 (bytes.data(), (int) bytes.size())
                                                          : Utf8::toDisplayText (bytes.data(), bytes.size());
    }

    /** Every entry below the folder by relative path: a file's text, "<folder>"
        or "-> target" for a link. Empty when the folder does not exist. Names
        and contents that are not UTF-8 are shown with \xNN escapes. */
    inline std::map<juce::String, juce::String> snapshot (const juce::File& folder)
    {
        namespace fs = std::filesystem;
        std::map<juce::String, juce::String> entries;
        std::error_code error;
        const fs::path root (folder.getFullPathName().toStdString());

        for (fs::recursive_directory_iterator it (root, error), end; ! error && it != end; it.increment (error))
        {
            const auto name = showBytes (it->path().lexically_relative (root).string());
            const auto type = it->symlink_status().type();

            if (type == fs::file_type::symlink)
                entries[name] = "-> " + showBytes (fs::read_symlink (it->path()).string());
            else if (type == fs::file_type::directory)
                entries[name] = "<folder>";
            else
                entries[name] = showBytes (std::string (std::istreambuf_iterator<char> (std::ifstream (it->path(), std::ios::binary).rdbuf()), {}));
        }

        return entries;
    }

    //==============================================================================
    /** One entry of a zip archive's central directory, as stored. */
    struct StoredEntry
    {
        std::string name;               // the raw bytes
        int method = 0;                 // 0 stored, 8 deflated
        juce::uint32 attributes = 0;    // external attributes
        size_t offset = 0;              // of the entry's central-directory record
        size_t localOffset = 0;         // of its local header
    };

    inline juce::uint32 readLittleEndian (const juce::MemoryBlock& bytes, size_t at, int size)
    {
        juce::uint32 value = 0;

        for (int i = size; --i >= 0;)
            value = (value << 8) | (juce::uint8) bytes[at + (size_t) i];

        return value;
    }

    inline void writeLittleEndian (juce::MemoryBlock& bytes, size_t at, juce::uint32 value, int size = 4)
    {
        for (size_t i = 0; i < (size_t) size; ++i)
            bytes[at + i] = (char) ((value >> (8 * i)) & 0xff);
    }

    /** The central directory, found from the end record. */
    inline std::vector<StoredEntry> readEntries (const juce::MemoryBlock& zip)
    {
        std::vector<StoredEntry> entries;
        size_t end = zip.getSize() - 22;

        while (end > 0 && readLittleEndian (zip, end, 4) != 0x06054b50)
            --end;

        const auto count = readLittleEndian (zip, end + 10, 2);
        auto at = (size_t) readLittleEndian (zip, end + 16, 4);

        for (juce::uint32 i = 0; i < count; ++i)
        {
            const auto nameLength = readLittleEndian (zip, at + 28, 2);
            StoredEntry entry;
            entry.name.assign (static_cast<const char*> (zip.getData()) + at + 46, nameLength);
            entry.method = (int) readLittleEndian (zip, at + 10, 2);
            entry.attributes = readLittleEndian (zip, at + 38, 4);
            entry.offset = at;
            entry.localOffset = readLittleEndian (zip, at + 42, 4);
            entries.push_back (entry);

            at += 46 + nameLength + readLittleEndian (zip, at + 30, 2) + readLittleEndian (zip, at + 32, 2);
        }

        return entries;
    }

    /** Makes an entry claim other attributes or another size than it has. */
    inline void patchAttributes (juce::MemoryBlock& zip, int index, juce::uint32 attributes)
    {
        writeLittleEndian (zip, readEntries (zip)[(size_t) index].offset + 38, attributes);
    }

    inline void patchDeclaredSize (juce::MemoryBlock& zip, int index, juce::uint32 size)
    {
        writeLittleEndian (zip, readEntries (zip)[(size_t) index].offset + 24, size);
    }

    /** Gives an entry other general-purpose flags, in its directory record and its local header. */
    inline void patchFlags (juce::MemoryBlock& zip, int index, juce::uint32 flags)
    {
        const auto entry = readEntries (zip)[(size_t) index];
        writeLittleEndian (zip, entry.offset + 8, flags, 2);
        writeLittleEndian (zip, entry.localOffset + 6, flags, 2);
    }

    /** Gives an entry a raw name of the length it has, in both places. */
    inline void patchName (juce::MemoryBlock& zip, int index, const std::string& name)
    {
        const auto entry = readEntries (zip)[(size_t) index];
        jassert (name.size() == entry.name.size());
        zip.copyFrom (name.data(), (int) (entry.offset + 46), name.size());
        zip.copyFrom (name.data(), (int) (entry.localOffset + 30), name.size());
    }

    /** Replaces one byte of a stored entry's data, as a damaged copy would. */
    inline void patchStoredByte (juce::MemoryBlock& zip, int index, size_t at, char value)
    {
        const auto local = readEntries (zip)[(size_t) index].localOffset;
        const auto data = local + 30 + readLittleEndian (zip, local + 26, 2) + readLittleEndian (zip, local + 28, 2);
        zip[data + at] = value;
    }

    /** Builds a package from names and contents with JUCE's zip builder. */
    struct PackageBuilder
    {
        PackageBuilder& add (const juce::String& name, const juce::MemoryBlock& data, int level = 0)
        {
            builder.addEntry (new juce::MemoryInputStream (data, true), level, name, juce::Time::getCurrentTime());
            return *this;
        }

        PackageBuilder& add (const juce::String& name, const juce::String& text)
        {
            return add (name, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        }

        /** A file as the builder stores it: a link becomes a link entry. */
        PackageBuilder& addFile (const juce::File& file, const juce::String& name)
        {
            builder.addFile (file, 0, name);
            return *this;
        }

        juce::MemoryBlock bytes() const
        {
            juce::MemoryOutputStream out;
            builder.writeToStream (out, nullptr);
            return out.getMemoryBlock();
        }

        juce::ZipFile::Builder builder;
    };

    inline juce::File writePackage (const juce::File& file, const juce::MemoryBlock& bytes)
    {
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }
}
