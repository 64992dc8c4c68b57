// The settings window's geometry, painting and scaling. Every design size c
// stands for trunc(c x scale), each term truncated on its own.
#include "overlays/SettingsOverlay.h"

#include "editor/FontMakers.h"

// Draws the window's frame and title through the shared window painter; each control draws itself.
void SettingsOverlay::paint (juce::Graphics& g)
{
    paintWindow (g, title);
}

void SettingsOverlay::setScale (float newScale)
{
    // The base class takes the new scale first, so every scaled() call below and in resized
    // already uses it.
    WindowOverlay::setScale (newScale);

    for (auto* skin : std::initializer_list<juce::ScalableLookAndFeel*> { &bigLabelLookAndFeel, &checkboxSkin, &symbolSkin })
        skin->scale = newScale;

    // At scale 1.25 this is setSize (trunc (575.625), trunc (450.625)), so 575 x 450; a changed
    // size leads to resized and a fresh layout.
    setSize (scaled (460.5f), scaled (360.5f));
}

void SettingsOverlay::resized()
{
    WindowOverlay::resized();

    const auto boxWidth = scaled (50.5f), boxHeight = scaled (18.5f);
    auto& slider = sensitivitySlider;

    // The style is set only when it differs, so a resize at an unchanged scale leaves the text box
    // alone; at scale 1.5 the box is trunc (75.75) by trunc (27.75), 75 x 27.
    if (slider.getTextBoxPosition() != juce::Slider::TextBoxBelow || ! slider.isTextBoxEditable()
        || slider.getTextBoxWidth() != boxWidth || slider.getTextBoxHeight() != boxHeight)
    {
        slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, boxWidth, boxHeight);
        slider.repaint();
    }

    // The "AAX Config" tab gets no place in the row and never shows.
    const Page tabRow[] = { slidersPage, graphicsPage, processingPage, localDataPage, updatesPage, helpPage, aboutPage };

    // The row index multiplies an already truncated pitch: at scale 1.25 the pitch is 29, so the
    // fourth row starts at 18 + 3 x 29 = 105, not at trunc (15.5 x 1.25 + 3 x 23.5 x 1.25).
    for (int row = 0; row < (int) std::size (tabRow); ++row)
        tabButtons[tabRow[row]].setBounds (scaled (15.5f), scaled (15.5f) + row * scaled (23.5f),
                                           scaled (100.5f), scaled (22.5f));

    // The marker sits on the "Updates" tab, the fifth row: at scale 1 it is at x 66, y 15 + 4 x 23
    // + 6 = 113.
    updateMarker.setBounds (scaled (66.5f), tabButtons[updatesPage].getY() + scaled (6.5f),
                            scaled (10.5f), scaled (10.5f));

    // At scale 1 the pages get x 120, y 15 and 325 x 340 of the 460 x 360 window.
    pageHost.setBounds (scaled (120.5f), scaled (15.5f), getWidth() - scaled (135.5f), getHeight() - scaled (20.5f));
    layOutPages (pageHost.getWidth(), pageHost.getHeight());

    aboutText.setScrollBarThickness (scaled (8.5f));

    for (auto& page : pages)
        page.setBounds (0, 0, pageHost.getWidth(), pageHost.getHeight());
}

