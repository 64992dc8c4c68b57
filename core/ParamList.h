#pragma once

#include <memory>
#include <vector>

#include "core/Parameter.h"

/**
    An owning list of parameters addressed by index, with a fixed number of
    slots. A lookup by an index outside the list yields Parameter::fallback,
    so callers never receive a null parameter.

    The list can store its parameters in an XML file of the maker's data folder,
    one element per parameter holding its display text, and read them back.
*/
class ParamList
{
public:
    explicit ParamList (int numSlots);
    virtual ~ParamList();

    /** Puts the parameter into a slot, deleting the one it replaces.
        For an index outside the list nothing changes and the parameter is deleted.
        @returns whether the list took the parameter
    */
    virtual bool setParameter (int index, std::unique_ptr<Parameter> parameter);

    /** The parameter in the slot, or Parameter::fallback for an index outside the list
        or an empty slot. */
    Parameter& getParameter (int index) const;

    int getNumParameters() const noexcept   { return count; }

    /** Gives every continuous parameter its default scale; call once the list is filled. */
    void buildDefaultScales();

    /** Writes the stored parameters as children of root: an existing child of the same
        name (letter case ignored) gets the new text, a missing one is appended. */
    void writeXml (juce::XmlElement& root) const;

    /** Merges the parameters into the named file of the data folder, keeping its other
        content, under the configuration-file lock. A damaged file (ConfigFile) is kept
        as a damaged copy and replaced by a fresh document; something else than a
        regular file, or a file that cannot be read, is never replaced.
        @returns whether the file was written
    */
    bool saveXmlFile (const juce::String& fileName) const;

    /** Reads the parameters from the named file of the data folder. A missing file is
        written with the current values; any other file that cannot be used is left
        alone and the values stay as they are. */
    void loadXmlFile (const juce::String& fileName);

private:
    std::vector<std::unique_ptr<Parameter>> parameters;
    const int count;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ParamList)
};
