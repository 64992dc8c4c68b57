#pragma once

/** The product's eight factory presets, as the preset list XML the
    parameter manager reads: one "preset" element per preset with its
    "_Name_" and a BrisvaneLabs child holding the values as display texts. */
struct FactoryPresets
{
    static const char* const xml;
};
