#pragma once

#include <atomic>
#include <vector>

#include <juce_core/juce_core.h>

/**
    The framework's own parameter object: every control value, preset value and
    stored preference is one.

    It keeps a plain value (in Hz, %, dB, an index...) and its normalised image
    (0 to 1, used by controls and the host), rounds, formats and parses display
    texts, keeps the ruler/snap values of its control, and carries a word of
    change bits through which the DSP, the editor and the host bridge each learn
    of a change on their own thread.

    Values are atomics and change bits are changed by single read-modify-write
    operations, so the audio thread may read values and test/clear its bit
    without a lock. Texts, range, decimals and flags are fixed once built.

    Non-finite numbers are refused by every setter and parser, so the DSP is
    never handed a NaN or an infinity.
*/
class Parameter
{
public:
    /** Flag bits given to the constructor. */
    enum Flags : juce::uint32
    {
        NoRounding          = 0x1,
        NotAutomatable      = 0x4,
        SampleRateDependent = 0x8,
        NotUndoable         = 0x10,
        Inverted            = 0x20,
        NotSetByPresets     = 0x100,
        PolledEveryBlock    = 0x200,
        NotStored           = 0x400,
        HostBypass          = 0x1000
    };

    /** Change bits: the low 16 bits are one per observer. */
    static constexpr juce::uint32 ChangeDsp     = 0x1;
    static constexpr juce::uint32 ChangeEditor  = 0x2;
    static constexpr juce::uint32 ChangeHost    = 0x4;
    static constexpr juce::uint32 ChangeAll     = 0xFFFF;
    static constexpr juce::uint32 ChangeDefault = 0x40000;

    /** Upper bound of ruler/snap values; longer scales are refused or cut. */
    static constexpr int maxScaleValues = 2000;

    /** @param nameSpec       the name, optionally followed by "|" and a short name
        @param key            the name shown to the host; empty means the whole name text
        @param valueTextSpec  texts separated by "|": one gives the minimum text, two the
                              minimum and maximum texts, three minimum, centre and maximum
    */
    Parameter (const juce::String& nameSpec, const juce::String& key, const juce::String& unit,
               int decimals, const juce::String& valueTextSpec, juce::uint32 flags,
               double minimum, double maximum, double defaultValue);

    virtual ~Parameter() = default;

    /** The process-wide parameter named "invalid" that a lookup by a bad index returns.
        It is read-only: every setter ignores writes to it, so one instance cannot
        change what all others read. */
    static Parameter fallback;

    //==============================================================================
    virtual juce::String getTypeName() const;
    virtual juce::String getName() const;
    virtual bool hasShortName() const;
    virtual juce::String getShortName() const;
    virtual juce::String getKey() const;
    virtual juce::String getUnit() const;
    virtual juce::uint32 getFlags() const;

    /** The normalised value, clamped to the image of the allowed range. */
    virtual float getValueNormalised() const;

    /** Sets the normalised value (stored as passed) and the plain value it maps to.
        Without force, an unchanged value does nothing, and a move that stays on the
        same step of a stepped parameter raises no change bit.
        @returns false (and changes nothing) for a non-finite value or the fallback parameter
    */
    virtual bool setValueNormalised (bool force, juce::uint32 changeMask, float normalised);

    /** The distance between ruler ticks as a fraction of the full range. */
    virtual float getTickInterval (bool ofAllowedRange) const;

    virtual double roundToDecimals (double value) const;
    virtual double roundToGivenDecimals (int numDecimals, double value) const;

    /** 0 for a continuous parameter, otherwise the number of values. */
    virtual int getNumSteps() const;

    virtual void setRange (double newMinimum, double newMaximum);

    /** Sets the plain value (stored unclamped) and raises every observer bit.
        Without force, an unchanged value does nothing.
        @returns false (and changes nothing) for a non-finite value or the fallback parameter
    */
    virtual bool setValue (bool force, double newValue);

    /** The value as the DSP uses it. */
    virtual double getProcessingValue() const;
    virtual int getValueInt() const;
    virtual bool getValueBool() const;

    /** The plain value clamped to the allowed range. */
    virtual double getValue() const;

    virtual bool isAtMinimum() const;
    virtual bool isAtMaximum() const;
    virtual double getMinimum() const;
    virtual double getMaximum() const;
    virtual double getDefault() const;

    /** Sets the current default; raises ChangeDefault when it changes. Non-finite values are ignored. */
    virtual void setDefault (double newDefault);

