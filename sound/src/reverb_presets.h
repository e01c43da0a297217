// The output reverb's environments: I3DL2 reverb parameter sets.
#pragma once

namespace zendor {

// One I3DL2 reverb setting, in its own units (millibels, seconds, percent).
struct I3dl2Reverb {
  int room, roomHF;
  float roomRolloff, decayTime, decayHFRatio;
  int reflections;
  float reflectionsDelay;
  int reverb;
  float reverbDelay, diffusion, density, hfReference;
};

constexpr int kReverbEnvironments = 32;
// The hardware mode's environments are the first 26 of them.
constexpr int kEaxEnvironments = 26;
// Environment 0..31, or null for any other number.
const I3dl2Reverb *i3dl2Environment(int index);

}  // namespace zendor
