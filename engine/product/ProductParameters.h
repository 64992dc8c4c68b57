#pragma once

/** The product's 17 parameters, by index: the position in the parameter
    list, in every preset record and in the host's parameter list. */
namespace ProductParameters
{
    enum Index : int
    {
        freq = 0,
        bypass,
        analyserIn,
        analyserOut,
        slope,
        mix,
        dynamic,
        reflect,
        even,
        odd,
        analyserTilt,
        phase,
        fixedLatency,
        width,
        filterEnergyFactor,
        analyzerSmoothing,
        filterEnergyFactorNew,
        count
    };

    constexpr int numFactoryPresets = 8;
    constexpr int numUserPresets = 30;

    /** The factors of the old filterEnergyFactor choices
        "2|5|10|15|20|25|50|75|100|125|150|200" (per cent). */
    constexpr double energyFactors[] = { 0.02, 0.05, 0.1, 0.15, 0.2, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0 };
}
