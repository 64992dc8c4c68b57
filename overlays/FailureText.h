#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <system_error>

/**
    The words a message gives for a call on a file or folder that failed
    through no fault of the package: the cause as the system words it, and
    the file or folder named by its full path.
*/
namespace FailureText
{
    /** ": " and the cause: a full disk and a file-size limit in words of
        their own, any other error in the system's, its first letter
        lower-cased to follow the colon ("permission denied"); empty when
        there is no error. */
    juce::String because (const std::error_code&);

    /** The path between double quotes and that it could not be read, with
        the cause. Bytes that are no UTF-8 character show as \xNN. */
    juce::String cannotRead (const std::filesystem::path&, const std::error_code&);
}
