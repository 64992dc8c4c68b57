/*
 * Keeps the preset state of one instance: a record per preset slot, a start-up copy of every
 * record, the A/B states and the live extra attributes, and moves presets between these, the
 * parameters and the shared user preset file. initialise runs once after the parameters are set:
 * it fills the records from the live values and the factory list, freezes the start-up copy and
 * reads the stored presets. Later calls capture live values into records, apply records to
 * parameters, and write, delete or follow file entries by slot number, while followedStamp and
 * seenEntries hold what was last seen of the file.
 */
#include "core/ParamManager.h"

#include <algorithm>
#include <cmath>

#include "core/DataFolder.h"
#include "core/UserPresetFile.h"

// startupRecords and seenEntries are built from records, which the header declares before them, so
// it is already sized; negative preset counts become zero.
ParamManager::ParamManager (int parameterCount, int numFactoryPresets, int numUserPresets)
    : ParamList (parameterCount),
      records ((size_t) (juce::jmax (0, numFactoryPresets) + juce::jmax (0, numUserPresets)), PresetRecord (parameterCount)),
      startupRecords (records),
      factoryPresetCount (juce::jmax (0, numFactoryPresets)),
      userPresetCount (juce::jmax (0, numUserPresets)),
      stateA (parameterCount),
      stateB (parameterCount),
      emptyUserSlot (parameterCount),
      seenEntries (records.size())
{
}

ParamManager::~ParamManager() = default;

void ParamManager::initialise (const juce::String& factoryPresetList, const juce::String& userPresetFileName)
{
    buildDefaultScales();

    // Only the extra attribute keys present now are ever read from a preset document, and their
    // present values are what a full preset falls back to.
    for (const auto& [key, value] : extraAttributes)
        extraAttributeKeys.insert (key);

    defaultExtraAttributes = extraAttributes;

    // Every record first gets its default name and the live values with every changed bit set, so
    // a slot the factory list does not name still holds the start-up state.
    for (int r = 0; r < (int) records.size(); ++r)
    {
        auto& record = records[(size_t) r];
        record.name = makeRecordName (r);
        captureInto (record);
    }

    // Factory text that does not parse is ignored, leaving the captured values.
    if (auto factoryList = juce::parseXML (factoryPresetList))
        loadPresetList (*factoryList);

    // Each record's defaults are its own start-up values.
    for (auto& record : records)
        record.takeValuesAsDefaults();

    // The start-up copy is taken before the user file is read; loadStoredPresets then updates only
    // the user slots' copies through userPresetStored.
    copyStartupRecords (records, startupRecords);

    // The first user slot as it stands before the user file is read serves as the template for
    // slots that hold no preset.
    if (userPresetCount > 0)
        emptyUserSlot = startupRecords[(size_t) factoryPresetCount];

    if (userPresetFileName.isNotEmpty())
    {
        // The first look into the data folder at start-up: a folder that an
        // interrupted import set aside holds the presets to load.
        settleInterruptedImport();
        loadStoredPresets (userPresetFileName);
    }

    // Unless set before, currentPreset is 0, so the default preset is applied and A and B both
    // start equal to it.
    if (isValidRecordIndex (currentPreset))
    {
        const auto& current = records[(size_t) currentPreset];
        loadRecordIntoAllParameters (current, true);
        stateA = stateB = current;
    }

    // Every parameter's default ends as record 0's default for it (0.0 with no records),
    // overriding what loading the current record set.
    for (int i = 0; i < getNumParameters(); ++i)
        getParameter (i).setDefault (records.empty() ? 0.0 : records.front().getDefault (i));
}

// With 10 factory presets, record 3 is named "PRST003" and record 12 "USER003".
juce::String ParamManager::makeRecordName (int recordIndex) const
{
    if (recordIndex == 0)
        return "Default";

    if (recordIndex < factoryPresetCount)
        return juce::String::formatted ("PRST%03d", recordIndex);

    return juce::String::formatted ("USER%03d", recordIndex - factoryPresetCount + 1);
}

