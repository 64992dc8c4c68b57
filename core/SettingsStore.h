#pragma once

#include <juce_core/juce_core.h>

class ParamStateController;

/**
    The product's settings, shared by every instance in the process: one XML
    document kept in the product's configuration file (the controller's
    confFile), whose root children are sections and whose section attributes
    are the settings. Section names are matched ignoring letter case, keys
    exactly.

    The document is loaded on first use. Every write holds the settings lock
    and then the configuration-file lock (ConfigFile::ScopedLock, shared with
    other processes), re-reads the file when its content changed since this
    process last loaded or wrote it, so that what other instances wrote (user
    presets included) is kept, and writes the file whole.

    A file that ConfigFile does not read (damaged, with another root, not a
    regular file, unreadable) gives no document: every get answers false and
    nothing is ever written into it. It is looked at again only when its
    stamp (modification time, size, inode) changes, not on every call.

    Sections and keys in use (value, and what is written when it is absent):
    - "snap" / each parameter's name: its ruler values (Parameter::getScaleValuesText)
    - "rendering" / "always_highest_quality": "yes" or "no" ("no")
    - "on_load" / "AAX_stepped_force_old_behavior", "AAX_useLegacyPluginID": "0" or "1" ("0")
    - "ui_scale" / "scale": the UI scale as a decimal text ("1.0")
    - "refreshRate" / "fps": frames per second ("25")
    - "sliderIncrement" / "mode": "0" or "1" (absent reads as 0)
    - "current_version" / "version"; "last_update_check" / "version", "time", "last_popup_time"
    - product editor: "plot" / "freeze", "animations" / "fast", "highcontrast" / "active",
      "filterslope" / "decibel", "custom_default_editor_size" / "w", "h"
*/
class SettingsStore
{
public:
    /** Reads a setting, trying the alternative key when the key is absent.
        Loads the document when there is none. out is written only when found. */
    static bool get (ParamStateController& controller, const juce::String& section, const juce::String& key,
                     const juce::String& alternativeKey, juce::String& out);

    /** Writes a setting and the file. When the document holds that value and
        the file still holds the document it returns at once, without taking
        the configuration-file lock. Returns true only when the file holds the
        value afterwards. */
    static bool set (ParamStateController& controller, const juce::String& section, const juce::String& key,
                     const juce::String& value);

    /** Loads the document when there is none or the file changed. */
    static void reloadIfChanged (ParamStateController& controller);

    /** Looks a setting up among the sections starting at firstSection. */
    static bool findValue (const juce::XmlElement* firstSection, const juce::String& section, const juce::String& key,
                           const juce::String& alternativeKey, juce::String& out);

    /** Sets a setting in a document, appending the section when missing. */
    static void setValue (juce::XmlElement& root, const juce::String& section, const juce::String& key,
                          const juce::String& value);

    /** Writes the "snap" entry of every parameter that has ruler values and no entry yet. */
    static void addSnapDefaults (ParamStateController& controller);

    /** Raised after every load and every write of the document. */
    static int getRevision() noexcept;

    /** Guards the document; take it before the configuration-file lock. */
    static juce::CriticalSection& getSettingsLock() noexcept;

    /** Frees the document (when the last processor goes); the next use loads it afresh. */
    static void releaseDocument();
};
