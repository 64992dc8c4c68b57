/*
 * Turns an undo step into a sentence saying what undoing it restores. The wording is chosen by the
 * step's kind, and parameter names, units, value texts and preset names are read through the
 * controller's ParamManager. Grouped parameter steps and attribute steps are listed entry by
 * entry, up to a cap.
 */
#include "core/UndoStepDescription.h"

namespace
{
    constexpr int maxGroupEntriesShown = 6;
    constexpr int maxAttributeEntriesShown = 7;
    constexpr int maxAttributeValueLength = 31;
    const juce::String cutOffMarker (" <...>");

    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    juce::String withUnit (const juce::String& text, const Parameter& parameter)
    {
        const auto unit = parameter.getUnit();
        // The unit goes after the whole text. So when the value text is -3.0 and the unit is dB, a
        // change reads as Change "Gain" parameter value back to -3.0 dB.
        return unit.isEmpty() ? text : text + " " + unit;
    }

    juce::String shortenedValue (const juce::String& value)
    {
        return value.length() <= maxAttributeValueLength ? value
                                                         : value.substring (0, maxAttributeValueLength + 1) + "...";
    }

    juce::String describeParameterGroup (ParamManager& manager, const UndoStep& step)
    {
        juce::String text;
        int entry = 0;

        // The map is ordered by parameter index, so entries appear in ascending index order, each
        // with its own unit.
        for (const auto& [index, value] : step.parameterValues)
        {
            const auto& parameter = manager.getParameter (index);
            text << (entry == 0 ? "Change " : " and ")
                 << withUnit (quoted (parameter.getKey()) + " to " + parameter.normalisedToText (value), parameter);

            // Once the sixth entry is written, the marker is appended and no further entries are
            // listed.
            if (++entry == maxGroupEntriesShown)
                return text + cutOffMarker;
        }

        return text;
    }

    juce::String describeAttributeChange (const UndoStep& step)
    {
        juce::String text;
        int entry = 0;

        for (const auto& [key, value] : step.attributes)
        {
            // An empty value is worded as a removal; any other value is worded as setting that
            // value back.
            if (value.isEmpty())
                text << (entry == 0 ? "Remove \"" : " and remove \"") << key << "\" parameter value";
            else
                text << (entry == 0 ? "Set \"" : " and set \"") << key << "\" parameter value back to "
                     << quoted (shortenedValue (value));

            if (++entry == maxAttributeEntriesShown)
                return text + cutOffMarker;
        }

        return text;
    }
}

juce::String describeUndoStep (ParamStateController& controller, const UndoStep& step)
{
    auto& manager = controller.getParamManager();

    switch (step.kind)
    {
        case UndoStep::parameterChange:
        {
            const auto& parameter = manager.getParameter (step.parameterIndex);
            return withUnit ("Change " + quoted (parameter.getKey()) + " parameter value back to "
                                 + parameter.normalisedToText (step.normalisedValue),
                             parameter);
        }

        case UndoStep::presetChange:
        {
            // An index outside the records gives an empty name, which shows as two quote marks.
            const auto name = manager.isValidRecordIndex (step.presetIndex)
                                  ? manager.records[(size_t) step.presetIndex].name
                                  : juce::String();
            return "Change the current preset back to " + quoted (name);
        }

        case UndoStep::presetRevert:
            return "Restore " + quoted (step.presetName) + " preset values";

        case UndoStep::abSwitch:
            // Any selection other than 1 is shown as A.
            return juce::String ("Restore A/B back to ") + (step.abSelection == 1 ? "B" : "A");

        case UndoStep::copyAToB:
            return step.abLinked ? "Revert A>B to initial state"
                                 : "Restore overwritten values by copy A>B operation";

        case UndoStep::copyBToA:
            return step.abLinked ? "Revert B>A to initial state"
                                 : "Restore overwritten values by copy B>A operation";

        case UndoStep::presetRename:
            return "Restore the preset name back to " + quoted (step.presetName);

        case UndoStep::parameterGroup:
            return describeParameterGroup (manager, step);

        case UndoStep::attributeChange:
            return describeAttributeChange (step);

        // Kind none and any unknown kind give empty text, so no tooltip is shown.
        default:
            return {};
    }
}
