/*
 * Holds the factory presets as one raw XML string for the parameter manager to read. Each preset
 * element carries its name in _Name_ and one BrisvaneLabs element, whose attributes give the
 * values as the texts the parameters display, such as "On", "Off", "Min. Phase" or "Lin. Phase".
 */
#include "engine/FactoryPresets.h"

// There are eight presets, Default first. In all of them bypass and fixedLatency are Off, both
// analysers are On, mix is 100.0 and width is 0.0. They differ only in freq, slope, dynamic,
// reflect, even, odd, analyserTilt and phase, and the three whose names end in (Linear Phase) are
// the ones set to Lin. Phase. The PRESETS delimiter of the raw string lets the XML hold its quotes
// unescaped.
const char* const FactoryPresets::xml = R"PRESETS(<?xml version="1.0" encoding="UTF-8"?>
<presets>
  <preset _Name_="Default">
    <BrisvaneLabs freq="120.0" bypass="Off" analyserIn="On" analyserOut="On" slope="50.0" mix="100.0"
                  dynamic="Off" reflect="Off" even="Off" odd="Off" analyserTilt="Off"
                  phase="Min. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Smooth Widener">
    <BrisvaneLabs freq="140.0" bypass="Off" analyserIn="On" analyserOut="On" slope="25.0" mix="100.0"
                  dynamic="On" reflect="Off" even="On" odd="Off" analyserTilt="Off"
                  phase="Min. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Sharp Center">
    <BrisvaneLabs freq="100.0" bypass="Off" analyserIn="On" analyserOut="On" slope="100.0" mix="100.0"
                  dynamic="On" reflect="Off" even="Off" odd="On" analyserTilt="Off"
                  phase="Min. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Snobbish Mono Bass">
    <BrisvaneLabs freq="80.0" bypass="Off" analyserIn="On" analyserOut="On" slope="100.0" mix="100.0"
                  dynamic="Off" reflect="On" even="On" odd="On" analyserTilt="Off"
                  phase="Min. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Traditional Disk Mastering">
    <BrisvaneLabs freq="120.0" bypass="Off" analyserIn="On" analyserOut="On" slope="50.0" mix="100.0"
                  dynamic="Off" reflect="Off" even="Off" odd="Off" analyserTilt="On"
                  phase="Min. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Morning Coffee (Linear Phase)">
    <BrisvaneLabs freq="60.0" bypass="Off" analyserIn="On" analyserOut="On" slope="100.0" mix="100.0"
                  dynamic="On" reflect="Off" even="On" odd="On" analyserTilt="Off"
                  phase="Lin. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Subtle LF Control (Linear Phase)">
    <BrisvaneLabs freq="40.0" bypass="Off" analyserIn="On" analyserOut="On" slope="50.0" mix="100.0"
                  dynamic="Off" reflect="Off" even="Off" odd="Off" analyserTilt="Off"
                  phase="Lin. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
  <preset _Name_="Advanced Disk Mastering (Linear Phase)">
    <BrisvaneLabs freq="100.0" bypass="Off" analyserIn="On" analyserOut="On" slope="100.0" mix="100.0"
                  dynamic="On" reflect="Off" even="Off" odd="Off" analyserTilt="On"
                  phase="Lin. Phase" fixedLatency="Off" width="0.0"/>
  </preset>
</presets>
)PRESETS";
