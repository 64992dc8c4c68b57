#pragma once

/** The instruction sets the engine's vector code is compiled for: SSE2 on
    every 64-bit x86; AVX2, and AVX-512 (F, DQ and VL, in 256-bit registers),
    where the processor and the operating system support them. Each includes
    the ones before it. Every routine that has both gives the same results on each,
    bit for bit: the same operations in the same order, more of them at once.
    None uses fused multiply-adds, which would round differently: the build
    keeps the compiler from forming them.
*/
enum class InstructionSet { sse2, avx2, avx512 };

/** The widest set this machine runs; found once, when the module loads, so
    the audio thread never asks the processor.
*/
InstructionSet fastestInstructionSet() noexcept;
