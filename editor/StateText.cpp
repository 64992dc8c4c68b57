#include "editor/StateText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/DataFileNotices.h"
#include "core/DataFolder.h"
#include "core/HostState.h"
#include "core/InputLimits.h"
#include "core/XmlText.h"
#include "editor/PresetActions.h"
#include "overlays/TypedNames.h"

namespace
{
    const auto noState      = "Paste refused: the clipboard holds no plug-in state.";
    const auto tooLong      = "Paste refused: the clipboard text is longer than 64 KiB.";
    static_assert (InputLimits::maxStateTextBytes == 64 * 1024, "the refusal names the limit");
    const auto notUtf8      = "Paste refused: the clipboard text is not valid UTF-8.";
    const auto incomplete   = "Paste refused: the clipboard text is not one complete, well-formed XML element.";
    const auto tooDeep      = "Paste refused: the clipboard text is nested more deeply than a plug-in state.";
    const auto foreignState = "Paste refused: the clipboard holds the state of another plug-in.";
    const auto notANumber   = "Paste refused: the state holds a value that is not a finite number.";
    const auto outOfRange   = "Paste refused: the state holds a number out of range.";

    const juce::String noPresetMade ("State pasted, but no preset was made: ");

    /** Why a number text of the state cannot be taken, or nullptr. Read as the
        host-state reader reads it: a text whose number is beyond what a double
        holds, too large or too small, is not taken there either. */
    const char* findNumberProblem (const juce::String& text)
    {
        const auto s = text.trim().replaceCharacter (',', '.').toStdString();
        const char* p = s.data();
        const char* const end = p + s.size();

        if (p != end && (*p == '+' || *p == '-'))
            ++p;

        double number = 0.0;
        const auto result = std::from_chars (p, end, number);

        if (result.ec == std::errc::result_out_of_range)
            return outOfRange;

        return result.ec == std::errc() && ! std::isfinite (number) ? notANumber : nullptr;
    }

    /** The attributes the state may carry: the parameters' names and short names. */
    juce::StringArray parameterAttributeNames (const ParamManager& manager)
    {
        juce::StringArray names;

        for (int i = 0; i < manager.getNumParameters(); ++i)
        {
            const auto& parameter = manager.getParameter (i);
            names.add (parameter.getName());

            if (parameter.hasShortName())
                names.add (parameter.getShortName());
        }

        return names;
    }

    /** A copy of the element with only the attributes the state may carry. */
    juce::XmlElement keepKnownAttributes (const juce::XmlElement& pasted, const ParamManager& manager)
    {
        juce::XmlElement known (pasted.getTagName());
        juce::StringArray names = parameterAttributeNames (manager);
        names.add ("_Partial_");

        for (const auto& key : manager.extraAttributeKeys)
            names.add (key);

        for (const auto& name : names)
            if (pasted.hasAttribute (name))
                known.setAttribute (name, pasted.getStringAttribute (name));

        return known;
    }

    const char* findNumberProblem (const juce::XmlElement& element, const ParamManager& manager)
    {
        for (const auto& name : parameterAttributeNames (manager))
            if (element.hasAttribute (name))
                if (const auto* problem = findNumberProblem (element.getStringAttribute (name)))
                    return problem;

        return nullptr;
    }

    /** The element of a state text, or why there is none. */
    std::unique_ptr<juce::XmlElement> parseStateText (const juce::String& text, const char*& refusal)
    {
        // The raw bytes, measured without decoding them: they may be broken.
        const auto* bytes = text.toRawUTF8();
        const auto numBytes = std::strlen (bytes);

        if (numBytes > (size_t) InputLimits::maxStateTextBytes)
        {
            refusal = tooLong;
            return nullptr;
        }

        if (std::all_of (bytes, bytes + numBytes, [] (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }))
        {
            refusal = noState;
            return nullptr;
        }

        auto parsed = XmlText::parse (bytes, numBytes);

        switch (parsed.problem)
        {
            case XmlText::Problem::none:       break;
            case XmlText::Problem::notUtf8:    refusal = notUtf8; break;
            case XmlText::Problem::malformed:  refusal = incomplete; break;
            case XmlText::Problem::tooDeep:    refusal = tooDeep; break;
        }

        return std::move (parsed.element);
    }

    /** The record the text is read into starts as the live state, so that
        what the text leaves out keeps its value and default. */
    PresetRecord makeLiveRecord (const ParamManager& manager)
    {
        PresetRecord record (manager.getNumParameters());
        manager.captureInto (record);

        for (int i = 0; i < manager.getNumParameters(); ++i)
            record.setDefault (i, manager.getParameter (i).getDefault());

        return record;
    }

    void limitToRanges (PresetRecord& record, const ParamManager& manager)
    {
        for (int i = 0; i < manager.getNumParameters(); ++i)
        {
            const auto& parameter = manager.getParameter (i);
            record.setValue (i, juce::jlimit (parameter.getMinimum(), parameter.getMaximum(), record.getValue (i)));
        }
    }

