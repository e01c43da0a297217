/* zendor: sound effects and music library with a flat C interface.
 *
 * The host fills four tables in the library's memory (samples, presets,
 * sources, listener), writes the setting variables, and calls the
 * operations below. Every object is a table index; there are no handles.
 *
 * Records keep their 32-bit layout except that pointer fields are 8 bytes
 * wide (and 8-byte aligned) on 64-bit Linux; the offsets are checked below
 * and the real record sizes are exported as zendor_SampleSize and friends.
 */
#ifndef ZENDOR_H
#define ZENDOR_H

#include <stdint.h>

#if defined(ZENDOR_BUILDING)
#define ZENDOR_API __attribute__((visibility("default")))
#else
#define ZENDOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- status values ---------------------------------------------------- */
#define ZENDOR_OK 0x00000000u
#define ZENDOR_E_NOTINITIALIZED 0x887800AAu
#define ZENDOR_E_BADFORMAT 0x88780064u
#define ZENDOR_E_OUTOFMEMORY 0x8007000Eu
#define ZENDOR_E_NOTIMPL 0x80004001u
#define ZENDOR_E_FAIL 0x80004005u
#define ZENDOR_E_INVALIDARG 0x80070057u

/* ---- load errors -------------------------------------------------------
 * zendor_LoadWAV returns one of these. A sample that fails to load in
 * zendor_UpdateSoundSystem becomes undefined (flag ZENDOR_SMP_DEFINED is
 * cleared) and zendor.log names the code and the reason:
 *   *** failed to load sample:NAME (INDEX,CODE)
 *   *** CODE REASON
 * A tracker module is only played streamed (zendor_CreateStreamSample). */
#define ZENDOR_LOAD_E_READ 2u           /* file missing, not a regular file, empty or unreadable; no RIFF chunk */
#define ZENDOR_LOAD_E_NOTWAVE 3u        /* not "RIFF"/"WAVE" */
#define ZENDOR_LOAD_E_NOFMT 4u          /* no "fmt " chunk before the data */
#define ZENDOR_LOAD_E_FMTSHORT 5u       /* "fmt " shorter than 16 bytes */
#define ZENDOR_LOAD_E_FMTREAD 6u        /* "fmt " cut short */
#define ZENDOR_LOAD_E_EXTRASIZE 7u      /* extra-size word of "fmt " cut short */
#define ZENDOR_LOAD_E_UNKNOWN 8u        /* extra "fmt " bytes cut short; data of no known kind; no free stream */
#define ZENDOR_LOAD_E_LEAVEFMT 9u       /* "fmt " runs past the end of the file */
#define ZENDOR_LOAD_E_MEMORY 11u        /* memory exhausted, or larger than ZENDOR_MAX_FILE_BYTES */
#define ZENDOR_LOAD_E_DATA 12u          /* audio data cut short or missing: a truncated file */
#define ZENDOR_LOAD_E_FORMAT 13u        /* channels, rate, block size or loop out of range */
#define ZENDOR_LOAD_E_NOTRIFFWAVE 0x110u /* a RIFF sample that is not WAVE */
#define ZENDOR_LOAD_E_CODEC 0x1001u     /* no decoder for this encoding */
#define ZENDOR_LOAD_E_DECODE 0x1004u    /* decoding failed part-way */
#define ZENDOR_LOAD_E_NOFRAMES 14u      /* the data decodes to no audio frames */
#define ZENDOR_LOAD_E_MODULE 15u        /* an XM module that is damaged or uses what the player does not read */

/* Sound files are read only when they are regular files of at most this many
 * bytes; a directory, pipe or device is refused before it is opened. */
#define ZENDOR_MAX_FILE_BYTES 0x10000000u

/* ---- table sizes ------------------------------------------------------ */
#define ZENDOR_MAX_SAMPLES 128
#define ZENDOR_MAX_PRESETS 256
#define ZENDOR_MAX_SOURCES 384
#define ZENDOR_MAX_DEVICES 16

/* SampleRec.flags */
#define ZENDOR_SMP_DEFINED 0x001u
#define ZENDOR_SMP_LOOP 0x002u
#define ZENDOR_SMP_PINGPONG 0x004u
#define ZENDOR_SMP_STREAMED 0x008u
#define ZENDOR_SMP_2D 0x020u
#define ZENDOR_SMP_HWCARRIER 0x040u
#define ZENDOR_SMP_STEREO 0x080u
#define ZENDOR_SMP_MEMORY 0x100u
#define ZENDOR_SMP_16BIT 0x200u
#define ZENDOR_SMP_LOADED 0x400u

