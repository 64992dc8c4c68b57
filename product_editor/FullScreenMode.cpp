#include "product_editor/FullScreenMode.h"

/** The hidden stand-in for the editor in the host's window while the editor
    is in full screen. Deleted by anyone but its owner (the host tearing its
    window down), it gives the editor back to that window. */
class FullScreenMode::FullScreenHelper : public juce::Component
{
public:
    explicit FullScreenHelper (FullScreenMode& m) : mode (&m) {}

    ~FullScreenHelper() override
    {
        if (mode != nullptr)
            mode->placeholderDeleted();
    }

    /** The owner deletes it: nothing to hand back. */
    void detach() noexcept      { mode = nullptr; }

private:
    FullScreenMode* mode;
};

/** The window of full screen: it takes the keyboard focus, whichever of its
    components JUCE gives it to, and hands every key to the editor. */
class FullScreenMode::Window : public juce::Component
{
public:
    explicit Window (FullScreenMode& m) : juce::Component ("Full screen"), mode (m)
    {
        setOpaque (true);
        setWantsKeyboardFocus (true);
    }

    void paint (juce::Graphics& g) override   { g.fillAll (juce::Colours::black); }

    bool keyPressed (const juce::KeyPress& key) override
    {
        return mode.onKeyPressed != nullptr && mode.onKeyPressed (key);
    }

private:
    FullScreenMode& mode;
};

//==============================================================================
FullScreenMode::FullScreenMode (juce::AudioProcessorEditor& e, const HostApplicationState& h,
                                ModeChanged changed, WindowChanging windowChanging, KeyPressed keyPressed)
    : editor (e), host (h), onModeChanged (std::move (changed)), onWindowChanging (std::move (windowChanging)),
      onKeyPressed (std::move (keyPressed))
{
}

juce::Component* FullScreenMode::getWindow() const noexcept
{
    return window.get();
}

FullScreenMode::~FullScreenMode()
{
    if (fullScreenHelper != nullptr)
        fullScreenHelper->detach();
}

juce::Component* FullScreenMode::getPlaceholder() const noexcept
{
    return fullScreenHelper.get();
}

juce::Rectangle<int> FullScreenMode::displayArea() const
{
    const auto bounds = window != nullptr ? window->getScreenBounds() : editor.getScreenBounds();

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (bounds))
        return display->totalArea;

    return bounds;
}

void FullScreenMode::enter()
{
    if (on)
        return;

    const auto area = displayArea();

    savedParent = editor.getParentComponent();
    savedBounds = editor.getBounds();

    if (const auto* peer = editor.getPeer(); peer != nullptr && savedParent == nullptr)
        savedStyleFlags = peer->getStyleFlags();

    if (onWindowChanging)
        onWindowChanging (true);

    // Always on top from the start: changing it later would make the native
    // window anew under the editor.
    window = std::make_unique<Window> (*this);
    window->setAlwaysOnTop (true);
    window->setBounds (area);
    window->addToDesktop (0);

    window->addAndMakeVisible (editor);
    editor.setBounds (window->getLocalBounds());
    window->setVisible (true);

    const auto wrapper = editor.processor.wrapperType;

    if (savedParent != nullptr && (wrapper == juce::AudioProcessor::wrapperType_VST
                                   || wrapper == juce::AudioProcessor::wrapperType_AudioUnit))
    {
        fullScreenHelper = std::make_unique<FullScreenHelper> (*this);
        savedParent->addChildComponent (*fullScreenHelper);
    }

    juce::Desktop::getInstance().setKioskModeComponent (window.get());
    on = true;

    if (onWindowChanging)
        onWindowChanging (false);

    if (onModeChanged)
        onModeChanged (true);

    // Asks the window manager to activate the window (a new window may be
    // refused the focus otherwise); once shown, JUCE gives the focus to it.
    window->toFront (true);
    window->grabKeyboardFocus();
}

void FullScreenMode::exit()
{
    if (! on)
        return;

    if (fullScreenHelper != nullptr)
    {
        fullScreenHelper->detach();
        fullScreenHelper.reset();
    }

    if (onWindowChanging)
        onWindowChanging (true);

    leaveWindow();
    returnToSavedParent();
    editor.setBounds (editor.getX(), editor.getY(), savedBounds.getWidth(), savedBounds.getHeight());
    editor.setBounds (savedBounds);

    if (onWindowChanging)
        onWindowChanging (false);

    on = false;

    if (onModeChanged)
        onModeChanged (false);
}

void FullScreenMode::leaveWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    if (desktop.getKioskModeComponent() == window.get())
        desktop.setKioskModeComponent (nullptr);

    if (window != nullptr)
        window->removeChildComponent (&editor);

    window.reset();
}

void FullScreenMode::upkeep()
{
    if (on)
    {
        const auto area = displayArea();

        if (window->getBounds() != area)
            window->setBounds (area);

        if (editor.getBounds() != window->getLocalBounds())
            editor.setBounds (window->getLocalBounds());
    }

    if (reenterPending && (host.runsAsExtension() || host.isActive()))
    {
        reenterPending = false;
        exit();
        enter();
    }

    if (on && ! host.runsAsExtension() && ! host.isActive())
        reenterPending = true;
}

void FullScreenMode::returnToSavedParent()
{
    if (savedParent != nullptr)
        savedParent->addAndMakeVisible (editor);
    else
        editor.addToDesktop (savedStyleFlags);
}

void FullScreenMode::placeholderDeleted()
{
    // Not ours to delete any more: whoever deletes it is already doing so.
    (void) fullScreenHelper.release();

    editor.processor.editorBeingDeleted (&editor);

    // The placeholder goes with the host's window: the editor follows it while
    // that window still exists, so the host deletes it too. A window already
    // past its own destruction must not get a child.
    if (onWindowChanging)
        onWindowChanging (true);

    leaveWindow();

    if (savedParent != nullptr)
        savedParent->addAndMakeVisible (editor);

    on = false;
}
