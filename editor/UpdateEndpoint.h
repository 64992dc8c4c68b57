#pragma once

#include <juce_core/juce_core.h>

/** The maker's update server and product page.

    The update check asks GET <base>/api/version.php?p=<product name>. The
    base is the HTTPS address below; tests point it at a loopback server.
    Message thread. */
namespace UpdateEndpoint
{
    constexpr const char* defaultBaseAddress = "https://updates.brisvanelabs.com";
    constexpr const char* productPageAddress = "https://www.brisvanelabs.com/products/bvr-vantelle";

    juce::String getBaseAddress();

    /** Replaces the base address; the empty text brings the maker's back. */
    void setBaseAddress (const juce::String& address);

    juce::URL makeVersionQuery (const juce::String& productName);

    /** A reply counts only from an HTTPS address (certificates checked, no
        redirect followed), or from plain HTTP on 127.0.0.1, where tests serve it. */
    bool isTrustedAddress (const juce::URL& address);
}
