// The scene and configuration script language.
#include "zendor_test.h"

using namespace zt;

namespace {

// Fixture for running script text. Each helper writes the text to a file in the test directory and
// loads it. It then returns only the log produced by that load, by cutting off the log length
// noted beforehand.
class ZendorScript : public Host {
 protected:
  // Runs `text` as a configuration script and returns the log lines it produced.
  std::string config(const std::string &text) {
    // The text is written as raw bytes, so CR/LF pairs, bare LFs, tabs and control bytes in the
    // test strings reach the parser unchanged.
    writeFile(path("c.ini"), std::vector<uint8_t>(text.begin(), text.end()));
    const std::string before = log();
    // The load is expected to return 0 even for scripts with errors, because every error case
    // below goes through this helper. Errors therefore show up only in the returned log text.
    EXPECT_EQ(0u, zendor_LoadConfig(path("c.ini").c_str()));
    // This relies on the log only growing during the load. If it were shorter than before, substr
    // would throw std::out_of_range.
    return log().substr(before.size());
  }
  // Same as config, but goes through the scene loader and writes to its own file.
  std::string scene(const std::string &text) {
    writeFile(path("s.ini"), std::vector<uint8_t>(text.begin(), text.end()));
    const std::string before = log();
    EXPECT_EQ(0u, zendor_LoadScene(path("s.ini").c_str()));
    return log().substr(before.size());
  }
};

// A complete effects statement that the tests edit by plain substring search. Only mode (%d) and
// mixfreq (%s) are parameters. Mixfreq is a string so that fractional or signed text such as
// "22050.5" or "+22050" can be passed. The exact spellings "interp(1)," and "seplr(100)," are
// erased by length elsewhere.
const char *kEffects =
    "effects(mode(%d),maxchans(32),mixfreq(%s),bufsize(250),bufsegments(4),swaplr(0),swapfs(0),seplr(100),"
    "sepfs(100),disablemaxvirt(0),interp(1),rampmode(3),ramplength(5),enablefx(0));";

std::string effects(int mode, const char *mixfreq) {
  char buf[512];
  // snprintf truncates instead of overrunning if a very long mixfreq string is passed.
  std::snprintf(buf, sizeof buf, kEffects, mode, mixfreq);
  return buf;
}

// One row: the script, the zendor_GlobalVolume expected after loading it, and a substring the log
// must contain.
struct VolumeCase {
  const char *text;
  int expectVolume;
  const char *report;
};

// Volume starts at 16 for every row, so an expected 16 means nothing was stored. Keywords are
// case-insensitive. "20.5" gives 20 and "21.5" gives 22, so halves round to even. A repeated
// parameter keeps the last value (3, then 9). "rem" skips to the next ';', "*" skips its line, and
// "end;" ends the script. A newline also ends a statement without a ';'. ";;" reports an empty
// command after storing 3.
TEST_F(ZendorScript, VolumeStatements) {
  const VolumeCase cases[] = {
      {"VOLUME( EFFECTS ( 32 ) ) ;", 32, "no error(s)"},
      {"volume(effects(300));", 44, "no error(s)"},
      {"volume(effects(-1));", 16, "*** invalid value"},
      {"volume(effects(+5));", 16, "*** syntax error\r\nVOLUME\r\n"},
      {"volume(effects(5.));", 16, "*** syntax error"},
      {"volume(effects(a));", 16, "*** syntax error"},
      {"volume(effects(20.5));", 20, "no error(s)"},
      {"volume(effects(21.5));", 22, "no error(s)"},
      {"volume(speed(3));", 16, "*** unrecognised parameter"},
      {"volume(effects(3)", 16, "*** unrecognised parameter"},
      {"volume effects(3);", 16, "*** unrecognised parameter"},
      {"volume();", 16, "*** unrecognised parameter"},
      {"volume(effects(3),effects(9));", 9, "no error(s)"},
      {"rem volume(effects(3));", 16, "no error(s)"},
      {"* volume(effects(3));\r\nvolume(effects(4))", 4, "no error(s)"},
      {"end; volume(effects(3));", 16, "no error(s)"},
      {"volume(effects(3));;", 3, "*** unrecognised command:\r\n\r\n"},
      {"loudness(effects(3));", 16, "*** unrecognised command:\r\nLOUDNESS\r\n"},
      {"volumes(effects(3));", 16, "*** unrecognised command:"},
      {"volume(effects(7))\r\nvolume(effects(8))\r\n", 8, "no error(s)"},
      {"sfx(num(1),mode(0),sample('a'));", 16, "*** unrecognised command:\r\nSFX"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // The global persists between rows and tests, so it is reset to a known value before each
    // load.
    zendor_GlobalVolume = 16;
    const std::string out = config(c.text);
    EXPECT_EQ(c.expectVolume, zendor_GlobalVolume);
    EXPECT_NE(std::string::npos, out.find(c.report)) << out;
  }
}

// 22050.5 rounds down to the even 22050, and 22051.5 rounds up to the even 22052. A leading '+' is
// a syntax error that names the statement.
TEST_F(ZendorScript, MixfreqRoundsHalfToEvenAndRefusesPlus) {
  config(effects(1, "22050.5"));
  EXPECT_EQ(22050, zendor_OutputMixFreq);
  config(effects(1, "22051.5"));
  EXPECT_EQ(22052, zendor_OutputMixFreq);
  // A known value that the refused statement must leave untouched.
  zendor_OutputMixFreq = 44100;
  EXPECT_NE(std::string::npos, config(effects(1, "+22050")).find("*** syntax error\r\nEFFECTS\r\n"));
  EXPECT_EQ(44100, zendor_OutputMixFreq);
}

TEST_F(ZendorScript, InvalidModeKeepsWhatWasConvertedBeforeIt) {
  // Both start at values the script does not use, so stored values can be told apart from
  // untouched ones.
  zendor_RampLength = 5;
  zendor_Interpolation = 1;
  const std::string text =
      "effects(mode(5),maxchans(12),mixfreq(11025),bufsize(100),bufsegments(2),swaplr(1),swapfs(0),seplr(50),"
      "sepfs(60),disablemaxvirt(0),interp(0),rampmode(1),ramplength(7),enablefx(0));";
  // Mode 5 is out of range. Per the assertions, maxchans, mixfreq and ramplength are stored before
  // the failure while interp is not. Conversion thus follows the loader's own parameter order, not
  // the order in the text.
  EXPECT_NE(std::string::npos, config(text).find("*** invalid value"));
  EXPECT_EQ(12, zendor_MaxChannels);
  EXPECT_EQ(11025, zendor_OutputMixFreq);
  EXPECT_EQ(7, zendor_RampLength);
  EXPECT_EQ(1, zendor_OutputMode);     // not stored
  EXPECT_EQ(1, zendor_Interpolation);  // converted after mode: untouched
}

// Each row swaps one parameter of the default statement for a new value and checks whether the
// load is clean. bufsegments takes 0 but not 9, maxchans takes 64 but not 65, and mode takes 4.
TEST_F(ZendorScript, RangesOfEffects) {
  struct Case {
    const char *param;
    const char *value;
    bool ok;
  } cases[] = {{"bufsegments(4)", "9", false},
               {"bufsegments(4)", "0", true},
               {"maxchans(32)", "65", false},
               {"maxchans(32)", "64", true},
               {"mode(%d)", "4", true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.param);
    std::string t = effects(1, "44100");
    const std::string p = c.param;
    // The parameter name, e.g. "bufsegments" from "bufsegments(4)".
    const std::string name = p.substr(0, p.find('('));
    // The mode row holds the format pattern, which reads "mode(1)" (7 characters) after formatting
    // with mode 1. It is looked up and replaced in that form instead.
    const size_t at = t.find(p == "mode(%d)" ? "mode(1)" : p);
    ASSERT_NE(std::string::npos, at);
    // E.g. "maxchans(32)" becomes "maxchans(65)".
    t.replace(at, p == "mode(%d)" ? 7 : p.size(), name + "(" + c.value + ")");
    const std::string out = config(t);
    EXPECT_EQ(c.ok, out.find("no error(s)") != std::string::npos) << out;
  }
}

TEST_F(ZendorScript, EffectsWithoutInterpSetsZeroAndMissingRequiredFails) {
  std::string t = effects(1, "44100");
  // 10 and 11 are the lengths of "interp(1)," and "seplr(100),". Erasing the comma too keeps the
  // list well formed.
  t.erase(t.find("interp(1),"), 10);
  // interp may be omitted, and then 0 is stored. seplr may not be omitted.
  EXPECT_NE(std::string::npos, config(t).find("no error(s)"));
  EXPECT_EQ(0, zendor_Interpolation);
  std::string u = effects(1, "44100");
  u.erase(u.find("seplr(100),"), 11);
  EXPECT_NE(std::string::npos, config(u).find("*** required parameter missing"));
}

TEST_F(ZendorScript, DeviceStatement) {
  // Parameters may come in a different order from the one the loader reads them in.
  EXPECT_NE(std::string::npos, config("device(priority(2),num(0));").find("no error(s)"));
  EXPECT_EQ(0, zendor_DeviceID);
  EXPECT_EQ(2, zendor_OutputPriority);
}

TEST_F(ZendorScript, SfxWithParenthesesInsideTheString) {
  // The ')' inside the quotes does not end the sample parameter.
  const std::string out = scene("sfx(num(4),mode(0),sample('a(b).wav'));");
  EXPECT_NE(std::string::npos, out.find("no error(s)")) << out;
  EXPECT_STREQ("a(b).wav", zendor_Sample[4].fileName);
  EXPECT_EQ(ZENDOR_SMP_DEFINED, zendor_Sample[4].flags);
}

TEST_F(ZendorScript, StringErrors) {
  // Rejected forms: text before the opening quote, text after the closing quote, a tab before the
  // quote, and no quotes at all.
  const char *bad[] = {"sfx(num(1),mode(0),sample(x'a.wav'));", "sfx(num(1),mode(0),sample('a.wav' x));",
                       "sfx(num(1),mode(0),sample(\t'a.wav'));", "sfx(num(1),mode(0),sample(a.wav));"};
  for (const char *t : bad) {
    SCOPED_TRACE(t);
    const std::string out = scene(t);
    EXPECT_NE(std::string::npos, out.find("*** error in string")) << out;
    // The flags are still DEFINED, as the existing comment states: mode is stored before the
    // string fails.
    EXPECT_EQ(ZENDOR_SMP_DEFINED, zendor_Sample[1].flags);  // mode was already stored
  }
  // A control byte inside the quotes is refused as well.
  EXPECT_NE(std::string::npos, scene("sfx(num(1),mode(0),sample('a\x01.wav'));").find("*** error in string"));
}

TEST_F(ZendorScript, StreamedSampleNeedsItsBufferSize) {
  // mode(8) marks the sample as streamed. A streamed sample then needs its stream buffer
  // parameters, and the first statement gives neither.
  std::string out = scene("sfx(num(2),mode(8),sample('m.ogg'));");
  EXPECT_NE(std::string::npos, out.find("*** required parameter missing"));
  out = scene("sfx(num(2),mode(8),sample('m.ogg'),streambufsize(300),streambufsegm(6));");
  EXPECT_NE(std::string::npos, out.find("no error(s)"));
  EXPECT_EQ(300u, zendor_Sample[2].streamMs);
  EXPECT_EQ(6u, zendor_Sample[2].streamParts);
  EXPECT_EQ(ZENDOR_SMP_DEFINED | ZENDOR_SMP_STREAMED, zendor_Sample[2].flags);
}

TEST_F(ZendorScript, SfxpresetDefaultsAndPartialConversion) {
  std::string out = scene("sfxpreset(num(9),sfx(1),basefreq(22050),maxvol(4000),maxdist(3.5),mode(1),parm1(50));");
  EXPECT_NE(std::string::npos, out.find("no error(s)"));
  const PresetRec &p = zendor_Preset[9];
  EXPECT_EQ(ZENDOR_PRE_DEFINED, p.flags);
  EXPECT_EQ(1, p.sample);
  EXPECT_EQ(22050, p.baseFreq);
  EXPECT_EQ(4000, p.maxVol);
  // The preset gives no Doppler parameter. The stored default is compared exactly, as the float
  // 1.0001 widened to double.
  EXPECT_EQ(1.0001000165939331, static_cast<double>(p.dopplerFactor));
  EXPECT_FLOAT_EQ(3.5f, p.maxDist);
  // maxDist2 is maxDist squared: 3.5 * 3.5 = 12.25. minDist defaults to 1 when not given.
  EXPECT_FLOAT_EQ(12.25f, p.maxDist2);
  EXPECT_FLOAT_EQ(1.0f, p.minDist);
  EXPECT_EQ(1, p.mode);
  EXPECT_EQ(50, p.parm1);
  EXPECT_EQ(0, p.parm2);
  // missing mode: converted values stay, the preset is not marked defined
  zendor_Preset[10].flags = 0;
  out = scene("sfxpreset(num(10),sfx(2),basefreq(11025),maxvol(1),maxdist(2));");
  EXPECT_NE(std::string::npos, out.find("*** required parameter missing"));
  EXPECT_EQ(11025, zendor_Preset[10].baseFreq);
  EXPECT_EQ(0u, zendor_Preset[10].flags);
}

TEST_F(ZendorScript, IndicesOutsideTheTablesAreRefused) {
  // Sample numbers 128 and -1 are refused, and preset number 256 below is refused as well.
  EXPECT_NE(std::string::npos, scene("sfx(num(128),mode(0),sample('a'));").find("*** invalid value"));
  EXPECT_NE(std::string::npos, scene("sfx(num(-1),mode(0),sample('a'));").find("*** invalid value"));
  EXPECT_NE(std::string::npos,
            scene("sfxpreset(num(256),sfx(1),basefreq(1),maxvol(1),maxdist(1),mode(0));").find("*** invalid value"));
}

TEST_F(ZendorScript, LfOnlyRemCommentsUpToTheNextSemicolon) {
  zendor_GlobalVolume = 16;
  // With bare LF line ends, "rem" still runs to the next ';'. The first volume statement therefore
  // belongs to the comment and only 5 is stored.
  config("rem hello\nvolume(effects(3));\nvolume(effects(5));\n");
  EXPECT_EQ(5, zendor_GlobalVolume);
}

}  // namespace
