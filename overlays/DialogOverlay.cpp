/*
 * Builds a dialog from its Design. The constructor sets up both buttons and a first size, and
 * setScale resizes the dialog to the design size. resized places the confirm button by the
 * design's button row and the cancel button to its left, and paint draws the window and the text.
 * Both buttons report to buttonClicked, which, together with confirm(), lets the dialog decide
 * once and send a single change message.
 */
#include "overlays/DialogOverlay.h"

DialogOverlay::DialogOverlay (const juce::String& title, Design d)
    : WindowOverlay (title), design (std::move (d))
{
    confirmButton.setButtonText (design.confirmText);

    for (auto* button : { &confirmButton, &cancelButton })
    {
        // Both buttons are reset to a null look and feel in the destructor.
        button->setLookAndFeel (&overlayLookAndFeel);
        button->setWantsKeyboardFocus (false);
        button->addListener (this);
    }

    addAndMakeVisible (confirmButton);

    // The cancel button always listens, but it is added only when the design names it, so an empty
    // cancelText leaves it unparented and unseen.
    if (design.cancelText.isNotEmpty())
    {
        cancelButton.setButtonText (design.cancelText);
        addAndMakeVisible (cancelButton);
    }

    // constructionWidth, when set, holds only until the first setScale, which sizes the dialog to
    // design.width.
    const auto width = design.constructionWidth > 0.0f ? design.constructionWidth : design.width;
    setSize (scaled (width), scaled (design.height));
}

DialogOverlay::~DialogOverlay()
{
    confirmButton.setLookAndFeel (nullptr);
    cancelButton.setLookAndFeel (nullptr);
}

void DialogOverlay::setScale (float newScale)
{
    WindowOverlay::setScale (newScale);
    setSize (scaled (design.width), scaled (design.height));
}

void DialogOverlay::paint (juce::Graphics& g)
{
    paintWindow (g, title);

    // With fixedBaseline the baseline stays 30 px at every scale; otherwise it is 30.5 × scale,
    // truncated, e.g. 45 at 1.5.
    const auto baseline = design.fixedBaseline ? 30 : scaled (30.5f);
    const auto lineWidth = design.innerLineWidth ? innerWidth : getWidth() - scaled (30.5f);
    drawShadowedLine (g, getText(), textX, textY + baseline, lineWidth, juce::Colour (0xff000000u));
}

void DialogOverlay::resized()
{
    WindowOverlay::resized();

    const auto w = getWidth(), h = getHeight();

    switch (design.buttonRow)
    {
        case ButtonRow::wide:
            confirmButton.setBounds (w - margin - scaled (120.5f), h - scaled (13.5f) - scaled (25.5f),
                                     scaled (120.5f), scaled (26.5f));
            break;

        case ButtonRow::confirmation:
            confirmButton.setBounds (w - margin - scaled (105.5f), h - margin - scaled (23.5f),
                                     scaled (110.5f), scaled (26.5f));
            break;

        case ButtonRow::single:
            confirmButton.setBounds (w - margin - scaled (80.5f), h - margin - scaled (22.5f),
                                     scaled (80.5f), scaled (22.5f));
            break;
    }

    // The cancel button shares the confirm button's top and ends 2.5 scaled to its left; at scale
    // 1 it starts 2 + 80 = 82 px left of it.
    cancelButton.setBounds (confirmButton.getX() - scaled (2.5f) - scaled (80.5f), confirmButton.getY(),
                            scaled (80.5f), scaled (26.5f));
}

void DialogOverlay::buttonClicked (juce::Button* button)
{
    // A cancel after any decision is ignored; confirm() checks the same flag itself.
    if (button == &cancelButton && ! decided)
    {
        decided = true;
        sendChangeMessage();
    }
    else if (button == &confirmButton)
    {
        confirm();
    }
}

void DialogOverlay::confirm()
{
    // The dialog stays until its window goes: later clicks find it decided.
    if (decided)
        return;

    decided = true;

    if (design.confirmMessage.isNotEmpty())
        sendActionMessage (design.confirmMessage);

    sendChangeMessage();
}
