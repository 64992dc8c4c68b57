#pragma once

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "core/ParamList.h"
#include "core/PresetRecord.h"
#include "core/RegularFile.h"

class UserPresetFile;

/** The parameters of one instance with its preset state: one record per
    preset slot (factory presets first, then the user slots), a copy of all
    records as they stood at the end of start-up, the current preset, the A
    and B states and the live extra attributes.

    Everything here runs under the instance's controller mutex; the operations
    that write the user preset file take the configuration-file lock
    (ConfigFile::ScopedLock) themselves, and reads go without it (the file is
    replaced whole, so a reader never sees half of it).
*/
class ParamManager : public ParamList
{
public:
    using AttributeMap = std::map<juce::String, juce::String>;

    ParamManager (int parameterCount, int factoryPresetCount, int userPresetCount);
    ~ParamManager() override;

    /** Called once after every parameter slot is filled: names and defaults
        of the records, the factory presets from their XML text, the start-up
        copy, the presets stored in the user preset file (when its name is
        given) and the first preset applied. A stored user preset becomes part
        of the start-up copy; a stored default replaces record 0 only, so
        that its start-up copy keeps the factory values. */
    void initialise (const juce::String& factoryPresetList, const juce::String& userPresetFileName = {});

    //==============================================================================
    /** The live values into the current record and the A/B state(s). */
    void capturePresetValues();

    /** The live values and extra attributes into a record, with every bit set. */
    void captureInto (PresetRecord& record) const;

    /** Every parameter the record sets takes its value and default. */
    void applyPresetRecord (const PresetRecord& record);

    /** Every parameter, whatever its flags, takes the record's value and
        default; the live extra attributes become the record's. */
    void loadRecordIntoAllParameters (const PresetRecord& record, bool forceValues);

    /** Makes a record the current preset: captures the live state, applies
        the record and updates the index and its flags. Ignores a bad index. */
    void selectRecord (int recordIndex);

    /** The current record back to its start-up copy, then applied. */
    void revertCurrentPreset();

    /** After a user slot's record was written to the user preset file: what
        is stored is what the slot starts from, so it is not "modified" and
        reverting returns to it. Ignores the factory records. */
    void userPresetStored (int recordIndex);

    static void copyStartupRecords (const std::vector<PresetRecord>& source, std::vector<PresetRecord>& destination);

    /** Every factory record back to its start-up copy, and every user slot as
        the user preset file holds it: its live entry, or empty when there is
        none. When the file cannot be read (it does not parse or has a foreign
        root) the user slots keep what they hold. */
    void returnRecordsToStoredForm (const juce::String& userPresetFileName);

    /** Follows the user preset file that other instances share: when its
        stamp changed since this instance last looked, every user slot whose
        entry differs from the one last seen takes the file's form (the
        entry's preset, or an empty slot). The current preset takes only the
        name and stored mark, keeping its live values and edits. A file that
        cannot be used leaves the slots as they are. Reads without the
        configuration-file lock (the file is replaced whole); cheap when
        nothing changed. Returns true when a slot changed. */
    bool followUserPresetFile (const juce::String& fileName);

    bool equalsOtherABState() const;
    bool isCurrentPresetModified() const;

    //==============================================================================
    /** Record index <-> slot number of the preset documents: factory record r
        is r + 1, user slot r is r - factoryPresetCount + 1000. A number that
        names no record gives -1. */
    int getSlotNumber (int recordIndex) const noexcept;
    int getRecordIndexForSlotNumber (int number) const noexcept;

    bool isValidRecordIndex (int recordIndex) const noexcept;
    bool isUserSlot (int recordIndex) const noexcept;

    /** Whether a valid record holds a preset to load: a factory preset, or a
        user slot with a stored preset. */
    bool isPresetAvailable (int recordIndex) const noexcept;

    //==============================================================================
    void writePresetValues (const PresetRecord& record, juce::XmlElement& element, bool withLogical) const;
    void readPresetValues (PresetRecord& record, const juce::XmlElement& element) const;

    /** Reads every preset child of root that is not deleted into the record
        its number names (children without a number count up from 1). */
    void loadPresetList (const juce::XmlElement& root);

    //==============================================================================
    // The user preset file: the "presets" section of the configuration file
    // in the data folder. Callers that write hold the configuration-file lock.

    /** Writes the live state as the current record's entry. Returns false,
        leaving the record's stored mark as it was and the file untouched,
        when the folder cannot be made, the file does not parse or the write
        fails. */
    bool saveCurrentPreset (const juce::String& fileName);

    /** Writes a record as the entry of the slot of recordIndex, reviving a
        deleted entry. Touches no record. Returns false, leaving the file
        untouched, when the folder cannot be made, the file does not parse or
        the write fails. */
    bool writeUserPresetEntry (const juce::String& fileName, int recordIndex, const PresetRecord& record);

    /** Reverts the current record, then reads its entry back from the file. */
    void reloadCurrentPreset (const juce::String& fileName);

    /** Marks every live entry of a record's slot deleted (a slot without one
        needs no write). A user slot then returns to an empty slot with its
        default name when it is reverted, even when its preset was read at
        start-up. Returns false when the file cannot be used or the write
        failed, changing nothing. */
    bool deleteUserPreset (const juce::String& fileName, int recordIndex);

    /** The first user slot without a live entry in the file, or -1. */
    int findFreeUserPresetSlot (const juce::String& fileName) const;

    /** Whether a factory preset or a live entry of the file has this name,
        ignoring letter case. Callers hold the configuration-file lock, so the
        answer stays true until they have written. */
    bool isPresetNameTaken (const juce::String& fileName, const juce::String& name) const;

    //==============================================================================
    std::set<juce::String> extraAttributeKeys;
    AttributeMap extraAttributes;
    AttributeMap defaultExtraAttributes;

    std::vector<PresetRecord> records;
    std::vector<PresetRecord> startupRecords;

    const int factoryPresetCount;
    const int userPresetCount;

    int currentPreset = 0;
    bool presetChosen = false;

    PresetRecord stateA, stateB;
    juce::uint8 activeState = 0; // 0 = A, 1 = B
    bool abLinked = true;

    bool namesChanged = false;
    bool currentIndexChanged = true;

private:
    PresetRecord emptyUserSlot;   // a user slot as start-up made it, before the file was read

    // What this instance last saw of the user preset file: its stamp, and
    // per record the text of its live entry (empty for none).
    RegularFile::Stamp followedStamp;
    std::vector<juce::String> seenEntries;

    static juce::String entryText (const juce::XmlElement* entry);

    /** What a user slot holds while no preset is stored in it. */
    PresetRecord makeEmptyUserSlot (int recordIndex) const;

    bool liveStateEquals (const PresetRecord& record) const;
    juce::String makeRecordName (int recordIndex) const;
    void loadStoredPresets (const juce::String& fileName);
    void takeEntryName (PresetRecord& record, const juce::XmlElement& entry);

    /** Reads the live, numbered entries of the file's preset list into the
        records they name, the first entry of each record only and only where
        accepts says so. Returns the record indexes read. */
    std::vector<int> readStoredEntries (const UserPresetFile& file, const std::function<bool (int)>& accepts);

    JUCE_DECLARE_NON_COPYABLE (ParamManager)
};
