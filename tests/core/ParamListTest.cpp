/*
 * Checks ParamList as the owner of a fixed number of parameter slots. Replacing a slot deletes the
 * old parameter, and a rejected parameter is deleted as well. Bad indexes return the shared
 * fallback. Default scales are built only for continuous parameters, and writeXml merges values
 * into an existing XML tree.
 */
#include <gtest/gtest.h>

#include "core/ParamList.h"
#include "core/ParameterSubclasses.h"

namespace
{
    /** Tells when it is deleted. */
    struct TracedParameter : public Parameter
    {
        // Sets the borrowed flag when it is destroyed, so a test sees when the list deletes it;
        // the flag must outlive the parameter.
        TracedParameter (const char* nameSpec, bool& deletedFlag, juce::uint32 flags = 0)
            : Parameter (nameSpec, "", "", 1, "", flags, 0.0, 100.0, 50.0), deleted (deletedFlag) {}

        ~TracedParameter() override   { deleted = true; }

        bool& deleted;
    };
}

TEST (ParamList, OwnsItsParametersAndReplacesSlots)
{
    bool firstDeleted = false, secondDeleted = false;

    {
        ParamList list (2);
        EXPECT_EQ (list.getNumParameters(), 2);
        EXPECT_TRUE (list.setParameter (0, std::make_unique<TracedParameter> ("a", firstDeleted)));
        EXPECT_TRUE (list.setParameter (0, std::make_unique<TracedParameter> ("b", secondDeleted)));
        EXPECT_TRUE (firstDeleted);
        EXPECT_EQ (list.getParameter (0).getName(), "b");
        EXPECT_EQ (list.getParameter (1).getName(), "invalid"); // an empty slot
    }

    EXPECT_TRUE (secondDeleted);
}

TEST (ParamList, BadIndexesLeaveTheListAloneAndDoNotLeak)
{
    ParamList list (2);
    list.setParameter (0, std::make_unique<Parameter> ("a", "", "", 0, "", 0, 0.0, 1.0, 0.0));

    for (int index : { -1, 2, 1000 })
    {
        bool deleted = false;
        // A rejected parameter is still deleted, and getParameter for a bad index returns the
        // shared Parameter::fallback.
        EXPECT_FALSE (list.setParameter (index, std::make_unique<TracedParameter> ("x", deleted)));
        EXPECT_TRUE (deleted) << index;
        EXPECT_EQ (&list.getParameter (index), &Parameter::fallback);
    }

    EXPECT_EQ (list.getParameter (0).getName(), "a");
}

TEST (ParamList, DefaultScalesOnlyForContinuousParameters)
{
    ParamList list (2);
    list.setParameter (0, std::make_unique<Parameter> ("mix", "", "%", 1, "", 0, 0.0, 100.0, 50.0));
    list.setParameter (1, std::make_unique<DiscreteParameter> ("mode", "", "", 0, 3, 0, ""));
    list.buildDefaultScales();

    // Eleven scale values for the continuous 0 to 100 range, and none for the discrete one.
    EXPECT_EQ (list.getParameter (0).getScaleValues().size(), 11u);
    EXPECT_TRUE (list.getParameter (1).getScaleValues().empty());
}

TEST (ParamList, WriteXmlMergesIntoExistingElements)
{
    bool deleted = false;
    ParamList list (3);
    list.setParameter (0, std::make_unique<Parameter> ("mix", "", "%", 1, "", 0, 0.0, 100.0, 25.0));
    list.setParameter (1, std::make_unique<Parameter> ("gain", "", "dB", 1, "", 0, -12.0, 12.0, -3.0));
    list.setParameter (2, std::make_unique<TracedParameter> ("hidden", deleted, Parameter::NotStored));

    auto root = juce::parseXML ("<BrisvaneLabs><other a=\"1\"/><MIX>old<keep/></MIX><tail/></BrisvaneLabs>");
    ASSERT_NE (root, nullptr);
    list.writeXml (*root);

    // Names match regardless of case. The existing MIX element keeps its tag and its child, its
    // old text gives way to 25.0, and the missing gain element goes at the end. The NotStored
    // parameter is not written.
    EXPECT_EQ (root->toString (juce::XmlElement::TextFormat().withoutHeader().singleLine()),
               "<BrisvaneLabs><other a=\"1\"/><MIX><keep/>25.0</MIX><tail/><gain>-3.0</gain></BrisvaneLabs>");
}