//==============================================================================
void ParamManager::captureInto (PresetRecord& record) const
{
    // Every changed bit is set, so applying the record later sets every parameter even when it is
    // marked partial.
    for (int i = 0; i < getNumParameters(); ++i)
    {
        record.setValue (i, getParameter (i).getValue());
        record.setChanged (i, true);
    }

    record.extraAttributes = extraAttributes;
}

void ParamManager::capturePresetValues()
{
    // Without a valid current preset only the A/B states are captured.
    if (isValidRecordIndex (currentPreset))
        captureInto (records[(size_t) currentPreset]);

    // Linked, both states follow the live values; unlinked, only the active one does, B for
    // activeState 1 and A otherwise.
    if (abLinked)
    {
        captureInto (stateA);
        captureInto (stateB);
    }
    else
    {
        captureInto (activeState == 1 ? stateB : stateA);
    }
}

void ParamManager::applyPresetRecord (const PresetRecord& record)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& parameter = getParameter (i);

        // Parameters flagged NotSetByPresets keep their live value and default.
        if ((parameter.getFlags() & Parameter::NotSetByPresets) != 0)
            continue;

        // A partial record sets only the parameters its document named.
        if (record.partial && ! record.isChanged (i))
            continue;

        parameter.setValue (true, record.getValue (i));
        parameter.setDefault (record.getDefault (i));
    }

    // A partial record merges its extra attributes over the live ones; a full one replaces them
    // all, dropping keys it lacks.
    if (record.partial)
    {
        for (const auto& [key, value] : record.extraAttributes)
            extraAttributes[key] = value;
    }
    else
    {
        extraAttributes = record.extraAttributes;
    }
}

void ParamManager::loadRecordIntoAllParameters (const PresetRecord& record, bool forceValues)
{
    for (int i = 0; i < getNumParameters(); ++i)
    {
        auto& parameter = getParameter (i);
        parameter.setValue (forceValues, record.getValue (i));
        parameter.setDefault (record.getDefault (i));
    }

    extraAttributes = record.extraAttributes;
}

void ParamManager::selectRecord (int recordIndex)
{
    if (! isValidRecordIndex (recordIndex))
        return;

    // The live state goes into the outgoing record and A/B state before the new record is applied,
    // so edits to the previous preset stay in its record; choosing the current index again
    // reapplies it without raising currentIndexChanged.
    capturePresetValues();
    applyPresetRecord (records[(size_t) recordIndex]);

    if (currentPreset != recordIndex)
    {
        currentPreset = recordIndex;
        currentIndexChanged = true;
    }

    presetChosen = true;
}

void ParamManager::revertCurrentPreset()
{
    if (! isValidRecordIndex (currentPreset))
        return;

    auto& record = records[(size_t) currentPreset];
    // The name is compared so that returning to the start-up name raises namesChanged.
    const auto previousName = record.name;

    record = startupRecords[(size_t) currentPreset];

    if (record.name != previousName)
        namesChanged = true;

    loadRecordIntoAllParameters (record, true);

    // The default and user slots lose their stored mark after reverting, whatever their start-up
    // copy holds; other factory presets keep theirs.
    if (currentPreset == 0 || isUserSlot (currentPreset))
        record.stored = false;
}

void ParamManager::userPresetStored (int recordIndex)
{
    // Factory records keep their start-up copy, so record 0 reverts to the factory values even
    // after a default was stored.
    if (isUserSlot (recordIndex))
        startupRecords[(size_t) recordIndex] = records[(size_t) recordIndex];
}