/* PresetRec.flags */
#define ZENDOR_PRE_DEFINED 0x1u
#define ZENDOR_PRE_PLAYING 0x2u
#define ZENDOR_PRE_PENDING 0x4u
#define ZENDOR_PRE_PAUSED 0x8u

/* SourceRec.flags */
#define ZENDOR_SRC_DEFINED 0x001u
#define ZENDOR_SRC_ENABLED 0x002u
#define ZENDOR_SRC_PLAYING 0x004u
#define ZENDOR_SRC_OWNBUFFER 0x010u
#define ZENDOR_SRC_NEWFREQ 0x020u
#define ZENDOR_SRC_INITIALISED 0x040u
#define ZENDOR_SRC_PENDING 0x080u
#define ZENDOR_SRC_PAUSED 0x100u

/* SampleInfo.format */
#define ZENDOR_FMT_PCM 1u
#define ZENDOR_FMT_MODULE 0x8000u
#define ZENDOR_FMT_ITS 0x8001u
#define ZENDOR_FMT_OGG 0x8002u

typedef struct SampleInfo {
  uint32_t loopFlags; /* 0x2 loop, 0x4 ping-pong */
  uint32_t channels;
  uint32_t rate;
  uint32_t bits;
  uint32_t length;    /* frames */
  uint32_t loopStart; /* frames */
  uint32_t loopEnd;   /* frames */
  uint32_t format;
  uint32_t compressedBytes;
} SampleInfo;

typedef struct SampleRec {
  uint32_t flags;
  const void *memory;
  uint32_t streamMs;
  uint32_t streamParts;
  uint32_t memorySize;
  uint32_t quality;
  uint32_t amplification;
  uint32_t streamChannel;
  uint32_t useCount;
  char fileName[128];
  void *buffer;
  void *buffer3D;
  uint32_t unused;
  SampleInfo info;
} SampleRec;

typedef struct PresetRec {
  int32_t sample;
  int32_t baseFreq;
  int32_t maxVol;
  int32_t mode;
  int32_t parm1;
  int32_t parm2;
  int32_t freqSwing;
  float dopplerFactor;
  float maxDist2;
  float maxDist;
  float minDist;
  int32_t volSwing;
  uint32_t flags;
  int32_t curVol;
  int32_t effVol;
  int32_t voice;
  int32_t volOffset;
  int32_t freqOffset;
  int32_t curFreq;
  uint32_t pendingPos;
} PresetRec;

typedef struct SourceRec {
  int32_t balanceLR;
  int32_t balanceFR;
  int32_t mixVol;
  int32_t mixFreq;
  int32_t voice;
  int32_t preset;
  uint32_t flags;
  int32_t pauseCount;
  int32_t freq;
  int32_t vol;
  int32_t gain;
  int32_t lastVol;
  int32_t outVol;
  int32_t lastFreq;
  uint32_t pendingPos;
  float pos[3];
  float vel[3];
  float lastPos[3];
  float lastVel[3];
  void *buffer;
  void *buffer3D;
} SourceRec;

typedef struct ListenerRec {
  float pos[3];
  float vel[3];
  float front[3];
  float top[3];
  float rolloff;
  int32_t environment;
} ListenerRec;

