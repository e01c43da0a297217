// The null device: no output; the host pulls the mixer with
// zendor_MixOutputSample / zendor_MixOutputTime.
#include "device.h"

namespace zendor {

int nullOpen() { return 0; }
void nullClose() {}

}  // namespace zendor
