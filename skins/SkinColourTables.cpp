/*
 * Holds the colour-ID-to-ARGB lists that skins write into their look-and-feel tables. The seven
 * fixed tables share one row array, with one colour ID per row and one table per column.
 * getSkinColourTable copies one column out and drops the cells marked notListed.
 * getCustomColourTable builds its own list on first use and keeps it for the process.
 * applySkinColours writes either kind of list into a look-and-feel, pair by pair in list order. So
 * when several lists are applied to one skin, each ID ends with the value from the last list that
 * names it.
 */
#include "skins/SkinColourTables.h"

#include "skins/Palette.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <optional>

namespace
{
    // The lasso's colour IDs belong to a class template; any item type names them.
    using LassoColourIds = juce::LassoComponent<int>;

    // This is both the width of every row and the number of fixed tables. getSkinColourTable uses
    // a SkinColourTable value directly as the column index, so every value passed to it must be
    // below this count.
    constexpr int numFixedTables = 7;
    // notListed is a short name for an empty cell, so unlisted cells line up with the hexadecimal
    // columns. An empty cell means the table leaves that ID untouched when applied, which differs
    // from listing it as 0x00000000, fully transparent.
    constexpr std::nullopt_t notListed = std::nullopt;

    // A row holds one colour ID and its value in every fixed table, so a new ID is added to all
    // seven tables in one place.
    struct FixedTableRow
    {
        int colourId;
        // There is one cell per fixed table. An initialiser with fewer than seven values still
        // compiles and leaves the trailing cells empty, which silently drops the ID from those
        // tables.
        std::optional<juce::uint32> argb[numFixedTables];   // in SkinColourTable order
    };

