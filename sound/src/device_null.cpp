// The null device: no output; the host pulls the mixer with
// zendor_MixOutputSample / zendor_MixOutputTime.
#include "device.h"

namespace zendor {

namespace {
// A kind that opens at once and never plays. It has no thread and cannot create streams
// (NotImplemented), stream calls on it report BadSlot, segmentsDone is 0 and it logs nothing.
class NullKind final : public OutputKind {
 public:
  const char *tag() const override { return "null"; }
  // No line is logged when this device closes.
  const char *doneLine() const override { return nullptr; }
  int enumerate(std::vector<DeviceEntry> &out, int room) override {
    if (room <= 0) return 0;
    // Exactly one entry; the empty target is never opened.
    out.push_back(DeviceEntry{"null", ""});
    return 1;
  }
  DevError open(const DeviceEntry &, int) override { return DevError::Ok; }
  void close() override {}
  bool threadRunning() const override { return false; }
  void setPriority(int) override {}
  DevError createStream(const DeviceEntry &, const StreamSpec &, int *) override { return DevError::NotImplemented; }
  DevError playStream(int) override { return DevError::BadSlot; }
  DevError closeStream(int) override { return DevError::BadSlot; }
  uint64_t segmentsDone(int) override { return 0; }
  void logOpenFailure(DevError) override {}
  void logStreamFailure(DevError) override {}
  void logStreamStarted() override {}
  void logStreamClosing(int) override {}
};
}  // namespace

OutputKind &nullKind() {
  static NullKind k;
  return k;
}

}  // namespace zendor