void ParamManager::copyStartupRecords (const std::vector<PresetRecord>& source, std::vector<PresetRecord>& destination)
{
    // Makes destination an element-wise copy of source: for 3 into 5 records, indexes 0 to 2 are
    // assigned and 3 and 4 erased; for 5 into 3, three are assigned and two appended.
    const auto common = juce::jmin (source.size(), destination.size());

    for (size_t r = 0; r < common; ++r)
        destination[r] = source[r];

    if (destination.size() > source.size())
        destination.erase (destination.begin() + (std::ptrdiff_t) source.size(), destination.end());
    else
        destination.insert (destination.end(), source.begin() + (std::ptrdiff_t) common, source.end());
}

bool ParamManager::liveStateEquals (const PresetRecord& record) const
{
    // Values are compared exactly, so any difference at all counts as a change.
    for (int i = 0; i < getNumParameters(); ++i)
        if (! (getParameter (i).getValue() == record.getValue (i)))
            return false;

    return extraAttributes == record.extraAttributes;
}

bool ParamManager::equalsOtherABState() const
{
    // The state compared is the inactive one: activeState 0 compares the live values with B, any
    // other value with A.
    return liveStateEquals (activeState == 0 ? stateB : stateA);
}

bool ParamManager::isCurrentPresetModified() const
{
    if (! isValidRecordIndex (currentPreset))
        return false;

    const auto& startup = startupRecords[(size_t) currentPreset];

    // A rename or any live value or extra attribute that differs from the start-up copy counts as
    // a modification.
    return records[(size_t) currentPreset].name != startup.name || ! liveStateEquals (startup);
}

//==============================================================================
int ParamManager::getSlotNumber (int recordIndex) const noexcept
{
    // With 10 factory presets, record 4 has number 5 and record 12 has number 1002.
    return recordIndex < factoryPresetCount ? recordIndex + 1
                                            : recordIndex - factoryPresetCount + 1000;
}

int ParamManager::getRecordIndexForSlotNumber (int number) const noexcept
{
    // Numbers below 1000 count from 1, the others from 1000 past the factory records: 1002 with 10
    // factory presets gives 12, and 0 gives -1 after the range check.
    const auto recordIndex = number < 1000 ? number - 1
                                           : number - 1000 + factoryPresetCount;

    return isValidRecordIndex (recordIndex) ? recordIndex : -1;
}

bool ParamManager::isValidRecordIndex (int recordIndex) const noexcept
{
    return juce::isPositiveAndBelow (recordIndex, (int) records.size());
}

bool ParamManager::isUserSlot (int recordIndex) const noexcept
{
    return recordIndex >= factoryPresetCount && isValidRecordIndex (recordIndex);
}

bool ParamManager::isPresetAvailable (int recordIndex) const noexcept
{
    // Factory presets are available at once; a user slot only once a preset was stored in it or
    // read into it.
    return recordIndex < factoryPresetCount || records[(size_t) recordIndex].stored;
}

//==============================================================================
void ParamManager::writePresetValues (const PresetRecord& record, juce::XmlElement& element, bool withLogical) const
{
    // Display texts go into attributes named after the parameters, followed by every extra
    // attribute of the record; NotStored parameters are left out here and in the logical child.
    for (int i = 0; i < getNumParameters(); ++i)
    {
        const auto& parameter = getParameter (i);

        if ((parameter.getFlags() & Parameter::NotStored) == 0)
            element.setAttribute (parameter.getName(), parameter.valueToText (record.getValue (i)));
    }

    for (const auto& [key, value] : record.extraAttributes)
        element.setAttribute (key, value);

    // The logical child holds the raw numbers beside the display texts; readPresetValues falls
    // back to them when a text does not parse.
    if (! withLogical)
        return;

    // An existing logical child is reused, so rewriting an entry never stacks copies.
    auto* logical = ConfigFile::findChild (element, "logical");

    if (logical == nullptr)
        logical = element.createNewChildElement ("logical");

    for (int i = 0; i < getNumParameters(); ++i)
    {
        const auto& parameter = getParameter (i);

        if ((parameter.getFlags() & Parameter::NotStored) == 0)
            logical->setAttribute (parameter.getName(), record.getValue (i));
    }
}