#if defined(__cplusplus)
#define ZENDOR_OFFSET_CHECK(t, f, o) static_assert(__builtin_offsetof(t, f) == (o), #t "." #f)
#else
#define ZENDOR_OFFSET_CHECK(t, f, o) _Static_assert(__builtin_offsetof(t, f) == (o), #t "." #f)
#endif
#if UINTPTR_MAX == 0xFFFFFFFFFFFFFFFFu
ZENDOR_OFFSET_CHECK(SampleRec, flags, 0);
ZENDOR_OFFSET_CHECK(SampleRec, memory, 8);
ZENDOR_OFFSET_CHECK(SampleRec, streamMs, 16);
ZENDOR_OFFSET_CHECK(SampleRec, streamParts, 20);
ZENDOR_OFFSET_CHECK(SampleRec, memorySize, 24);
ZENDOR_OFFSET_CHECK(SampleRec, quality, 28);
ZENDOR_OFFSET_CHECK(SampleRec, amplification, 32);
ZENDOR_OFFSET_CHECK(SampleRec, streamChannel, 36);
ZENDOR_OFFSET_CHECK(SampleRec, useCount, 40);
ZENDOR_OFFSET_CHECK(SampleRec, fileName, 44);
ZENDOR_OFFSET_CHECK(SampleRec, buffer, 176);
ZENDOR_OFFSET_CHECK(SampleRec, buffer3D, 184);
ZENDOR_OFFSET_CHECK(SampleRec, unused, 192);
ZENDOR_OFFSET_CHECK(SampleRec, info, 196);
ZENDOR_OFFSET_CHECK(SourceRec, lastVel, 96);
ZENDOR_OFFSET_CHECK(SourceRec, buffer, 112);
ZENDOR_OFFSET_CHECK(SourceRec, buffer3D, 120);
#if defined(__cplusplus)
static_assert(sizeof(SampleRec) == 232, "SampleRec size");
static_assert(sizeof(SourceRec) == 128, "SourceRec size");
#else
_Static_assert(sizeof(SampleRec) == 232, "SampleRec size");
_Static_assert(sizeof(SourceRec) == 128, "SourceRec size");
#endif
#endif
ZENDOR_OFFSET_CHECK(SampleInfo, compressedBytes, 32);
ZENDOR_OFFSET_CHECK(PresetRec, dopplerFactor, 28);
ZENDOR_OFFSET_CHECK(PresetRec, flags, 48);
ZENDOR_OFFSET_CHECK(PresetRec, pendingPos, 76);
ZENDOR_OFFSET_CHECK(SourceRec, preset, 20);
ZENDOR_OFFSET_CHECK(SourceRec, flags, 24);
ZENDOR_OFFSET_CHECK(SourceRec, gain, 40);
ZENDOR_OFFSET_CHECK(SourceRec, pendingPos, 56);
ZENDOR_OFFSET_CHECK(SourceRec, pos, 60);
ZENDOR_OFFSET_CHECK(SourceRec, vel, 72);
ZENDOR_OFFSET_CHECK(SourceRec, lastPos, 84);
ZENDOR_OFFSET_CHECK(ListenerRec, rolloff, 48);
ZENDOR_OFFSET_CHECK(ListenerRec, environment, 52);
#if defined(__cplusplus)
static_assert(sizeof(PresetRec) == 80, "PresetRec size");
static_assert(sizeof(ListenerRec) == 56, "ListenerRec size");
#else
_Static_assert(sizeof(PresetRec) == 80, "PresetRec size");
_Static_assert(sizeof(ListenerRec) == 56, "ListenerRec size");
#endif
#undef ZENDOR_OFFSET_CHECK

/* ---- tables ----------------------------------------------------------- */
ZENDOR_API extern SampleRec zendor_Sample[ZENDOR_MAX_SAMPLES];
ZENDOR_API extern PresetRec zendor_Preset[ZENDOR_MAX_PRESETS];
ZENDOR_API extern SourceRec zendor_Source[ZENDOR_MAX_SOURCES];
ZENDOR_API extern ListenerRec zendor_Listener;
ZENDOR_API extern const int32_t zendor_SampleSize;
ZENDOR_API extern const int32_t zendor_PresetSize;
ZENDOR_API extern const int32_t zendor_SourceSize;

/* ---- settings and the copies in force --------------------------------- */
ZENDOR_API extern int32_t zendor_DeviceID;
ZENDOR_API extern uint8_t zendor_OutputMode;
ZENDOR_API extern int32_t zendor_OutputMixFreq;
ZENDOR_API extern int32_t zendor_OutputBufSize;
ZENDOR_API extern uint8_t zendor_OutputBufSegments;
ZENDOR_API extern int32_t zendor_MaxChannels;
ZENDOR_API extern uint8_t zendor_Interpolation;
ZENDOR_API extern uint8_t zendor_RampMode;
ZENDOR_API extern int32_t zendor_RampLength;
ZENDOR_API extern int32_t zendor_StereoSeparation;
ZENDOR_API extern int32_t zendor_SurroundSeparation;
ZENDOR_API extern int32_t zendor_SurroundDelay;
ZENDOR_API extern uint8_t zendor_SwapLR;
ZENDOR_API extern uint8_t zendor_SwapFS;
ZENDOR_API extern uint8_t zendor_GlobalVolume;
ZENDOR_API extern int32_t zendor_OutputPriority;
ZENDOR_API extern uint8_t zendor_DisableMaxVirt;
ZENDOR_API extern uint8_t zendor_EnableOutputFX;
ZENDOR_API extern uint8_t zendor_DebugInfo;

