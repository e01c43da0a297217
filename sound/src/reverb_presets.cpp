// The published I3DL2 reverb presets, in the order of the output reverb's
// environment numbers: 0 Default, 1 Generic, 2 Room, 3 Bathroom, 4 LivingRoom,
// 5 StoneRoom, 6 Auditorium, 7 ConcertHall, 8 Cave, 9 Arena, 10 Hangar,
// 11 CarpetedHallway, 12 Hallway, 13 StoneCorridor, 14 Alley, 15 Forest,
// 16 City, 17 Mountains, 18 Quarry, 19 Plain, 20 ParkingLot, 21 SewerPipe,
// 22..25 Underwater, 26 SmallRoom, 27 MediumRoom, 28 LargeRoom, 29 MediumHall,
// 30 LargeHall, 31 Plate.
#include "reverb_presets.h"

namespace zendor {

namespace {
// room, roomHF, rolloff, decay, decayHF, reflections, refl. delay, reverb,
// reverb delay, diffusion, density, HF reference
constexpr I3dl2Reverb kUnderwater = {-1000, -4000, 0.0f, 1.49f, 0.10f, -449, 0.007f, 1700, 0.011f, 100, 100, 5000};
constexpr I3dl2Reverb kTable[kReverbEnvironments] = {
    {-1000, -100, 0.0f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100, 100, 5000},     // Default
    {-1000, -100, 0.0f, 1.49f, 0.83f, -2602, 0.007f, 200, 0.011f, 100, 100, 5000},     // Generic
    {-1000, -454, 0.0f, 0.40f, 0.83f, -1646, 0.002f, 53, 0.003f, 100, 100, 5000},      // Room
    {-1000, -1200, 0.0f, 1.49f, 0.54f, -370, 0.007f, 1030, 0.011f, 100, 60, 5000},     // Bathroom
    {-1000, -6000, 0.0f, 0.50f, 0.10f, -1376, 0.003f, -1104, 0.004f, 100, 100, 5000},  // LivingRoom
    {-1000, -300, 0.0f, 2.31f, 0.64f, -711, 0.012f, 83, 0.017f, 100, 100, 5000},       // StoneRoom
    {-1000, -476, 0.0f, 4.32f, 0.59f, -789, 0.020f, -289, 0.030f, 100, 100, 5000},     // Auditorium
    {-1000, -500, 0.0f, 3.92f, 0.70f, -1230, 0.020f, -2, 0.029f, 100, 100, 5000},      // ConcertHall
    {-1000, 0, 0.0f, 2.91f, 1.30f, -602, 0.015f, -302, 0.022f, 100, 100, 5000},        // Cave
    {-1000, -698, 0.0f, 7.24f, 0.33f, -1166, 0.020f, 16, 0.030f, 100, 100, 5000},      // Arena
    {-1000, -1000, 0.0f, 10.05f, 0.23f, -602, 0.020f, 198, 0.030f, 100, 100, 5000},    // Hangar
    {-1000, -4000, 0.0f, 0.30f, 0.10f, -1831, 0.002f, -1630, 0.030f, 100, 100, 5000},  // CarpetedHallway
    {-1000, -300, 0.0f, 1.49f, 0.59f, -1219, 0.007f, 441, 0.011f, 100, 100, 5000},     // Hallway
    {-1000, -237, 0.0f, 2.70f, 0.79f, -1214, 0.013f, 395, 0.020f, 100, 100, 5000},     // StoneCorridor
    {-1000, -270, 0.0f, 1.49f, 0.86f, -1204, 0.007f, -4, 0.011f, 100, 100, 5000},      // Alley
    {-1000, -3300, 0.0f, 1.49f, 0.54f, -2560, 0.162f, -613, 0.088f, 79, 100, 5000},    // Forest
    {-1000, -800, 0.0f, 1.49f, 0.67f, -2273, 0.007f, -2217, 0.011f, 50, 100, 5000},    // City
    {-1000, -2500, 0.0f, 1.49f, 0.21f, -2780, 0.300f, -2014, 0.100f, 27, 100, 5000},   // Mountains
    {-1000, -1000, 0.0f, 1.49f, 0.83f, -10000, 0.061f, 500, 0.025f, 100, 100, 5000},   // Quarry
    {-1000, -2000, 0.0f, 1.49f, 0.50f, -2466, 0.179f, -2514, 0.100f, 21, 100, 5000},   // Plain
    {-1000, 0, 0.0f, 1.65f, 1.50f, -1363, 0.008f, -1153, 0.012f, 100, 100, 5000},      // ParkingLot
    {-1000, -1000, 0.0f, 2.81f, 0.14f, 429, 0.014f, 648, 0.021f, 80, 60, 5000},        // SewerPipe
    kUnderwater,
    kUnderwater,
    kUnderwater,
    kUnderwater,
    {-1000, -600, 0.0f, 1.10f, 0.83f, -400, 0.005f, 500, 0.010f, 100, 100, 5000},      // SmallRoom
    {-1000, -600, 0.0f, 1.30f, 0.83f, -1000, 0.010f, -200, 0.020f, 100, 100, 5000},    // MediumRoom
    {-1000, -600, 0.0f, 1.50f, 0.83f, -1600, 0.020f, -1000, 0.040f, 100, 100, 5000},   // LargeRoom
    {-1000, -600, 0.0f, 1.80f, 0.70f, -1300, 0.015f, -800, 0.030f, 100, 100, 5000},    // MediumHall
    {-1000, -600, 0.0f, 1.80f, 0.70f, -2000, 0.030f, -1400, 0.060f, 100, 100, 5000},   // LargeHall
    {-1000, -200, 0.0f, 1.30f, 0.90f, 0, 0.002f, 0, 0.010f, 100, 75, 5000},            // Plate
};
}  // namespace

const I3dl2Reverb *i3dl2Environment(int index) {
  return index >= 0 && index < kReverbEnvironments ? &kTable[index] : nullptr;
}

}  // namespace zendor
