/*
 * Checks DataFolderTarget, which takes the data folder's path and reports where it really leads,
 * whether the path is a link, any problem that keeps the place from being used, and the sibling
 * paths that belong to it. It also checks settleSetAsideFolders, which decides where folders set
 * aside by an import end up. Each case builds its own files and links inside a fresh Scratch
 * folder. It then constructs a target on the same "config/..." path there and compares the results
 * with the paths the case expects. The last test uses the real data folder through
 * GlobalParamList, whose construction is expected to settle a set-aside folder before preferences
 * are read.
 */
#include <gtest/gtest.h>

#include "core/DataFolder.h"
#include "core/GlobalParamList.h"

#include <filesystem>

namespace
{
    namespace fs = std::filesystem;

    /** A folder of its own for one test, made of real folders (no link among
        its parents, so resolved paths compare equal to the ones made here). */
    struct Scratch
    {
        Scratch()
        {
            const auto base = fs::canonical (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                               .getFullPathName().toStdString());
            // getNonexistentChildFile picks a name not yet taken, so tests that run one after
            // another never share a root; false keeps any added number out of brackets.
            root = juce::File (base.string()).getNonexistentChildFile ("vantelle-data-folder", {}, false);
            root.createDirectory();
        }

        ~Scratch()
        {
            // The error_code overload keeps remove_all from throwing in a destructor; a root that
            // cannot be removed is simply left behind.
            std::error_code ignored;
            fs::remove_all (root.getFullPathName().toStdString(), ignored);
        }

        // Resolves a slash-separated path against root, so s ("config/x") is root/config/x;
        // nothing is created on disk.
        juce::File operator() (const juce::String& relative) const   { return root.getChildFile (relative); }

        juce::File root;
    };

    void makeLink (const juce::File& link, const juce::String& target)
    {
        link.getParentDirectory().createDirectory();
        // The target is stored exactly as given, so a relative target such as "../dotfiles/x" is
        // resolved from the link's own folder, not the working directory; this overload throws if
        // the link cannot be made, which fails the test.
        fs::create_symlink (target.toStdString(), link.getFullPathName().toStdString());
    }
}

