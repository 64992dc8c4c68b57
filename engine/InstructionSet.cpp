/*
 * Asks the processor once, during static initialisation; later calls only return the stored
 * answer.
 */
#include "engine/InstructionSet.h"

namespace
{
const InstructionSet fastest = []
{
    __builtin_cpu_init();
    if (! __builtin_cpu_supports ("avx2"))
        return InstructionSet::sse2;

    // AVX-512 counts only when F, DQ and VL are all present.
    const bool avx512 = __builtin_cpu_supports ("avx512f") && __builtin_cpu_supports ("avx512dq")
                     && __builtin_cpu_supports ("avx512vl");
    return avx512 ? InstructionSet::avx512 : InstructionSet::avx2;
}();
} // namespace

InstructionSet fastestInstructionSet() noexcept
{
    return fastest;
}
