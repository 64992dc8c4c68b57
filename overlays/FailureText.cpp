/*
 * Builds the reason text that failure messages end with, and the message for a path that could not
 * be read, turning system error texts and raw path bytes into text that can be shown.
 */
#include "overlays/FailureText.h"

#include "core/Utf8.h"

juce::String FailureText::because (const std::error_code& error)
{
    if (! error)
        return {};

    if (error == std::errc::no_space_on_device)
        return ": the disk is full";

    if (error == std::errc::file_too_large)
        return ": a file would be larger than the system allows";

    // The system's words come in the user's locale, not necessarily as UTF-8.
    const auto message = error.message();
    const auto words = Utf8::toDisplayText (message.data(), message.size());
    // A system message "Permission denied" becomes ": permission denied"; an empty message gives
    // just ": ".
    return ": " + words.substring (0, 1).toLowerCase() + words.substring (1);
}

juce::String FailureText::cannotRead (const std::filesystem::path& path, const std::error_code& error)
{
    const auto& name = path.native();
    return "\"" + Utf8::toDisplayText (name.data(), name.size()) + "\" could not be read" + because (error);
}
