#pragma once

#include <map>
#include <vector>

#include <juce_core/juce_core.h>

/** A snapshot of every parameter's plain value and default, with a name: a
    preset, an A/B state or the content of a host state.

    Indexes at or beyond the record's count read as 0 and writes to them are
    skipped, so a record can be applied to a longer parameter list.
*/
class PresetRecord
{
public:
    explicit PresetRecord (int count);

    PresetRecord (const PresetRecord&) = default;

    /** Copies values, bits, defaults, name, stored mark and extra attributes;
        the target keeps its own count and partial mark. */
    PresetRecord& operator= (const PresetRecord& other);

    int getCount() const noexcept               { return count; }

    double getValue (int index) const noexcept;
    void setValue (int index, double value) noexcept;

    double getDefault (int index) const noexcept;
    void setDefault (int index, double value) noexcept;

    /** Bit set: a partial record sets this parameter when it is applied. */
    bool isChanged (int index) const noexcept;
    void setChanged (int index, bool changed) noexcept;

    /** Every default becomes the record's own value. */
    void takeValuesAsDefaults();

    std::map<juce::String, juce::String> extraAttributes;
    juce::String name;
    bool stored = false;   // holds a preset read from a document or saved by the user
    bool partial = false;  // sets only the parameters whose bit is set

private:
    std::vector<double> values, defaults;
    std::vector<bool> changedBits;
    int count;
};
