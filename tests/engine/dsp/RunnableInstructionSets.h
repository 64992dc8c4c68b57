/*
 * Lists the instruction sets up to fastestInstructionSet(), narrowest first, so that tests can run
 * every code path this machine supports and name each one in failure messages.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/dsp/InstructionSet.h"

/** Every instruction set this machine runs, narrowest first. */
inline std::vector<InstructionSet> runnableInstructionSets()
{
    std::vector<InstructionSet> sets;

    for (const auto set : { InstructionSet::sse2, InstructionSet::avx2 })
        if (set <= fastestInstructionSet())
            sets.push_back (set);

    return sets;
}

inline std::string nameOf (InstructionSet set)
{
    return set == InstructionSet::avx2 ? "AVX2" : "SSE2";
}