TEST (DataFolderTarget, FindsWhereALinkedDataFolderLeadsAndRefusesWhatIsNoPlaceForIt)
{
    using Problem = DataFolderTarget::Problem;
    // Captured by one case to show that a link to the home folder is refused.
    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);

    struct Case
    {
        const char* name;
        std::function<juce::String (const Scratch&)> arrange;   // makes "config/Brisvane Labs", returns its expected folder
        Problem problem;
        // Whether the data folder path itself is a link, as isLink should report.
        bool link;
    };

    const Case cases[] = {
        { "a plain folder", [] (auto& s) { s ("config/Brisvane Labs").createDirectory(); return s ("config/Brisvane Labs").getFullPathName(); },
          Problem::none, false },
        { "nothing yet", [] (auto& s) { s ("config").createDirectory(); return s ("config/Brisvane Labs").getFullPathName(); },
          Problem::none, false },
        { "a link to a folder", [] (auto& s)
          {
              s ("dotfiles/Brisvane Labs").createDirectory();
              // From config the relative target climbs to root and enters dotfiles, so the
              // expected folder is the one made just before.
              makeLink (s ("config/Brisvane Labs"), "../dotfiles/Brisvane Labs");
              return s ("dotfiles/Brisvane Labs").getFullPathName();
          }, Problem::none, true },
        { "a chain of links", [] (auto& s)
          {
              s ("dotfiles/real").createDirectory();
              // Absolute targets: the data folder leads to alias, alias leads to real, so the
              // expected folder is the end of the chain.
              makeLink (s ("dotfiles/alias"), s ("dotfiles/real").getFullPathName());
              makeLink (s ("config/Brisvane Labs"), s ("dotfiles/alias").getFullPathName());
              return s ("dotfiles/real").getFullPathName();
          }, Problem::none, true },
        { "a link to nothing", [] (auto& s)
          {
              s ("dotfiles").createDirectory();
              makeLink (s ("config/Brisvane Labs"), "../dotfiles/gone");
              // The link dangles, yet getFolder is still expected to report where it points.
              return s ("dotfiles/gone").getFullPathName();
          }, Problem::leadsNowhere, true },
        { "links in a circle", [] (auto& s)
          {
              // Each link names the other, so resolving never ends in a real folder; the folder
              // reported is the data folder path itself.
              makeLink (s ("config/Brisvane Labs"), "other");
              makeLink (s ("config/other"), "Brisvane Labs");
              return s ("config/Brisvane Labs").getFullPathName();
          }, Problem::leadsNowhere, true },
        { "a file", [] (auto& s) { s ("config").createDirectory(); s ("config/Brisvane Labs").replaceWithText ("x"); return s ("config/Brisvane Labs").getFullPathName(); },
          Problem::notAFolder, false },
        { "a link to a file", [] (auto& s)
          {
              s ("config").createDirectory();
              s ("config/file").replaceWithText ("x");
              // A link to a regular file is notAFolder with the file as its folder, unlike the
              // plain file case where isLink is false.
              makeLink (s ("config/Brisvane Labs"), "file");
              return s ("config/file").getFullPathName();
          }, Problem::notAFolder, true },
        { "a link to its own folder", [] (auto& s) { makeLink (s ("config/Brisvane Labs"), "."); return s ("config").getFullPathName(); },
          Problem::enclosing, true },
        { "a link to a parent of its folder", [] (auto& s) { makeLink (s ("config/Brisvane Labs"), ".."); return s.root.getFullPathName(); },
          Problem::enclosing, true },
        { "a link to /", [] (auto& s) { makeLink (s ("config/Brisvane Labs"), "/"); return juce::String ("/"); },
          Problem::enclosing, true },
        { "a link to the home folder", [home] (auto& s)
          {
              // Linked by absolute path; the expected folder is the canonical form, since the home
              // path itself may pass through links.
              makeLink (s ("config/Brisvane Labs"), home.getFullPathName());
              return juce::String (fs::canonical (home.getFullPathName().toStdString()).string());
          }, Problem::enclosing, true },
        { "a link to a folder named as the backup beside it", [] (auto& s)
          {
              s ("config/Brisvane Labs.old").createDirectory();
              // The link leads to the name a backup would use beside it, the data folder's name
              // with .old.
              makeLink (s ("config/Brisvane Labs"), "Brisvane Labs.old");
              return s ("config/Brisvane Labs.old").getFullPathName();
          }, Problem::siblingName, true },
        { "a link to nothing named as the set-aside folder", [] (auto& s)
          {
              // The link is made before its target's parent exists and the target never exists,
              // yet the problem is siblingName rather than leadsNowhere: the name alone is
              // refused.
              makeLink (s ("config/Brisvane Labs"), "../dotfiles/Brisvane Labs.replaced");
              s ("dotfiles").createDirectory();
              return s ("dotfiles/Brisvane Labs.replaced").getFullPathName();
          }, Problem::siblingName, true },
    };

    // A fresh Scratch per case keeps one case's files and links from changing another; each is
    // removed at the end of its pass.
    for (const auto& c : cases)
    {
        const Scratch scratch;
        const auto expected = c.arrange (scratch);
        const DataFolderTarget target (scratch ("config/Brisvane Labs"));

        EXPECT_EQ (target.getProblem(), c.problem) << c.name;
        EXPECT_EQ (target.isLink(), c.link) << c.name;
        EXPECT_EQ (target.getFolder().getFullPathName(), expected) << c.name;

        // Named after the data folder, beside where it leads.
        EXPECT_EQ (target.getSibling (".old"), target.getFolder().getSiblingFile ("Brisvane Labs.old")) << c.name;
    }
}

// The table shows the suffixes .temp, .old, .old.new, .replaced and .old.replaced refused whatever
// the case of letters, base name included, while .2024, .d and .old.2024 pass as ordinary folders.
TEST (DataFolderTarget, OnlyALinkToAFolderNamedAsAWorkFolderIsTakenForOneWhateverTheCase)
{
    using Problem = DataFolderTarget::Problem;
    struct Case { const char* name; Problem problem; };
    const Case cases[] = {
        { "Brisvane Labs.2024", Problem::none },
        { "Brisvane Labs.d", Problem::none },
        { "Brisvane Labs.old.2024", Problem::none },
        { "Brisvane Labs.temp", Problem::siblingName },
        { "brisvane labs.OLD", Problem::siblingName },
        { "BRISVANE LABS.OLD.NEW", Problem::siblingName },
        { "Brisvane Labs.Replaced", Problem::siblingName },
        { "brisvane labs.old.replaced", Problem::siblingName },
    };

    for (const auto& c : cases)
    {
        const Scratch scratch;
        // The linked folder exists in every case, so only its name decides the outcome.
        scratch ("dotfiles").getChildFile (c.name).createDirectory();
        makeLink (scratch ("config/Brisvane Labs"), juce::String ("../dotfiles/") + c.name);

        EXPECT_EQ (DataFolderTarget (scratch ("config/Brisvane Labs")).getProblem(), c.problem) << c.name;
    }
}