void ParamManager::readPresetValues (PresetRecord& record, const juce::XmlElement& element) const
{
    const auto* logical = ConfigFile::findChild (element, "logical");
    record.partial = ConfigFile::parseBool (element.getStringAttribute ("_Partial_"));

    // Tries the display text under one attribute name, then the raw number in the logical child; a
    // non-finite number counts as absent, and value stays as it was when both fail.
    const auto readUnder = [&] (const Parameter& parameter, const juce::String& attribute, double& value)
    {
        if (element.hasAttribute (attribute)
            && parameter.textToValue (element.getStringAttribute (attribute), value))
            return true;

        if (logical != nullptr && logical->hasAttribute (attribute))
        {
            const auto number = logical->getDoubleAttribute (attribute);

            if (std::isfinite (number))
            {
                value = number;
                return true;
            }
        }

        return false;
    };

    for (int i = 0; i < getNumParameters(); ++i)
    {
        const auto& parameter = getParameter (i);
        auto value = record.getValue (i);

        // The short name is tried only when the full name yields nothing, so the full name wins
        // when both are present.
        const bool found = readUnder (parameter, parameter.getName(), value)
                        || (parameter.hasShortName() && readUnder (parameter, parameter.getShortName(), value));

        record.setValue (i, value);
        // A full record counts every parameter as set, keeping its previous value where the
        // document has none; a partial one marks only what was found.
        record.setChanged (i, found || ! record.partial);
    }

    // A partial record carries only the extra attributes its document names; a full one starts
    // from the start-up values and takes the document's over them. Keys unknown at start-up are
    // ignored.
    if (record.partial)
        record.extraAttributes.clear();
    else
        record.extraAttributes = defaultExtraAttributes;

    for (const auto& key : extraAttributeKeys)
        if (element.hasAttribute (key))
            record.extraAttributes[key] = element.getStringAttribute (key);

    record.stored = true;
}

void ParamManager::takeEntryName (PresetRecord& record, const juce::XmlElement& entry)
{
    // An entry without a name gives the record an empty name.
    const auto name = entry.getStringAttribute ("_Name_");

    if (record.name != name)
    {
        record.name = name;
        namesChanged = true;
    }
}

void ParamManager::loadPresetList (const juce::XmlElement& root)
{
    // counter numbers the entries without "_No_"; it advances only for entries that reached a
    // valid record, so skipped ones do not shift the numbering of later entries.
    int counter = 1;

    for (const auto* child : root.getChildIterator())
    {
        if (! ConfigFile::hasName (*child, "preset") || UserPresetFile::isDeleted (*child))
            continue;

        const auto number = child->hasAttribute ("_No_") ? UserPresetFile::readSlotNumber (*child) : counter;
        const auto recordIndex = getRecordIndexForSlotNumber (number);

        if (recordIndex < 0)
            continue;

        auto& record = records[(size_t) recordIndex];
        takeEntryName (record, *child);

        // Values may sit in a child element of that name; without one, the entry's own attributes
        // are read.
        const auto* values = ConfigFile::findChild (*child, "BrisvaneLabs");
        readPresetValues (record, values != nullptr ? *values : *child);

        ++counter;
    }
}

//==============================================================================
bool ParamManager::saveCurrentPreset (const juce::String& fileName)
{
    if (! isValidRecordIndex (currentPreset))
        return false;

    // Capturing first makes the written record equal to the live state.
    capturePresetValues();

    auto& record = records[(size_t) currentPreset];

    if (! writeUserPresetEntry (fileName, currentPreset, record))
        return false;

    // A slot that becomes stored raises namesChanged, as a rename does.
    if (! record.stored)
    {
        record.stored = true;
        namesChanged = true;
    }

    // The stored record becomes the slot's start-up copy, so it no longer reads as modified.
    userPresetStored (currentPreset);
    return true;
}

