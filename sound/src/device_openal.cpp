// The "dx" device kind on OpenAL Soft.
#include "device.h"

namespace zendor {
int openalLevel() { return 0; }
OutputKind &openalKind() { return nullKind(); }
}  // namespace zendor