ZENDOR_API extern int32_t zendor_cDeviceID;
ZENDOR_API extern uint8_t zendor_cOutputMode;
ZENDOR_API extern int32_t zendor_ceffectsMode;
ZENDOR_API extern int32_t zendor_cmixfreqEffects;
ZENDOR_API extern int32_t zendor_cbufsizeEffects;
ZENDOR_API extern int32_t zendor_cbufsegmEffects;
ZENDOR_API extern int32_t zendor_cmaxchanEffects;
ZENDOR_API extern int32_t zendor_cinterpEffects;
ZENDOR_API extern int32_t zendor_crampmodeEffects;
ZENDOR_API extern int32_t zendor_cramplengthEffects;
ZENDOR_API extern uint8_t zendor_cDisableMaxVirt;
ZENDOR_API extern uint8_t zendor_cEnableOutputFX;

/* ---- device list ------------------------------------------------------ */
ZENDOR_API extern int32_t zendor_Devices;
ZENDOR_API extern int32_t zendor_DSDevices;
ZENDOR_API extern int32_t zendor_WaveOutDevices;
ZENDOR_API extern int32_t zendor_FirstDSDeviceID;
ZENDOR_API extern int32_t zendor_FirstWaveOutDeviceID;
ZENDOR_API extern char *zendor_DeviceName[ZENDOR_MAX_DEVICES];
ZENDOR_API extern char zendor_DeviceNameStr[ZENDOR_MAX_DEVICES][256];
ZENDOR_API extern int32_t zendor_Sources;
ZENDOR_API extern char zendor_Path[256];

/* ---- lifecycle -------------------------------------------------------- */
/* zendor_Init flags: skip the "dx" devices (OpenAL Soft), skip the "wo"
   devices (ALSA), open "dx" devices as OpenAL Soft's loopback device, which
   plays nothing by itself and is pulled with zendor_RenderDevice. */
#define ZENDOR_INIT_NO_DX 0x1u
#define ZENDOR_INIT_NO_WO 0x2u
#define ZENDOR_INIT_LOOPBACK 0x4u
ZENDOR_API uint32_t zendor_Init(void *window, uint32_t flags);
ZENDOR_API uint32_t zendor_Done(void);
ZENDOR_API uint32_t zendor_UpdateSoundSystem(void);
ZENDOR_API uint32_t zendor_UpdateVolumes(void);
ZENDOR_API uint32_t zendor_UpdateFrame(void);

/* ---- configuration and scenes ----------------------------------------- */
ZENDOR_API uint32_t zendor_LoadConfig(const char *path);
ZENDOR_API uint32_t zendor_SaveConfig(const char *path);
ZENDOR_API uint32_t zendor_LoadScene(const char *name);
ZENDOR_API uint32_t zendor_DoneScene(void);

/* ---- free slots ------------------------------------------------------- */
ZENDOR_API uint32_t zendor_GetFreeSample(void);
ZENDOR_API uint32_t zendor_GetFreePreset(void);
ZENDOR_API uint32_t zendor_GetFreeSource(void);

/* ---- samples ----------------------------------------------------------
 * A memory image (flag ZENDOR_SMP_MEMORY) is read within memorySize bytes;
 * with memorySize 0 its size is taken from its own RIFF or IMPS header and
 * the host guarantees that many bytes are readable (Ogg images need a size).
 * zendor_LoadWAV with flags 0x1 likewise trusts the image's RIFF size.
 * Data is read when zendor_UpdateSoundSystem loads the sample; the image
 * must stay valid while the sample is defined. */
ZENDOR_API uint32_t zendor_CreateSample(uint32_t index, uint32_t flags, const void *nameOrMemory, uint32_t memorySize);
ZENDOR_API uint32_t zendor_CreateStreamSample(uint32_t index, uint32_t flags, const void *nameOrMemory,
                                              uint32_t memorySize, uint32_t bufferMs, uint32_t segments);
ZENDOR_API void *zendor_CreateITSSample(uint32_t flags, const void *data, uint32_t length, uint32_t loopStart,
                                        uint32_t loopEnd);