bool ParamManager::writeUserPresetEntry (const juce::String& fileName, int recordIndex, const PresetRecord& record)
{
    if (! isValidRecordIndex (recordIndex))
        return false;

    // The lock is held over the read, the change and the write, so no other holder writes in
    // between.
    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return false;

    const juce::File folder (getDataFolder ({}));

    if (! folder.isDirectory() && ! folder.createDirectory())
        return false;

    UserPresetFile file (fileName);

    // A file that reading would refuse is not written into either.
    if (! file.isUsable())
        return false;

    const auto number = getSlotNumber (recordIndex);

    // A file without a root gets a new document whose presets section is used; a root without one
    // gets a presets child appended below.
    auto* presets = file.getRoot() != nullptr ? file.findPresets() : &file.createDocument();

    if (presets == nullptr)
        presets = file.getRoot()->createNewChildElement ("presets");

    // The entry found may be a deleted one, which is revived in place rather than duplicated.
    auto* entry = file.findEntry (number, true);

    if (entry != nullptr)
    {
        if (UserPresetFile::isDeleted (*entry))
            entry->setAttribute ("_Deleted_", ConfigFile::formatBool (false));
    }
    else
    {
        entry = presets->createNewChildElement ("preset");
        entry->setAttribute ("_No_", number);
    }

    entry->setAttribute ("_Name_", record.name);
    writePresetValues (record, *entry, true);

    // A failed write leaves seenEntries as it was.
    if (! file.write())
        return false;

    // This instance's own preset: following the file does not read it back.
    seenEntries[(size_t) recordIndex] = entryText (entry);
    return true;
}

void ParamManager::reloadCurrentPreset (const juce::String& fileName)
{
    // Reverting first makes the record start from its start-up copy before the file entry is laid
    // over it; without an entry the reverted record stands.
    revertCurrentPreset();

    if (! isValidRecordIndex (currentPreset))
        return;

    // A read needs no lock: the file is replaced whole, never half written.
    const UserPresetFile file (fileName);

    if (file.findPresets() == nullptr)
        return;

    auto& record = records[(size_t) currentPreset];

    if (const auto* entry = file.findEntry (getSlotNumber (currentPreset), false))
    {
        takeEntryName (record, *entry);
        readPresetValues (record, *entry);
    }

    // Applied again, since reading the entry changed the record after the revert applied it.
    loadRecordIntoAllParameters (record, true);
}

bool ParamManager::deleteUserPreset (const juce::String& fileName, int recordIndex)
{
    if (! isValidRecordIndex (recordIndex))
        return false;

    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return false;

    const UserPresetFile file (fileName);

    if (! file.isUsable())
        return false;

    // Every live entry of the slot: the slot is free only when none is left.
    bool marked = false;

    if (auto* presets = file.findPresets())
    {
        // Every live entry of the slot is marked, not only the first; marked entries stay in the
        // file.
        for (auto* entry : presets->getChildIterator())
        {
            if (ConfigFile::hasName (*entry, "preset") && ! UserPresetFile::isDeleted (*entry)
                && getRecordIndexForSlotNumber (UserPresetFile::readSlotNumber (*entry)) == recordIndex)
            {
                entry->setAttribute ("_Deleted_", ConfigFile::formatBool (true));
                marked = true;
            }
        }
    }

    // Nothing matched means no write, but the slot's seen entry and start-up copy are still reset
    // below.
    if (marked && ! file.write())
        return false;

    // Empty text matches a slot with no live entry, which is what the file now holds, so following
    // the file sees no change from this delete.
    seenEntries[(size_t) recordIndex] = {};

    // A user preset read at start-up is its slot's start-up copy: the slot
    // holds no preset now, so the copy it returns to is an empty slot.
    if (isUserSlot (recordIndex))
        startupRecords[(size_t) recordIndex] = makeEmptyUserSlot (recordIndex);

    return true;
}

