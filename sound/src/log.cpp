// The one log writer: every line is appended and the file closed again, so
// the log survives a crash of the host. The file is zendor.log in the current
// directory, or the file ZENDOR_LOG names (a tool that wants the reasons of a
// failed load without leaving a log in the user's directory).
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "internal.h"

namespace zendor {

namespace {
std::mutex logMutex;  // the output thread logs too
const char *logName() {
  const char *name = std::getenv("ZENDOR_LOG");
  return name && *name ? name : "zendor.log";
}
}  // namespace

void logTruncate() {
  if (!zendor_DebugInfo) return;
  std::lock_guard lock(logMutex);
  if (FILE *f = std::fopen(logName(), "wb")) std::fclose(f);
}

void logLine(const char *fmt, ...) {
  if (!zendor_DebugInfo) return;
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  std::lock_guard lock(logMutex);
  FILE *f = std::fopen(logName(), "ab");
  if (!f) return;
  std::fputs(buf, f);
  std::fputs("\r\n", f);
  std::fclose(f);
}

const char *resultText(uint32_t code) {
  switch (code) {
    case 0:
      return "The method succeeded";
    case 0x0878000A:
      return "The buffer was created, but another 3-D algorithm was substituted";
    case 0x80004001:
      return "The function called is not supported at this time";
    case 0x80004002:
      return "The requested COM interface is not available";
    case 0x80004005:
      return "An undetermined error occurred inside the DirectSound subsystem";
    case 0x80040110:
      return "The object does not support aggregation";
    case 0x80070005:
      return "The request failed because access was denied";
    case 0x8007000E:
      return "The DirectSound subsystem could not allocate sufficient memory to complete the caller's request";
    case 0x80070057:
      return "An invalid parameter was passed to the returning function";
    case 0x8878000A:
      return "The request failed because resources, such as a priority level, were already in use by another "
             "caller";
    case 0x8878001E:
      return "The buffer control requested by the caller is not available";
    case 0x88780032:
      return "This function is not valid for the current state of this object";
    case 0x88780046:
      return "The caller does not have the priority level required for the function to succeed";
    case 0x88780064:
      return "The specified wave format is not supported";
    case 0x88780078:
      return "No sound driver is available for use, or the given GUID is not a valid DirectSound device ID";
    case 0x88780082:
      return "The object is already initialized";
    case 0x88780096:
      return "The buffer memory has been lost and must be restored";
    case 0x887800A0:
      return "Another application has a higher priority level, preventing this call from succeeding";
    case 0x887800AA:
      return "The IDirectSound8::Initialize method has not been called or has not been called successfully "
             "before other methods were called";
    case 0x88781161:
      return "The requested object was not found";
    default:
      return "Unknown error";
  }
}

void logResult(uint32_t code) { logLine("*** %x %s", code, resultText(code)); }

}  // namespace zendor
