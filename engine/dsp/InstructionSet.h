#pragma once

/** The instruction sets the engine's vector code is compiled for: SSE2 on
    every 64-bit x86, AVX2 where the processor and the operating system
    support it. Every routine that has both gives the same results on each,
    bit for bit: the same operations in the same order, more of them at once.
    Neither uses fused multiply-adds, which would round differently.
*/
enum class InstructionSet { sse2, avx2 };

/** The widest set this machine runs; found once, when the module loads, so
    the audio thread never asks the processor.
*/
InstructionSet fastestInstructionSet() noexcept;
