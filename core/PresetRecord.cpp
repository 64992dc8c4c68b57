/*
 * Holds a fixed-length record of per-parameter values, defaults and changed bits, sized once at
 * construction. Every index accessor checks against that count, so reads out of range give 0.0 or
 * false and writes out of range do nothing. Assignment copies another record's content but keeps
 * this record's own length.
 */
#include "core/PresetRecord.h"

// A negative count is clamped to 0, which gives an empty record; all three vectors take the size
// of values, and count mirrors it.
PresetRecord::PresetRecord (int numValues)
    : values ((size_t) juce::jmax (0, numValues), 0.0),
      defaults (values.size(), 0.0),
      changedBits (values.size(), false),
      count ((int) values.size())
{
}

PresetRecord& PresetRecord::operator= (const PresetRecord& other)
{
    if (this == &other)
        return *this;

    // A source of another length is cut or padded to this record's count.
    values = other.values;
    defaults = other.defaults;
    changedBits = other.changedBits;
    // The resizing happens after the copy: a 3-entry source assigned to a 5-entry record keeps its
    // 3 values and gains two entries of 0.0, with their bits false.
    values.resize ((size_t) count, 0.0);
    defaults.resize ((size_t) count, 0.0);
    changedBits.resize ((size_t) count, false);

    name = other.name;
    stored = other.stored;
    extraAttributes = other.extraAttributes;
    return *this;
}

double PresetRecord::getValue (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, count) ? values[(size_t) index] : 0.0;
}

void PresetRecord::setValue (int index, double value) noexcept
{
    if (juce::isPositiveAndBelow (index, count))
        values[(size_t) index] = value;
}

double PresetRecord::getDefault (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, count) ? defaults[(size_t) index] : 0.0;
}

void PresetRecord::setDefault (int index, double value) noexcept
{
    if (juce::isPositiveAndBelow (index, count))
        defaults[(size_t) index] = value;
}

bool PresetRecord::isChanged (int index) const noexcept
{
    return juce::isPositiveAndBelow (index, count) && changedBits[(size_t) index];
}

void PresetRecord::setChanged (int index, bool changed) noexcept
{
    if (juce::isPositiveAndBelow (index, count))
        changedBits[(size_t) index] = changed;
}

// Both vectors already share the count, so the copy keeps the length.
void PresetRecord::takeValuesAsDefaults()
{
    defaults = values;
}