PresetRecord ParamManager::makeEmptyUserSlot (int recordIndex) const
{
    // Only the name and stored mark are specific to the slot; the values come from the template.
    auto record = emptyUserSlot;
    record.name = makeRecordName (recordIndex);
    record.stored = false;
    return record;
}

int ParamManager::findFreeUserPresetSlot (const juce::String& fileName) const
{
    if (userPresetCount == 0)
        return -1;

    const ConfigFile::ScopedLock lock;

    if (! lock.isLocked())
        return -1;

    const UserPresetFile file (fileName);
    const auto* presets = file.findPresets();

    // No presets section means every user slot is free, so the first one is returned.
    if (presets == nullptr)
        return factoryPresetCount;

    std::vector<bool> taken (records.size(), false);

    for (const auto* entry : presets->getChildIterator())
        if (ConfigFile::hasName (*entry, "preset") && ! UserPresetFile::isDeleted (*entry))
            if (const auto recordIndex = getRecordIndexForSlotNumber (UserPresetFile::readSlotNumber (*entry));
                recordIndex >= 0)
                taken[(size_t) recordIndex] = true;

    // User slots are scanned in order; -1 when every one has a live entry.
    for (int r = factoryPresetCount; r < (int) records.size(); ++r)
        if (! taken[(size_t) r])
            return r;

    return -1;
}

void ParamManager::loadStoredPresets (const juce::String& fileName)
{
    // Read without the lock (the file is replaced whole), so that a processor
    // built on the message thread never waits for another holder.
    followedStamp = RegularFile::getStamp (juce::File (getDataFolder (fileName)));
    const UserPresetFile file (fileName);

    // The factory presets other than the default keep what the product ships.
    const auto read = readStoredEntries (file, [this] (int recordIndex) { return recordIndex == 0 || isUserSlot (recordIndex); });

    // A stored user preset is what its slot starts with. A stored default
    // only overrides record 0: its start-up copy keeps the factory values,
    // to which reverting the default preset returns.
    for (const auto recordIndex : read)
        userPresetStored (recordIndex);
}

void ParamManager::returnRecordsToStoredForm (const juce::String& userPresetFileName)
{
    // Factory records return to their start-up copies even when the file cannot be used.
    for (int r = 0; r < factoryPresetCount; ++r)
        records[(size_t) r] = startupRecords[(size_t) r];

    // A read needs no lock: the file is replaced whole, never half written.
    followedStamp = RegularFile::getStamp (juce::File (getDataFolder (userPresetFileName)));
    const UserPresetFile file (userPresetFileName);

    // Slots the file cannot speak for keep what they hold.
    if (! file.isUsable())
        return;

    // Each user slot is first reset to its start-up copy with its default name and no stored mark,
    // and its seen entry cleared, so the read below decides what it holds.
    for (int r = factoryPresetCount; r < (int) records.size(); ++r)
    {
        auto& record = records[(size_t) r];
        record = startupRecords[(size_t) r];
        record.name = makeRecordName (r);
        record.stored = false;
        seenEntries[(size_t) r] = {};
    }

    // Record 0 is not read again here and no start-up copy changes, so reverting still returns to
    // them; namesChanged is raised even when nothing was read.
    readStoredEntries (file, [this] (int recordIndex) { return isUserSlot (recordIndex); });
    namesChanged = true;
}