void SettingsOverlay::layOutPages (int W, int H)
{
    // R is the pitch between a heading and its control, S the tighter pitch between related
    // controls; at scale 1 they are 34 and 24, rows 22 high.
    const auto R = scaled (34.5f), S = scaled (24.5f);
    const auto rowHeight = scaled (22.5f);

    // "Sliders"
    sliderModeLabel.setBounds (0, 0, W, rowHeight);
    velocityButton.setBounds (0, R, scaled (110.5f), rowHeight);
    linearButton.setBounds (velocityButton.getRight(), R, scaled (64.5f), rowHeight);
    sensitivityLabel.setBounds (0, 2 * R, W, rowHeight);
    sensitivitySlider.setBounds (0, 3 * R, scaled (60.5f), scaled (18.5f));
    mouseConfigLabel.setBounds (0, 4 * R, W, rowHeight);
    invertButtonsToggle.setBounds (0, 5 * R, W, rowHeight);
    // At scale 1 the mouse toggle is 30 + 162 = 192 wide, sized from the page width rather than
    // the scale alone.
    mouseToggle.setBounds (0, 6 * R, scaled (30.5f) + W / 2, scaled (56.5f));

    // "Graphics"
    scaleLabel.setBounds (0, 0, W, rowHeight);
    const auto scale100Y = R;
    const auto scale125Y = scale100Y + scaled (28.5f);
    const auto scale150Y = scale125Y + scaled (28.5f);
    // At scale 1 the scale buttons sit at 34, 62 and 90, and the frame-rate heading at 90 + 34 +
    // 10 = 134.
    const auto frameRateY = scale150Y + R + scaled (10.5f);
    scale100Button.setBounds (0, scale100Y, W, rowHeight);
    scale125Button.setBounds (0, scale125Y, W, rowHeight);
    scale150Button.setBounds (0, scale150Y, W, rowHeight);
    frameRateLabel.setBounds (0, frameRateY, W, rowHeight);
    frameRateSlider.setBounds (0, frameRateY + R, scaled (60.5f), rowHeight);

    // "Processing"
    processingLabel.setBounds (0, 0, W, rowHeight);
    processingInfo.setBounds (0, R, W, scaled (45.5f));
    highestQualityToggle.setBounds (0, scaled (55.5f) + R, W, rowHeight);

    // "AAX Config": only its heading and first note, and only in an AAX host.
    if (wrapperType == juce::AudioProcessor::wrapperType_AAX)
    {
        aaxLabel.setBounds (0, 0, W, rowHeight);
        aaxIntroText.setBounds (0, R, W, scaled (35.5f));
        applyTextFont ({ &aaxIntroText, &aaxSteppedText, &aaxPluginIdText });
    }

    // "Help"
    helpLabel.setBounds (0, 0, W, rowHeight);
    manualButton.setBounds (0, R, W, rowHeight);
    // Pitches alternate, pairing the buttons: at scale 1 they sit at 34, 58, 92 and 116.
    tutorialButton.setBounds (0, R + S, W, rowHeight);
    bugReportButton.setBounds (0, 2 * R + S, W, rowHeight);
    supportButton.setBounds (0, 2 * R + 2 * S, W, rowHeight);

    // "Updates"
    updatesLabel.setBounds (0, 0, W, rowHeight);
    statusText.setBounds (0, R, W, scaled (35.5f));
    const auto checkNowY = scaled (45.5f) + R;
    const auto downloadY = checkNowY + S;
    // At scale 1: status box at 34, buttons at 79 and 103, heading at 137, toggle at 161.
    const auto autoLookupY = downloadY + R;
    checkNowButton.setBounds (0, checkNowY, W, rowHeight);
    downloadButton.setBounds (0, downloadY, W, rowHeight);
    autoLookupLabel.setBounds (0, autoLookupY, W, rowHeight);
    autoCheckToggle.setBounds (0, autoLookupY + S, W, rowHeight);

    // "Local Data"
    deleteDataButton.setBounds (W - scaled (56.5f), 0, scaled (26.5f), rowHeight);
    viewDataButton.setBounds (W - scaled (28.5f), 0, scaled (26.5f), rowHeight);
    localDataLabel.setBounds (0, 0, W, rowHeight);
    localDataText.setBounds (0, R, W, scaled (85.5f));
    const auto exportLabelY = scaled (98.5f) + R;
    const auto exportTextY = exportLabelY + S;
    // At scale 1 the export heading sits at 132, its text at 156 and its button at 191; import
    // follows at 225, 249 and 284, so the page ends at 306 of 340.
    const auto exportButtonY = scaled (35.5f) + exportTextY;
    const auto importLabelY = exportButtonY + R;
    const auto importTextY = importLabelY + S;
    exportLabel.setBounds (0, exportLabelY, scaled (240.5f), rowHeight);
    exportText.setBounds (0, exportTextY, W, scaled (30.5f));
    exportButton.setBounds (0, exportButtonY, W - scaled (100.5f), rowHeight);
    importLabel.setBounds (0, importLabelY, W, rowHeight);
    importText.setBounds (0, importTextY, W, scaled (30.5f));
    importButton.setBounds (0, scaled (35.5f) + importTextY, W, rowHeight);

    // "About": the text runs 5 pixels below the page, which clips it.
    productLabel.setBounds (scaled (32.5f), 1, W - scaled (84.5f), rowHeight);
    logoButton.setBounds (0, 0, scaled (26.5f), scaled (25.5f));
    const auto aboutTextY = scaled (10.5f) + S;
    // At scale 1 the text starts at 34 and is 340 - 34 + 5 = 311 high, ending at 345.
    aboutText.setBounds (0, aboutTextY, W, H - aboutTextY + 5);
    websiteButton.setBounds (W - scaled (84.5f), 0, scaled (26.5f), rowHeight);
    facebookButton.setBounds (W - scaled (56.5f), 0, scaled (26.5f), rowHeight);
    twitterButton.setBounds (W - scaled (28.5f), 0, scaled (26.5f), rowHeight);

    applyTextFont ({ &processingInfo, &statusText, &localDataText, &exportText, &importText, &aboutText });
}

void SettingsOverlay::applyTextFont (std::initializer_list<juce::TextEditor*> boxes)
{
    // The size is not truncated: at scale 1.25 it is 17.5.
    const auto font = makeRegularFont (14.0f * scale);

    for (auto* box : boxes)
    {
        box->setFont (font);
        // setFont only styles text typed afterwards; this restyles what the box already holds.
        box->applyFontToAllText (font);
    }
}
