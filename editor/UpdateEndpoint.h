#pragma once

#include <juce_core/juce_core.h>

/** The maker's update server and its addresses on the web.

    The update check asks GET <base>/api/version.php?p=<product name>. The
    base is the HTTPS address below; tests point it at a loopback server.
    Message thread. */
namespace UpdateEndpoint
{
    constexpr const char* defaultBaseAddress = "https://updates.brisvanelabs.com";

    // The pages the settings window and the update notice open.
    constexpr const char* productPageAddress = "https://www.brisvanelabs.com/products/bvr-vantelle";
    constexpr const char* userManualAddress = "https://www.brisvanelabs.com/products/bvr-vantelle/manual";
    constexpr const char* videoTutorialAddress = "";   // this product has none
    constexpr const char* bugReportAddress = "https://www.brisvanelabs.com/support/report-a-bug";
    constexpr const char* facebookAddress = "https://www.facebook.com/brisvanelabs";
    constexpr const char* twitterAddress = "https://twitter.com/brisvanelabs";
    constexpr const char* supportMailAddress = "support@brisvanelabs.com";

    /** A new mail to the support address about this product. */
    juce::URL makeSupportMail (const juce::String& productName);

    juce::String getBaseAddress();

    /** Replaces the base address; the empty text brings the maker's back. */
    void setBaseAddress (const juce::String& address);

    juce::URL makeVersionQuery (const juce::String& productName);

    /** A reply counts only from an HTTPS address (certificates checked, no
        redirect followed), or from plain HTTP on 127.0.0.1, where tests serve it. */
    bool isTrustedAddress (const juce::URL& address);
}
