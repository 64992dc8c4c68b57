/*
 * Holds the update server's base address, builds the version query and the support mail from it,
 * and decides which reply addresses count.
 */
#include "editor/UpdateEndpoint.h"

namespace
{
    juce::String& baseAddress()
    {
        // Created from the default on first use; setBaseAddress overwrites it.
        static juce::String address (UpdateEndpoint::defaultBaseAddress);
        return address;
    }
}

juce::String UpdateEndpoint::getBaseAddress()
{
    return baseAddress();
}

void UpdateEndpoint::setBaseAddress (const juce::String& address)
{
    baseAddress() = address.isNotEmpty() ? address : juce::String (defaultBaseAddress);
}

juce::URL UpdateEndpoint::makeVersionQuery (const juce::String& productName)
{
    return juce::URL (getBaseAddress()).getChildURL ("api/version.php").withParameter ("p", productName);
}

bool UpdateEndpoint::isTrustedAddress (const juce::URL& address)
{
    const auto scheme = address.getScheme();
    // Any other scheme, or plain HTTP to any other host, gives false.
    return scheme == "https" || (scheme == "http" && address.getDomain() == "127.0.0.1");
}

juce::URL UpdateEndpoint::makeSupportMail (const juce::String& productName)
{
    return juce::URL (juce::String ("mailto:") + supportMailAddress)
             .withParameter ("subject", "Technical support for " + productName);
}