    virtual int getMinimumInt() const;
    virtual int getMaximumInt() const;
    virtual int getDefaultInt() const;

    //==============================================================================
    virtual juce::String getValueText() const;
    virtual juce::String getValueTextWithUnit() const;

    /** Parses the text and, when it reads, sets the value with force and ChangeAll. */
    virtual bool setValueFromText (const juce::String& text);

    virtual double toPlain (float normalised) const;
    virtual float toNormalised (double plain) const;

    virtual juce::String normalisedToText (float normalised) const;
    virtual juce::String normalisedToTextWithUnit (float normalised) const;
    virtual juce::String valueToText (double plain) const;
    virtual juce::String valueToTextWithUnit (double plain) const;

    /** Reads a number (a "," counts as ".") or one of the end texts.
        On failure, or for a non-finite number, `out` is the current value and the result false. */
    virtual bool textToValue (const juce::String& text, double& out) const;
    virtual bool textWithUnitToValue (const juce::String& text, double& out) const;

    /** As textToValue / textWithUnitToValue, then maps to the normalised axis.
        `out` is always written (the current value's image on failure). */
    virtual bool textToNormalised (const juce::String& text, float& out) const;
    virtual bool textWithUnitToNormalised (const juce::String& text, float& out) const;

    //==============================================================================
    virtual bool isChangePending (juce::uint32 mask) const;
    virtual bool testAndClearChange (juce::uint32 mask);
    virtual void setChangePending (juce::uint32 mask);

    /** Clears the mask bits without testing; for the DSP observers. */
    void clearChange (juce::uint32 mask);

    //==============================================================================
    /** Replaces the ruler/snap values by those of a scale text:
        a list "v1,v2,..." (the minimum is put in front and the maximum at the end),
        or a range ":low:high:step" where the step is a plain step, "nS" a count of
        equal normalised steps, or "nL" a plain step on the plain axis.

        A range that cannot end (a negative step, a count or step that does not
        advance) or that gives more than maxScaleValues values is refused, and the
        default scale is used instead; a list is cut after maxScaleValues values.
        @returns false when the scale text was refused
    */
    virtual bool setScaleSpec (const juce::String& spec);

    /** The current ruler values as a list text. */
    virtual juce::String getScaleValuesText() const;

    /** Gives the parameter a ruler at "nice" steps over its range. */
    virtual void buildDefaultScale();

    /** Whether plain steps of a range text are taken on the plain axis. */
    virtual bool isLinearScale() const;

    //==============================================================================
    double getInitialDefault() const noexcept                 { return initialDefault; }
    double getAllowedLow() const noexcept                     { return allowedLow; }
    double getAllowedHigh() const noexcept                    { return allowedHigh; }
    int getDecimals() const noexcept                          { return decimals; }
    const juce::StringArray& getValueTexts() const noexcept   { return valueTexts; }
    const std::vector<double>& getScaleValues() const noexcept { return scaleValues; }

protected:
    /** True for the shared fallback parameter, whose setters do nothing. */
    bool isReadOnly() const noexcept                          { return readOnly; }

    /** Recomputes the normalised value from the plain one; for subclasses that
        change the mapping after the base constructor ran. */
    void updateNormalisedFromValue();

    /** The minimum or maximum text when the value is at or beyond that end and the
        end has a text; otherwise an empty text. */
    juce::String endTextFor (double plain) const;

    /** Matches the whole text, ignoring case, against the minimum, maximum and
        (when asked) centre texts, and gives the value that text stands for. */
    bool endTextToValue (const juce::String& text, double& out, bool includeCentre) const;

    juce::String typeName, name, shortName, key, unit;
    double minimum = 0.0, maximum = 1.0, centre = 0.5;
    double defaultValue = 0.0, initialDefault = 0.0;
    double allowedLow = 0.0, allowedHigh = 1.0;
    int decimals = 0;
    juce::StringArray valueTexts;
    juce::String minText, maxText, centreText;
    juce::uint32 flags = 0;
    std::atomic<float> normalisedValue { 0.0f };
    std::atomic<juce::uint32> changeBits { 0 };
    std::vector<double> scaleValues;
    std::atomic<double> value { 0.0 };

private:
    struct ReadOnlyTag {};
    explicit Parameter (ReadOnlyTag);

    void applyListSpec (const juce::String& spec);
    bool applyRangeSpec (const juce::String& spec);
    juce::String makeDefaultScaleSpec() const;
    double niceStep (double span, double limit) const;

    bool readOnly = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Parameter)
};