TEST (DataFolderTarget, SettlesTheSetAsideFoldersWhereNothingIsLostAndTheNextImportGoesOn)
{
    struct Case
    {
        const char* name;
        std::function<void (const Scratch&)> arrange;
        const char* setAside;   // the folder an import set aside
        const char* endsIn;     // where it is afterwards
    };

    // With no data folder or an empty new one, the .replaced folder goes back to the data folder;
    // if the data folder holds data and no .temp exists, it becomes .temp; if .temp waits too,
    // nothing moves. Backups follow the same pattern, with .old.new in the place of .temp.
    const Case cases[] = {
        { "no data folder", [] (auto&) {}, "config/Brisvane Labs.replaced", "config/Brisvane Labs" },
        { "an empty data folder made anew", [] (auto& s) { s ("config/Brisvane Labs").createDirectory(); },
          "config/Brisvane Labs.replaced", "config/Brisvane Labs" },
        { "a data folder made anew while the unpacked data waits", [] (auto& s)
          {
              // global.conf marks a folder as holding data, unlike the empty folder in the case
              // before.
              s ("config/Brisvane Labs/global.conf").create();
              s ("config/Brisvane Labs.temp/global.conf").create();
          }, "config/Brisvane Labs.replaced", "config/Brisvane Labs.replaced" },
        { "the unpacked data in place of the data folder", [] (auto& s) { s ("config/Brisvane Labs/global.conf").create(); },
          "config/Brisvane Labs.replaced", "config/Brisvane Labs.temp" },
        { "a link whose folder was set aside", [] (auto& s) { makeLink (s ("config/Brisvane Labs"), "../dotfiles/Brisvane Labs"); },
          "dotfiles/Brisvane Labs.replaced", "dotfiles/Brisvane Labs" },
        { "no backup", [] (auto& s) { s ("config/Brisvane Labs.old.new/global.conf").create(); },
          "config/Brisvane Labs.old.replaced", "config/Brisvane Labs.old" },
        { "the new backup in place", [] (auto& s) { s ("config/Brisvane Labs.old/global.conf").create(); },
          "config/Brisvane Labs.old.replaced", "config/Brisvane Labs.old.new" },
        { "a backup and a new one", [] (auto& s)
          {
              s ("config/Brisvane Labs.old/global.conf").create();
              s ("config/Brisvane Labs.old.new/global.conf").create();
          }, "config/Brisvane Labs.old.replaced", "config/Brisvane Labs.old.replaced" },
    };

    for (const auto& c : cases)
    {
        const Scratch scratch;
        // Both parents exist before arrange, so each case only adds what differs.
        scratch ("config").createDirectory();
        scratch ("dotfiles").createDirectory();
        c.arrange (scratch);

        const auto setAside = scratch (c.setAside);
        // A user file whose content must turn up at the destination, proving nothing was lost in
        // the move.
        setAside.getChildFile ("presets").createDirectory();
        setAside.getChildFile ("presets/mine.xml").replaceWithText ("mine");
        // When setAside equals endsIn, the folder is expected to stay where it is and settling
        // returns false.
        const bool moves = juce::String (c.setAside) != c.endsIn;

        EXPECT_EQ (DataFolderTarget (scratch ("config/Brisvane Labs")).settleSetAsideFolders(), moves) << c.name;
        EXPECT_EQ (scratch (c.endsIn).getChildFile ("presets/mine.xml").loadFileAsString(), "mine") << c.name;
        EXPECT_EQ (setAside.exists(), ! moves) << c.name;
    }

    // Nothing set aside: nothing to do.
    const Scratch scratch;
    // With nothing set aside, settling returns false and must not create the data folder either.
    EXPECT_FALSE (DataFolderTarget (scratch ("config/Brisvane Labs")).settleSetAsideFolders());
    EXPECT_FALSE (scratch ("config/Brisvane Labs").exists());
}

TEST (DataFolderTarget, AProcessorStartingAfterAnInterruptedImportReadsTheSetAsideDataNotDefaults)
{
    // Works on the real data folder that getDataFolder names, removing it first so that only the
    // set-aside copy holds preferences.
    const juce::File folder (getDataFolder ({}));
    const auto setAside = folder.getSiblingFile ("Brisvane Labs.replaced");
    folder.deleteRecursively();
    setAside.createDirectory();
    setAside.getChildFile ("global.conf").replaceWithText ("<BrisvaneLabs><sliderMode>linear</sliderMode></BrisvaneLabs>");

    // Construction is expected to settle the set-aside folder before reading, so sliderMode reads
    // linear rather than its default.
    const GlobalParamList preferences;

    EXPECT_EQ (preferences.getParameter (GlobalParamList::sliderMode).getValueText(), "linear");
    // The data is back in the data folder and the set-aside copy is gone, so a later start reads
    // the same file.
    EXPECT_TRUE (folder.getChildFile ("global.conf").loadFileAsString().contains ("linear"));
    EXPECT_FALSE (setAside.exists());

    // Removes what this test made in the real data folder.
    folder.deleteRecursively();
}
