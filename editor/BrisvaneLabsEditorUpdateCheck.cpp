// The editor's update check: version bookkeeping, the request, its reply and the notice.
#include "editor/BrisvaneLabsEditor.h"

#include "core/InputLimits.h"
#include "editor/StoredTime.h"
#include "editor/UpdateEndpoint.h"
#include "editor/VersionText.h"

namespace
{
    constexpr juce::int64 noticeIntervalMs = 86400000;
    const juce::Colour updateNoticeColour (0xff9acd32u);

    const juce::String untrustedAddress ("the update server's address is not a secure (HTTPS) one");
    const juce::String notAVersion ("the update server's reply is not a version number");

    /** Why a fetch failed, as the settings window shows it after "Can't check
        update, ": the HTTP status when the server answered with an error,
        otherwise what went wrong with the transfer. */
    juce::String describeFailure (int status, AsyncUrl::Problem problem)
    {
        using Problem = AsyncUrl::Problem;

        if (status >= 400 || (status > 0 && status < 200))
            return "http error status: " + juce::String (status);

        switch (problem)
        {
            case Problem::noConnection:    return "no connection to the update server";
            case Problem::unusableLength:  return "the update server's reply has an unusable length";
            case Problem::tooLarge:        return "the update server's reply is too long";
            case Problem::cutShort:        return "the update server's reply was cut short";
            case Problem::tooSlow:         return "the update server took too long to reply";
            case Problem::notText:         return "the update server's reply is not text";
            case Problem::empty:           return "the update server's reply is empty";
            case Problem::none:            break;
        }

        return notAVersion;
    }
}

void BrisvaneLabsEditor::runVersionBookkeeping()
{
    const auto build = VersionText::getBuildVersion();
    latestVersion = build;
    updateAvailable = false;

    auto storedLatest = readSetting ("last_update_check", "version");

    // The first start of a build forgets what an older build learnt.
    if (readSetting ("current_version", "version") != build)
    {
        writeSetting ("current_version", "version", build);
        writeSetting ("last_update_check", "version", build);
        storedLatest = build;
    }

    if (storedLatest != latestVersion)
        latestVersion = storedLatest;
}

void BrisvaneLabsEditor::startUpdateCheck()
{
    const auto query = UpdateEndpoint::makeVersionQuery (JucePlugin_Name);

    if (! UpdateEndpoint::isTrustedAddress (query))
        return reportUpdateFailure (untrustedAddress);

    // A query already running answers for this one too.
    asyncUrl.startFetch (query, AsyncUrl::fetchText,
                         { InputLimits::maxVersionReplyBytes, InputLimits::updateCheckDeadlineMs });
}

void BrisvaneLabsEditor::textLoaded (AsyncUrl*, const juce::String& text)
{
    if (text.startsWith ("Unknown"))
    {
        updateAvailable = false;
        updateStatus = {};
        return showUpdateStatus();
    }

    // Only a version over a good status is stored: never an error page or a
    // captive portal's answer.
    const auto status = asyncUrl.getStatusCode();
    const auto version = text.trim();

    if (status < 200 || status > 399)
        return reportUpdateFailure (describeFailure (status, AsyncUrl::Problem::none));

    if (! VersionText::isReleaseVersion (version))
        return reportUpdateFailure (notAVersion);

    writeSetting ("last_update_check", "version", version);
    writeSetting ("last_update_check", "time", juce::String (juce::Time::currentTimeMillis()));
    checkUpdateAvailable();
    updateStatus = {};
    showUpdateStatus();
}

void BrisvaneLabsEditor::loadFailed (AsyncUrl*, const juce::String&)
{
    reportUpdateFailure (describeFailure (asyncUrl.getStatusCode(), asyncUrl.getProblem()));
}

void BrisvaneLabsEditor::reportUpdateFailure (const juce::String& reason)
{
    updateStatus = reason;
    showUpdateStatus();
}

void BrisvaneLabsEditor::showUpdateStatus()
{
    // Every outcome reaches an open settings window, so "Searching..." never stays.
    if (auto* settings = currentOverlayAs<SettingsOverlay>())
        settings->updateStatusText (updateStatus);
}

bool BrisvaneLabsEditor::recheckUpdateAvailable()
{
    checkUpdateAvailable();
    return updateAvailable;
}

void BrisvaneLabsEditor::checkUpdateAvailable()
{
    const auto build = VersionText::getBuildVersion();
    const auto stored = readSetting ("last_update_check", "version");

    latestVersion = build;
    updateAvailable = false;

    // A stored text that is no version (written by hand, or by an old build
    // that stored replies unchecked) announces nothing.
    if (! VersionText::isReleaseVersion (stored))
        return;

    const auto comparison = VersionText::compare (stored, build);

    if (comparison != 0)
    {
        latestVersion = stored;
        updateAvailable = comparison > 0;
    }
}

void BrisvaneLabsEditor::showUpdateNotice()
{
    const auto& allowed = audioProcessor.getPreferences().getParameter (GlobalParamList::showUpdateNotifications);

    if (infoBanner != nullptr || ! updateAvailable || allowed.getValueInt() != 1)
        return;

    const auto now = juce::Time::currentTimeMillis();

    // A time the notice cannot have written (hand-edited, far ahead) counts as never shown.
    const auto lastShown = StoredTime::read (readSetting ("last_update_check", "last_popup_time"), now).value_or (0);

    if (lastShown + noticeIntervalMs >= now)
        return;

    writeSetting ("last_update_check", "last_popup_time", juce::String (now));
    showInfoBanner (updateNoticeColour,
                    "Version " + latestVersion + " now available! Click here to open the product page.",
                    "updateNotificationBanner_download", 0);
    updateAvailable = false;
}
