// Showing a help tip whose text came from the user's help file, at its
// longest: the layout of the description runs on the message thread at the
// first tick over a hot spot. Goal: under 20 milliseconds per tip, whatever
// the text.
//
// Reading the help texts when help mode is switched on, with a user's file
// of a megabyte of member names: in one object, or spread over objects of
// 1000 names each, new to the process and in falling order (JUCE's pool of
// names inserts each one in front of all earlier ones). Goal: the same
// 20 milliseconds.
#include <benchmark/benchmark.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include "overlays/DynamicHelpOverlay.h"
#include "tests/support/TemporaryHome.h"

namespace
{
/** The description of the user's entry for the spot, as state.range (0) picks it. */
juce::String hostileDescription (int64_t kind)
{
    switch (kind)
    {
        case 0:  return juce::String::repeatedString ("word ", 2000);      // many words
        case 1:  return juce::String::repeatedString ("w", 2000);          // one long word
        default: return juce::String::repeatedString ("\n", 2000);         // many lines
    }
}

void showHostileTip (benchmark::State& state)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench_help.json");
    juce::DynamicObject::Ptr entry (new juce::DynamicObject()), help (new juce::DynamicObject()), root (new juce::DynamicObject());
    entry->setProperty ("title", "Title");
    entry->setProperty ("description", hostileDescription (state.range (0)));
    help->setProperty ("frequency", entry.get());
    root->setProperty ("help", help.get());
    file.replaceWithText (juce::JSON::toString (root.get()));

    auto texts = HelpTexts::loadShipped();
    texts.loadUserFile (file);
    file.deleteFile();

    juce::Component editor;
    editor.setBounds (100, 100, 800, 500);
    editor.addToDesktop (0);

    DynamicHelpOverlay overlay (std::move (texts));
    editor.addAndMakeVisible (overlay);
    overlay.setBounds (editor.getLocalBounds());
    overlay.setScale (1.0f);
    overlay.registerHelpSpot ({ 300, 200, 40, 40 }, "frequency", HelpSpot::above);

    for (auto _ : state)
        overlay.lookupHelpText (0);

    state.counters["tipHeight"] = overlay.getTip().getHeight();
}
} // namespace

/** A megabyte of member names of their own, as state.range (0) spreads them. */
std::string manyNames (int64_t spread)
{
    const juce::String digits ("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const auto name = [&digits] (int number)
    {
        return juce::String::charToString (digits[number / (62 * 62)])
             + juce::String::charToString (digits[number / 62 % 62]) + juce::String::charToString (digits[number % 62]);
    };

    constexpr int numNames = 131000;
    juce::MemoryOutputStream text;
    text << (spread == 0 ? "{\"help\": {}, " : "[{");

    for (int i = 0; i < numNames; ++i)
    {
        if (spread != 0 && i > 0 && i % 1000 == 0)
            text << "},{";
        else if (i > 0)
            text << ",";

        text << "\"" << name (numNames - i) << "\":0";
    }

    text << (spread == 0 ? "}" : "}]");
    return text.toString().toStdString();
}

void openHelpWithManyNames (benchmark::State& state)
{
    const TemporaryHome home;
    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("bench_help_names.json");
    const auto bytes = manyNames (state.range (0));
    file.replaceWithData (bytes.data(), bytes.size());

    for (auto _ : state)
    {
        // As for the first reading in a process: the names of earlier ones leave JUCE's pool.
        state.PauseTiming();
        juce::StringPool::getGlobalPool().garbageCollect();
        state.ResumeTiming();

        auto texts = HelpTexts::loadShipped();
        benchmark::DoNotOptimize (texts.loadUserFile (file));
    }

    file.deleteFile();
    state.counters["fileBytes"] = (double) bytes.size();
}

BENCHMARK (showHostileTip)->Arg (0)->Arg (1)->Arg (2)->ArgName ("words|word|lines")->Unit (benchmark::kMillisecond);
BENCHMARK (openHelpWithManyNames)->Arg (0)->Arg (1)->ArgName ("oneObject|objectsOf1000")->Unit (benchmark::kMillisecond);