ZENDOR_API void zendor_DoneITSSample(void *image);
ZENDOR_API uint32_t zendor_FreeSample(uint32_t index);
ZENDOR_API void zendor_DoneSample(uint32_t index);
ZENDOR_API uint32_t zendor_SetSampleQuality(uint32_t index, uint32_t rate);
ZENDOR_API uint32_t zendor_SetSampleAmplification(uint32_t index, uint32_t amplification);
ZENDOR_API uint32_t zendor_LoadWAV(const void *nameOrImage, void **data, uint32_t *byteLength, uint32_t flags,
                                   uint32_t *channels, uint32_t *rate, uint32_t *bits);
ZENDOR_API uint32_t zendor_FreeWAV(void *data);

/* ---- tracker modules ---------------------------------------------------
 * A streamed sample holding an XM module is rendered by the module player as
 * 16-bit stereo at the sample's quality (zendor_SetSampleQuality, default
 * 44100 Hz; play it at that frequency). Loading measures one pass of the
 * song: SampleInfo.length is its length in 44.1 kHz frames, and the sample's
 * amplification (4096 = unity) is set from the peak found. Without
 * ZENDOR_SMP_LOOP the song ends after one pass (a jump back to a row already
 * played ends it too); with it the song continues at its restart position. */
typedef struct ZendorModuleInfo {
  char name[24];
  uint32_t channels;
  uint32_t patterns;
  uint32_t instruments;
  uint32_t songLength; /* order entries */
  uint32_t restart;    /* restart position */
  uint32_t lengthMs;   /* one pass of the song */
  uint32_t peak;       /* peak of the summed channel amplitudes while measuring */
  uint32_t order;      /* position of the player: order entry and row */
  uint32_t row;
  uint32_t positionMs; /* time of the song rendered so far */
} ZendorModuleInfo;
/* 0; ZENDOR_E_NOTIMPL when the sample is not a loaded module; ZENDOR_E_INVALIDARG. */
ZENDOR_API uint32_t zendor_GetModuleInfo(uint32_t index, ZendorModuleInfo *info);

/* ---- presets ---------------------------------------------------------- */
ZENDOR_API uint32_t zendor_PlayPreset(uint32_t preset);
ZENDOR_API uint32_t zendor_StopPreset(uint32_t preset);
ZENDOR_API uint32_t zendor_PausePreset(uint32_t preset);
ZENDOR_API uint32_t zendor_StopAllPresets(void);

/* ---- sources ---------------------------------------------------------- */
ZENDOR_API uint32_t zendor_PlaySource(uint32_t source);
ZENDOR_API uint32_t zendor_StopSource(uint32_t source);
ZENDOR_API uint32_t zendor_PauseSource(uint32_t source);
ZENDOR_API uint32_t zendor_StopAllSources(void);

/* ---- positions -------------------------------------------------------- */
ZENDOR_API uint32_t zendor_SetPlayPosPresetSmp(uint32_t preset, uint32_t frames);
ZENDOR_API uint32_t zendor_SetPlayPosSourceSmp(uint32_t source, uint32_t frames);
ZENDOR_API uint32_t zendor_SetPlayPosPresetPercent(uint32_t preset, float percent);
ZENDOR_API uint32_t zendor_SetPlayPosSourcePercent(uint32_t source, float percent);
ZENDOR_API uint32_t zendor_GetPlayPosPresetSmp(uint32_t preset, uint32_t *frames);
ZENDOR_API uint32_t zendor_GetPlayPosSourceSmp(uint32_t source, uint32_t *frames);
ZENDOR_API uint32_t zendor_GetPlayPosPresetPercent(uint32_t preset, float *percent);
ZENDOR_API uint32_t zendor_GetPlayPosSourcePercent(uint32_t source, float *percent);

/* ---- effects ---------------------------------------------------------- */
ZENDOR_API uint32_t zendor_SetEnvironment(uint32_t environment);
ZENDOR_API uint32_t zendor_SetOutputEQBand(uint32_t band, float centre, float bandwidth, float gain);

/* ---- rendering -------------------------------------------------------- */
ZENDOR_API int32_t zendor_MixOutputSample(void *destination, uint32_t frames);
ZENDOR_API int32_t zendor_MixOutputTime(void *destination, float seconds);
ZENDOR_API uint32_t zendor_StartSave(const char *path);
ZENDOR_API uint32_t zendor_StopSave(void);
/* Renders 16-bit stereo frames from the open device when it is OpenAL Soft's
   loopback device (ZENDOR_INIT_LOOPBACK), serving its output streams between
   pieces; returns the frames rendered, 0 for any other device. */
ZENDOR_API int32_t zendor_RenderDevice(void *destination, uint32_t frames);

#ifdef __cplusplus
}
#endif

#endif
