/*
 * Reads and writes the product editor's entries in the settings store through the controller, as
 * text under a section and a key. Flags are read with atoi and toggled by writing "1" or "0". The
 * default size is kept as two integer texts, "w" and "h", under one section.
 */
#include "product_editor/ProductSettings.h"

#include "core/BrisvaneLabsAudioProcessor.h"
#include "core/SettingsStore.h"
#include "engine/product/ProductParameters.h"
#include "engine/product/SlopeParameter.h"

#include <cstdlib>

namespace ProductSettings
{
namespace
{
    juce::String read (ParamStateController& controller, const char* section, const char* key)
    {
        // If the store has no entry, text keeps the empty default passed below.
        juce::String text;
        SettingsStore::get (controller, section, key, {}, text);
        return text;
    }

    constexpr const char* sizeSection = "custom_default_editor_size";
}

bool readsAsOn (const juce::String& text)
{
    // Reads with atoi's rules: "1" and "-1" are on, while "0" and "abc" are off. For "12abc", atoi
    // reads 12, so it is on.
    return std::atoi (text.toRawUTF8()) != 0;
}

bool isOn (ParamStateController& controller, Flag flag)
{
    return readsAsOn (read (controller, flag.section, flag.key));
}

bool toggle (ParamStateController& controller, Flag flag)
{
    // Reads the stored state, then writes its opposite; the result is the state just written.
    const bool on = ! isOn (controller, flag);
    SettingsStore::set (controller, flag.section, flag.key, on ? "1" : "0");
    return on;
}

void readDefaultSize (ParamStateController& controller, double& width, double& height)
{
    // Sizes are stored as whole numbers and widened to double here.
    width = std::atoi (read (controller, sizeSection, "w").toRawUTF8());
    height = std::atoi (read (controller, sizeSection, "h").toRawUTF8());
}

void storeDefaultSize (ParamStateController& controller, int width, int height)
{
    SettingsStore::set (controller, sizeSection, "w", juce::String (width));
    SettingsStore::set (controller, sizeSection, "h", juce::String (height));
}

void applySlopeDisplay (BrisvaneLabsAudioProcessor& processor, bool decibels)
{
    // When the slope parameter is not a SlopeParameter, the cast fails and the display is left
    // unchanged.
    if (auto* slope = dynamic_cast<SlopeParameter*> (&processor.getParamManager().getParameter (ProductParameters::slope)))
        slope->setDecibelDisplay (decibels);
}
} // namespace ProductSettings