    // Every ID of the fixed tables, in application order. The 79-pair tables leave
    // the component-editor rows to the overlay table applied before them.
    constexpr FixedTableRow fixedTableRows[] =
    {
        //                                                                ContextMenu Overlay     LfTextEdit  LfBubble    OvCheckbox  OvButton    Toolbar
        { juce::TextButton::buttonColourId,                             { 0xffffffff, 0xff111111, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xff666666 } },
        { juce::TextButton::buttonOnColourId,                           { 0xffffffff, 0xff111111, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::TextButton::textColourOnId,                             { 0xffffffff, 0xff111111, 0xff111111, 0xff111111, 0xff111111, 0xffffffff, 0xffffffff } },
        { juce::TextButton::textColourOffId,                            { 0xffffffff, 0xff111111, 0xff111111, 0xff111111, 0xff111111, 0xffffffff, 0xffffffff } },
        { juce::ToggleButton::textColourId,                             { 0xffffffff, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xffffffff } },
        { juce::TextEditor::backgroundColourId,                         { 0xffe0e0e0, 0xfff2f2f2, 0xffe3e3e3, 0xffe3e3e3, 0xffe3e3e3, 0xffffffff, 0xffffffff } },
        { juce::TextEditor::textColourId,                               { 0xff000000, 0xff222222, 0xff111111, 0xff000000, 0xff111111, 0xff000000, 0xff000000 } },
        { juce::TextEditor::highlightColourId,                          { 0xffaaaaaa, 0x20000000, 0x20000000, 0x20000000, 0x20000000, 0xff000000, 0xff000000 } },
        { juce::TextEditor::highlightedTextColourId,                    { 0xff000000, 0xff000000, 0xff111111, 0xff111111, 0xff111111, 0xffffffff, 0xffffffff } },
        { juce::TextEditor::outlineColourId,                            { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::TextEditor::focusedOutlineColourId,                     { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0xffffffff, 0xff666666 } },
        { juce::TextEditor::shadowColourId,                             { 0x38000000, 0x30000000, 0x50000000, 0x50000000, 0x50000000, 0x38000000, 0x38000000 } },
        { juce::CaretComponent::caretColourId,                          { 0xff000000, 0xff000000, 0xff111111, 0xff111111, 0xff111111, 0xff000000, 0xff000000 } },
        { juce::Label::backgroundColourId,                              { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::Label::textColourId,                                    { 0xffffffff, 0xff000000, 0xff111111, 0xff000000, 0xff111111, 0xff000000, 0xffffffff } },
        { juce::Label::outlineColourId,                                 { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::ScrollBar::backgroundColourId,                          { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::ScrollBar::thumbColourId,                               { 0xffffffff, 0xaa222222, 0xaa222222, 0xaa222222, 0xaa222222, 0xffffffff, 0xffffffff } },
        { juce::TreeView::linesColourId,                                { 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000 } },
        { juce::TreeView::backgroundColourId,                           { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::TreeView::dragAndDropIndicatorColourId,                 { 0x80ff0000, 0x80ff0000, 0x80ff0000, 0x80ff0000, 0x80ff0000, 0x80ff0000, 0x80ff0000 } },
        { juce::PopupMenu::backgroundColourId,                          { 0xffffffff, 0xff383838, 0xff383838, 0xff383838, 0xff383838, 0xff383838, 0xff323232 } },
        { juce::PopupMenu::textColourId,                                { 0xff000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::PopupMenu::headerTextColourId,                          { 0xff000000, 0x66ffffff, 0x66ffffff, 0x66ffffff, 0x66ffffff, 0x66ffffff, 0x66ffffff } },
        { juce::PopupMenu::highlightedTextColourId,                     { 0xff000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::PopupMenu::highlightedBackgroundColourId,               { 0xffe0e0e0, 0x99222222, 0x99222222, 0x99222222, 0x99222222, 0x99222222, 0x99222222 } },
        { juce::ComboBox::buttonColourId,                               { 0xffbbbbff, 0xffbbbbff, 0xffbbbbff, 0xffbbbbff, 0xffbbbbff, 0xffbbbbff, 0xffbbbbff } },
        { juce::ComboBox::outlineColourId,                              { 0xb2808080, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x99808080, 0x99808080 } },
        { juce::ComboBox::textColourId,                                 { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::ComboBox::backgroundColourId,                           { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::ComboBox::arrowColourId,                                { 0x99000000, 0x99000000, 0x99000000, 0x99000000, 0x99000000, 0x99000000, 0x99000000 } },
        { juce::TextPropertyComponent::backgroundColourId,              { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::TextPropertyComponent::textColourId,                    { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::TextPropertyComponent::outlineColourId,                 { 0xb2808080, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x99808080, 0x99808080 } },
        { juce::ListBox::backgroundColourId,                            { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::ListBox::outlineColourId,                               { 0xb2808080, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x99808080, 0x99808080 } },
        { juce::ListBox::textColourId,                                  { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::Slider::backgroundColourId,                             { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::Slider::thumbColourId,                                  { 0xffffffff, 0x00000000, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xff666666 } },
        { juce::Slider::trackColourId,                                  { 0x7fffffff, 0x00ffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff } },
        { juce::Slider::rotarySliderFillColourId,                       { 0x7f0000ff, 0x7f0000ff, 0x7f0000ff, 0x7f0000ff, 0x7f0000ff, 0x7f0000ff, 0x7f0000ff } },
        { juce::Slider::rotarySliderOutlineColourId,                    { 0x66000000, 0x00000000, 0x66000000, 0x66000000, 0x66000000, 0x66000000, 0x66000000 } },
        { juce::Slider::textBoxTextColourId,                            { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::Slider::textBoxBackgroundColourId,                      { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::Slider::textBoxHighlightColourId,                       { 0xffaaaaaa, 0x00000000, 0x20000000, 0x20000000, 0x20000000, 0xff000000, 0xff000000 } },
        { juce::Slider::textBoxOutlineColourId,                         { 0xb2808080, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x99808080, 0x99808080 } },
        { juce::ResizableWindow::backgroundColourId,                    { 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777 } },
        { juce::AlertWindow::backgroundColourId,                        { 0xffededed, 0xffededed, 0xffededed, 0xffededed, 0xffededed, 0xffededed, 0xffededed } },
        { juce::AlertWindow::textColourId,                              { 0xff000000, 0xff111111, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::AlertWindow::outlineColourId,                           { 0xff666666, 0xffffffff, 0xff666666, 0xff666666, 0xff666666, 0xff666666, 0xff666666 } },
        { juce::ProgressBar::backgroundColourId,                        { 0xffeeeeee, 0xffeeeeee, 0xffeeeeee, 0xffeeeeee, 0xffeeeeee, 0xffeeeeee, 0xffeeeeee } },
        { juce::ProgressBar::foregroundColourId,                        { 0xffaaaaee, 0xffaaaaee, 0xffaaaaee, 0xffaaaaee, 0xffaaaaee, 0xffaaaaee, 0xffaaaaee } },
        { juce::TooltipWindow::backgroundColourId,                      { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::TooltipWindow::textColourId,                            { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::TooltipWindow::outlineColourId,                         { 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000 } },
        { juce::TabbedComponent::backgroundColourId,                    { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::TabbedComponent::outlineColourId,                       { 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777, 0xff777777 } },
        { juce::TabbedButtonBar::tabOutlineColourId,                    { 0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000, 0x80000000 } },
        { juce::TabbedButtonBar::frontOutlineColourId,                  { 0x90000000, 0x90000000, 0x90000000, 0x90000000, 0x90000000, 0x90000000, 0x90000000 } },
        { juce::Toolbar::backgroundColourId,                            { 0xfff6f8f9, 0xfff6f8f9, 0xfff6f8f9, 0xfff6f8f9, 0xfff6f8f9, 0xfff6f8f9, 0xfff6f8f9 } },
        { juce::Toolbar::separatorColourId,                             { 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x4c000000, 0x20000000 } },
        { juce::Toolbar::buttonMouseOverBackgroundColourId,             { 0x4c0000ff, 0x4c0000ff, 0x4c0000ff, 0x4c0000ff, 0x4c0000ff, 0x4c0000ff, 0x4c0000ff } },
        { juce::Toolbar::buttonMouseDownBackgroundColourId,             { 0x800000ff, 0x800000ff, 0x800000ff, 0x800000ff, 0x800000ff, 0x800000ff, 0x800000ff } },
        { juce::Toolbar::labelTextColourId,                             { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::Toolbar::editingModeOutlineColourId,                    { 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000 } },
        { juce::DrawableButton::textColourId,                           { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::DrawableButton::textColourOnId,                         { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::DrawableButton::backgroundColourId,                     { 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000, 0x00000000 } },
        { juce::DrawableButton::backgroundOnColourId,                   { 0xaabbbbff, 0xaabbbbff, 0xaabbbbff, 0xaabbbbff, 0xaabbbbff, 0xaabbbbff, 0xaabbbbff } },
        { juce::HyperlinkButton::textColourId,                          { 0xcc1111ee, 0xcc1111ee, 0xcc1111ee, 0xcc1111ee, 0xcc1111ee, 0xcc1111ee, 0xcc1111ee } },
        { juce::GroupComponent::outlineColourId,                        { 0x66000000, 0x66000000, 0x66000000, 0x66000000, 0x66000000, 0x66000000, 0x66000000 } },
        { juce::GroupComponent::textColourId,                           { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::BubbleComponent::backgroundColourId,                    { 0xeeeeeebb, 0xeeeeeebb, 0xeeeeeebb, 0xeeeeeebb, 0xeeeeeebb, 0xeeeeeebb, 0xeeeeeebb } },
        { juce::BubbleComponent::outlineColourId,                       { 0x77000000, 0x77000000, 0x77000000, 0x77000000, 0x77000000, 0x77000000, 0x77000000 } },
        { juce::DirectoryContentsDisplayComponent::highlightColourId,   { 0xffaaaaaa, 0x20000000, 0x20000000, 0x20000000, 0x20000000, 0xff000000, 0xff000000 } },
        { juce::DirectoryContentsDisplayComponent::textColourId,        { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { juce::Label::textWhenEditingColourId,                         { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
        { LassoColourIds::lassoFillColourId,                            { 0x66dddddd, 0x66dddddd, 0x66dddddd, notListed,  notListed,  0x66dddddd, 0x66dddddd } },
        { LassoColourIds::lassoOutlineColourId,                         { 0x99111111, 0x99111111, 0x99111111, notListed,  notListed,  0x99111111, 0x99111111 } },
        { juce::MidiKeyboardComponent::whiteNoteColourId,               { 0xffffffff, 0xffffffff, 0xffffffff, notListed,  notListed,  0xffffffff, 0xffffffff } },
        { juce::MidiKeyboardComponent::blackNoteColourId,               { 0xff000000, 0xff000000, 0xff000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::MidiKeyboardComponent::keySeparatorLineColourId,        { 0x66000000, 0x66000000, 0x66000000, notListed,  notListed,  0x66000000, 0x66000000 } },
        { juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId,     { 0x80ffff00, 0x80ffff00, 0x80ffff00, notListed,  notListed,  0x80ffff00, 0x80ffff00 } },
        { juce::MidiKeyboardComponent::keyDownOverlayColourId,          { 0xffb6b600, 0xffb6b600, 0xffb6b600, notListed,  notListed,  0xffb6b600, 0xffb6b600 } },
        { juce::MidiKeyboardComponent::textLabelColourId,               { 0xff000000, 0xff000000, 0xff000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::MidiKeyboardComponent::upDownButtonBackgroundColourId,  { 0xffd3d3d3, 0xffd3d3d3, 0xffd3d3d3, notListed,  notListed,  0xffd3d3d3, 0xffd3d3d3 } },
        { juce::MidiKeyboardComponent::upDownButtonArrowColourId,       { 0xff000000, 0xff000000, 0xff000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::CodeEditorComponent::backgroundColourId,                { 0xffffffff, 0xffffffff, 0xffffffff, notListed,  notListed,  0xffffffff, 0xffffffff } },
        { juce::CodeEditorComponent::highlightColourId,                 { 0xffaaaaaa, 0x20000000, 0x20000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::CodeEditorComponent::defaultTextColourId,               { 0xff000000, 0xff000000, 0xff000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::CodeEditorComponent::lineNumberBackgroundId,            { 0x44999999, 0x44999999, 0x44999999, notListed,  notListed,  0x44999999, 0x44999999 } },
        { juce::CodeEditorComponent::lineNumberTextId,                  { 0x44000000, 0x44000000, 0x44000000, notListed,  notListed,  0x44000000, 0x44000000 } },
        { juce::ColourSelector::backgroundColourId,                     { 0xffe5e5e5, 0xffe5e5e5, 0xffe5e5e5, notListed,  notListed,  0xffe5e5e5, 0xffe5e5e5 } },
        { juce::ColourSelector::labelTextColourId,                      { 0xffffffff, 0xffffffff, 0xffffffff, notListed,  notListed,  0xffffffff, 0xffffffff } },
        { juce::KeyMappingEditorComponent::backgroundColourId,          { 0x00000000, 0x00000000, 0x00000000, notListed,  notListed,  0x00000000, 0x00000000 } },
        { juce::KeyMappingEditorComponent::textColourId,                { 0xff000000, 0xff000000, 0xff000000, notListed,  notListed,  0xff000000, 0xff000000 } },
        { juce::FileSearchPathListComponent::backgroundColourId,        { 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff } },
        { juce::FileChooserDialogBox::titleTextColourId,                { 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000, 0xff000000 } },
    };

    // This guards the row count: adding or removing a row fails to compile until this number
    // changes with it. The 19 rows from the lasso IDs through the key-mapping IDs are empty in the
    // fourth and fifth columns. The other five tables come out with 98 pairs.
    static_assert (std::size (fixedTableRows) == 98);
}

// Builds a new vector from one column on each call, keeping the pairs in row order. An empty cell
// adds nothing: the LfBubble table lists no MIDI-keyboard IDs at all rather than transparent ones.
// The Toolbar table's first pair is TextButton::buttonColourId with 0xff666666.
std::vector<SkinColour> getSkinColourTable (SkinColourTable table)
{
    std::vector<SkinColour> colours;

    // The optional's bool conversion is false for notListed, so *argb is read only when a value is
    // stored.
    for (auto& row : fixedTableRows)
        if (auto argb = row.argb[(size_t) table])
            colours.push_back ({ row.colourId, *argb });

    // The vector is returned by value, so the caller can append to or reorder its copy without
    // touching the row array.
    return colours;
}

// Returns the single custom list, built on the first call and shared by every later one. The const
// reference stays valid until the program ends, so no copy is made for each skin.
const std::vector<SkinColour>& getCustomColourTable()
{
    // A function-local static set by an immediately invoked lambda. The language runs the lambda
    // once, on first use, even if two threads reach this line together. Every later call returns
    // the stored vector.
    static const std::vector<SkinColour> colours = []
    {
        // accentBlue with its saturation halved, then its brightness times 0.3
        // (button colour) or times 0.6 at alpha 0.9 (button text). Stored as the
        // design's bytes: JUCE 7 rounds the HSB channels where older versions
        // truncated, which shifts the text colour's green byte.
        const juce::uint32 buttonColourB = 0xff3d454c;
        // The alpha byte 0xe6 (230) is 0.9 of 255 rounded up, matching the 0.9 alpha named above.
        const juce::uint32 buttonTextColourOff = 0xe67a8999;

        // Pairs are applied in this order, so an ID listed twice would end with its later value.
        // The on-text colour, Palette::white.withMultipliedAlpha (0.9f), is computed by JUCE at
        // first call rather than stored as bytes. The focused-outline value 0xffffcc99 has the
        // same bytes as Palette::accentBlueRotated.
        return std::vector<SkinColour>
        {
            { juce::TextButton::buttonColourId,                             buttonColourB },
            { juce::TextButton::buttonOnColourId,                           Palette::accentBlue.getARGB() },
            { juce::TextButton::textColourOnId,                             Palette::white.withMultipliedAlpha (0.9f).getARGB() },
            { juce::TextButton::textColourOffId,                            buttonTextColourOff },
            { juce::ToggleButton::textColourId,                             0xffffffff },
            { juce::TextEditor::backgroundColourId,                         Palette::nearBlack.getARGB() },
            { juce::TextEditor::textColourId,                               0xffffffff },
            { juce::TextEditor::highlightColourId,                          0xff606060 },
            { juce::TextEditor::highlightedTextColourId,                    0xffffffff },
            { juce::TextEditor::outlineColourId,                            0x00000000 },
            { juce::TextEditor::focusedOutlineColourId,                     0xffffcc99 },
            { juce::TextEditor::shadowColourId,                             0x38000000 },
            { juce::CaretComponent::caretColourId,                          0xffaaaaaa },
            { juce::Label::backgroundColourId,                              Palette::nearBlack.getARGB() },
            { juce::Label::textColourId,                                    0xffffffff },
            { juce::Label::outlineColourId,                                 0x00000000 },
            { juce::Label::textWhenEditingColourId,                         0xffffffff },
            { juce::ScrollBar::backgroundColourId,                          0x00000000 },
            { juce::ScrollBar::thumbColourId,                               0xff656565 },
            { juce::TreeView::linesColourId,                                0x4c000000 },
            { juce::TreeView::backgroundColourId,                           0x00000000 },
            { juce::TreeView::dragAndDropIndicatorColourId,                 0x80ff0000 },
            { juce::PopupMenu::backgroundColourId,                          0xff36383a },
            { juce::PopupMenu::textColourId,                                0xfff0f0f0 },
            { juce::PopupMenu::headerTextColourId,                          0xfff0f0f0 },
            { juce::PopupMenu::highlightedTextColourId,                     0xfff0f0f0 },
            { juce::PopupMenu::highlightedBackgroundColourId,               0xff404245 },
            { juce::ComboBox::buttonColourId,                               buttonColourB },
            { juce::ComboBox::outlineColourId,                              0xb2808080 },
            { juce::ComboBox::textColourId,                                 0xffffffff },
            { juce::ComboBox::backgroundColourId,                           0x45000000 },
            { juce::ComboBox::arrowColourId,                                0x99ffffff },
            { juce::TextPropertyComponent::backgroundColourId,              0xffffffff },
            { juce::TextPropertyComponent::textColourId,                    0xff000000 },
            { juce::TextPropertyComponent::outlineColourId,                 0xb2808080 },
            { juce::ListBox::backgroundColourId,                            0xffffffff },
            { juce::ListBox::outlineColourId,                               0xb2808080 },
            { juce::ListBox::textColourId,                                  0xff000000 },
            { juce::Slider::backgroundColourId,                             0x00000000 },
            { juce::Slider::thumbColourId,                                  0xffffffff },
            { juce::Slider::trackColourId,                                  0x80404040 },
            { juce::Slider::rotarySliderFillColourId,                       0xff4b8699 },
            { juce::Slider::rotarySliderOutlineColourId,                    0x884b8699 },
            { juce::Slider::textBoxTextColourId,                            0xffffffff },
            { juce::Slider::textBoxBackgroundColourId,                      Palette::nearBlack.getARGB() },
            { juce::Slider::textBoxHighlightColourId,                       0xff606060 },
            { juce::Slider::textBoxOutlineColourId,                         0xb2808080 },
            { juce::ResizableWindow::backgroundColourId,                    0xff777777 },
            { juce::AlertWindow::backgroundColourId,                        0xffededed },
            { juce::AlertWindow::textColourId,                              0xff000000 },
            { juce::AlertWindow::outlineColourId,                           0xff666666 },
            { juce::ProgressBar::backgroundColourId,                        0xffeeeeee },
            { juce::ProgressBar::foregroundColourId,                        0xffaaaaee },
            { juce::TooltipWindow::backgroundColourId,                      0xffffffff },
            { juce::TooltipWindow::textColourId,                            0xff000000 },
            { juce::TooltipWindow::outlineColourId,                         0x4c000000 },
            { juce::TabbedComponent::backgroundColourId,                    0x00000000 },
            { juce::TabbedComponent::outlineColourId,                       0xff777777 },
            { juce::TabbedButtonBar::tabOutlineColourId,                    0x80000000 },
            { juce::TabbedButtonBar::frontOutlineColourId,                  0x90000000 },
            { juce::Toolbar::backgroundColourId,                            0xfff6f8f9 },
            { juce::Toolbar::separatorColourId,                             0x4c000000 },
            { juce::Toolbar::buttonMouseOverBackgroundColourId,             0x4c0000ff },
            { juce::Toolbar::buttonMouseDownBackgroundColourId,             0x800000ff },
            { juce::Toolbar::labelTextColourId,                             0xff000000 },
            { juce::Toolbar::editingModeOutlineColourId,                    0xffff0000 },
            { juce::DrawableButton::textColourId,                           0xff000000 },
            { juce::DrawableButton::textColourOnId,                         0xff000000 },
            { juce::DrawableButton::backgroundColourId,                     0x00000000 },
            { juce::DrawableButton::backgroundOnColourId,                   0xaabbbbff },
            { juce::HyperlinkButton::textColourId,                          0xcc1111ee },
            { juce::GroupComponent::outlineColourId,                        0x66000000 },
            { juce::GroupComponent::textColourId,                           0xff000000 },
            { juce::BubbleComponent::backgroundColourId,                    0xeeeeeebb },
            { juce::BubbleComponent::outlineColourId,                       0x77000000 },
            { juce::DirectoryContentsDisplayComponent::highlightColourId,   0xff606060 },
            { juce::DirectoryContentsDisplayComponent::textColourId,        0xff000000 },
            { LassoColourIds::lassoFillColourId,                            0x66dddddd },
            { LassoColourIds::lassoOutlineColourId,                         0x99111111 },
            { juce::MidiKeyboardComponent::whiteNoteColourId,               0xffffffff },
            { juce::MidiKeyboardComponent::blackNoteColourId,               0xff000000 },
            { juce::MidiKeyboardComponent::keySeparatorLineColourId,        0x66000000 },
            { juce::MidiKeyboardComponent::mouseOverKeyOverlayColourId,     0x80ffff00 },
            { juce::MidiKeyboardComponent::keyDownOverlayColourId,          0xffb6b600 },
            { juce::MidiKeyboardComponent::textLabelColourId,               0xff000000 },
            { juce::MidiKeyboardComponent::upDownButtonBackgroundColourId,  0xffd3d3d3 },
            { juce::MidiKeyboardComponent::upDownButtonArrowColourId,       0xff000000 },
            { juce::CodeEditorComponent::backgroundColourId,                0xffffffff },
            { juce::CodeEditorComponent::highlightColourId,                 0xff606060 },
            { juce::CodeEditorComponent::defaultTextColourId,               0xff000000 },
            { juce::CodeEditorComponent::lineNumberBackgroundId,            0x44999999 },
            { juce::CodeEditorComponent::lineNumberTextId,                  0x44000000 },
            { juce::ColourSelector::backgroundColourId,                     0xffe5e5e5 },
            { juce::ColourSelector::labelTextColourId,                      0xffffffff },
            { juce::KeyMappingEditorComponent::backgroundColourId,          0x00000000 },
            { juce::KeyMappingEditorComponent::textColourId,                0xff000000 },
            { juce::FileSearchPathListComponent::backgroundColourId,        0xffffffff },
            { juce::FileChooserDialogBox::titleTextColourId,                0xff000000 },
        };
    }();

    // Every call returns the same vector object, so its address can be kept.
    return colours;
}

// Each pair overwrites any earlier value for the same ID in the look-and-feel's table. IDs absent
// from the list keep whatever value the look-and-feel already held, and an empty list changes
// nothing.
void applySkinColours (juce::LookAndFeel& lookAndFeel, const std::vector<SkinColour>& colours)
{
    // A juce::Colour built from a 32-bit value reads it as 0xAARRGGBB, the same layout as the
    // tables' hexadecimal literals.
    for (auto& colour : colours)
        lookAndFeel.setColour (colour.colourId, juce::Colour (colour.argb));
}