    std::map<juce::int32, float> undoableValues (const ParamManager& manager)
    {
        std::map<juce::int32, float> values;

        for (int i = 0; i < manager.getNumParameters(); ++i)
            if ((manager.getParameter (i).getFlags() & Parameter::NotUndoable) == 0)
                values[i] = manager.getParameter (i).getValueNormalised();

        return values;
    }

    /** One step that brings back every undoable parameter the paste changed. */
    void recordUndoStep (ParamStateController& controller, const std::map<juce::int32, float>& before)
    {
        UndoStep step;
        step.kind = UndoStep::parameterGroup;

        for (const auto& [index, value] : before)
            if (controller.getParamManager().getParameter (index).getValueNormalised() != value)
                step.parameterValues[index] = value;

        if (step.parameterValues.empty())
            return;

        controller.getHistory().push (step);
        controller.historyChanged = true;
    }
}

juce::String StateText::write (ParamStateController& controller)
{
    juce::XmlElement element (HostState::getElementName());
    HostState::writeStateXml (controller, element);
    return element.toString (juce::XmlElement::TextFormat().withoutHeader().singleLine());
}

namespace
{
    /** The state element of a text, or why it is refused. */
    std::unique_ptr<juce::XmlElement> readStateElement (const juce::String& text, const char*& refusal)
    {
        auto pasted = parseStateText (text, refusal);

        if (pasted != nullptr && ! HostState::isStateElement (*pasted))
        {
            refusal = foreignState;
            return nullptr;
        }

        return pasted;
    }

    /** Applies a state element as one undo step; returns why it was refused, or nullptr. */
    const char* applyStateElement (ParamStateController& controller, const juce::XmlElement& pasted)
    {
        const juce::ScopedLock sl (controller.getMutex());
        auto& manager = controller.getParamManager();

        if (const auto* problem = findNumberProblem (pasted, manager))
            return problem;

        auto record = makeLiveRecord (manager);
        manager.readPresetValues (record, keepKnownAttributes (pasted, manager));
        limitToRanges (record, manager);

        const auto before = undoableValues (manager);

        manager.capturePresetValues();
        manager.applyPresetRecord (record);
        recordUndoStep (controller, before);

        controller.updateFlagsFromManager();
        return nullptr;
    }

    bool isTypedName (const juce::String& name)
    {
        return name.isNotEmpty() && name.length() <= TypedNames::maxLength
            && name.containsOnly (TypedNames::allowedCharacters);
    }

    /** Stores the live state as a new user preset named by the pasted text. */
    void makeNamedPreset (ParamStateController& controller, const juce::String& rawName, StateText::Pasted& pasted)
    {
        // Outside input: it is shown to the user only once it proved to be a typed name.
        const auto name = rawName.trim();

        if (! isTypedName (name))
        {
            pasted.noPreset = noPresetMade + "its preset name is not 1 to " + juce::String (TypedNames::maxLength)
                            + " letters, digits, spaces or ( ) - + , characters.";
            return;
        }

        // The name and the free slot are checked under the lock, as the create dialog's are.
        using Refusal = ParamStateController::AddRefusal;
        auto refusal = Refusal::none;
        pasted.createdPreset = controller.addUserPreset (name, &refusal);

        switch (refusal)
        {
            case Refusal::none:
                break;

            case Refusal::busy:
                pasted.noPreset = PresetActions::busyText;
                break;

            case Refusal::nameTaken:
                pasted.noPreset = noPresetMade + "a preset named \"" + name + "\" exists already.";
                break;

            case Refusal::noFreeSlot:
                pasted.noPreset = noPresetMade + "all user preset slots are in use.";
                break;

            case Refusal::notWritten:
            {
                const auto notice = DataFileNotices::get (juce::File (getDataFolder (controller.confFileName)));
                pasted.noPreset = noPresetMade + (notice.isNotEmpty() ? notice : "the user preset file cannot be written.");
                break;
            }
        }
    }
}

juce::String StateText::apply (ParamStateController& controller, const juce::String& text)
{
    const char* refusal = nullptr;

    if (const auto pasted = readStateElement (text, refusal))
        refusal = applyStateElement (controller, *pasted);

    return refusal != nullptr ? juce::String (refusal) : juce::String();
}

StateText::Pasted StateText::paste (ParamStateController& controller, const juce::String& text)
{
    const char* refusal = nullptr;
    const auto element = readStateElement (text, refusal);

    if (element != nullptr)
        refusal = applyStateElement (controller, *element);

    Pasted pasted;

    if (refusal != nullptr)
        pasted.refusal = refusal;
    else if (element->hasAttribute ("_preset_name"))
        makeNamedPreset (controller, element->getStringAttribute ("_preset_name"), pasted);

    return pasted;
}