std::vector<int> ParamManager::readStoredEntries (const UserPresetFile& file, const std::function<bool (int)>& accepts)
{
    const auto* presets = file.findPresets();
    std::vector<int> read;

    if (presets == nullptr)
        return read;

    for (const auto* entry : presets->getChildIterator())
    {
        // Entries without a number are skipped here, unlike in loadPresetList, where they count
        // up.
        if (! ConfigFile::hasName (*entry, "preset") || UserPresetFile::isDeleted (*entry) || ! entry->hasAttribute ("_No_"))
            continue;

        const auto recordIndex = getRecordIndexForSlotNumber (UserPresetFile::readSlotNumber (*entry));

        // The first entry of a slot counts.
        if (recordIndex < 0 || ! accepts (recordIndex) || std::find (read.begin(), read.end(), recordIndex) != read.end())
            continue;

        auto& record = records[(size_t) recordIndex];
        takeEntryName (record, *entry);
        readPresetValues (record, *entry);
        // The stored values also become the record's defaults.
        record.takeValuesAsDefaults();
        // Remembering the entry text keeps followUserPresetFile from treating this entry as a
        // change.
        seenEntries[(size_t) recordIndex] = entryText (entry);
        read.push_back (recordIndex);
        namesChanged = true;
    }

    return read;
}

juce::String ParamManager::entryText (const juce::XmlElement* entry)
{
    // A single line without a header lets entries be compared as text; a null entry gives the
    // empty text that marks a slot without one.
    return entry != nullptr ? entry->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine())
                            : juce::String();
}

bool ParamManager::followUserPresetFile (const juce::String& fileName)
{
    // Taken before reading: a change made meanwhile is seen next time.
    const auto stamp = RegularFile::getStamp (juce::File (getDataFolder (fileName)));

    if (stamp == followedStamp)
        return false;

    followedStamp = stamp;
    const UserPresetFile file (fileName);

    // The new stamp is kept even when the file cannot be used, so the same file is not read again
    // until it changes.
    if (! file.isUsable())
        return false;

    // The first live, numbered entry of each user slot counts.
    std::vector<const juce::XmlElement*> entries (records.size(), nullptr);

    if (const auto* presets = file.findPresets())
        for (const auto* entry : presets->getChildIterator())
            if (ConfigFile::hasName (*entry, "preset") && ! UserPresetFile::isDeleted (*entry) && entry->hasAttribute ("_No_"))
                if (const auto r = getRecordIndexForSlotNumber (UserPresetFile::readSlotNumber (*entry));
                    isUserSlot (r) && entries[(size_t) r] == nullptr)
                    entries[(size_t) r] = entry;

    bool changed = false;

    for (int r = factoryPresetCount; r < (int) records.size(); ++r)
    {
        const auto* entry = entries[(size_t) r];
        auto text = entryText (entry);

        // Only slots whose entry text differs from the last one seen are touched.
        if (text == seenEntries[(size_t) r])
            continue;

        seenEntries[(size_t) r] = std::move (text);

        // A slot whose entry is gone becomes the empty template with its default name.
        auto stored = makeEmptyUserSlot (r);

        if (entry != nullptr)
        {
            stored.name = entry->getStringAttribute ("_Name_");
            readPresetValues (stored, *entry);
            stored.takeValuesAsDefaults();
        }

        // The start-up copy follows the file, so reverting returns to the version another instance
        // wrote.
        startupRecords[(size_t) r] = stored;
        auto& record = records[(size_t) r];

        // The current preset keeps its live values and edits; the file's values reach it only
        // through a revert.
        if (r == currentPreset)
        {
            record.name = stored.name;
            record.stored = stored.stored;
        }
        else
        {
            record = stored;
        }

        changed = true;
    }

    if (changed)
        namesChanged = true;

    return changed;
}

bool ParamManager::isPresetNameTaken (const juce::String& fileName, const juce::String& name) const
{
    // Factory names come from the records and user names from the file's live entries, so an
    // unsaved rename of a user record is not counted.
    for (int r = 0; r < factoryPresetCount; ++r)
        if (records[(size_t) r].name.equalsIgnoreCase (name))
            return true;

    const UserPresetFile file (fileName);

    if (const auto* presets = file.findPresets())
        for (const auto* entry : presets->getChildIterator())
            if (ConfigFile::hasName (*entry, "preset") && ! UserPresetFile::isDeleted (*entry)
                && entry->getStringAttribute ("_Name_").equalsIgnoreCase (name))
                return true;

    return false;
}
