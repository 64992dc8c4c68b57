/*
 * Detects AVX2 support once, during static initialisation, and always returns that cached choice.
 */
#include "engine/dsp/InstructionSet.h"

namespace
{
const InstructionSet fastest = []
{
    // Fills in the processor feature data before querying it, even this early.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx2") ? InstructionSet::avx2 : InstructionSet::sse2;
}();
} // namespace

InstructionSet fastestInstructionSet() noexcept
{
    return fastest;
}
