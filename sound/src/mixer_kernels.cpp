// Reference kernels of the software mixer: every other kernel family must
// give exactly their results.
#include "mixer_state.h"

namespace zendor::mixer {

namespace {
template <int I>
constexpr FlatFn flatAt() {
  return &kernelFlat<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0>;
}
template <int I>
constexpr RampFn rampAt() {
  return &kernelRamp<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0>;
}
template <int... I>
constexpr auto makeFlat(std::integer_sequence<int, I...>) {
  return std::array<FlatFn, sizeof...(I)>{flatAt<I>()...};
}
template <int... I>
constexpr auto makeRamp(std::integer_sequence<int, I...>) {
  return std::array<RampFn, sizeof...(I)>{rampAt<I>()...};
}
}  // namespace

const std::array<FlatFn, 32> kFlat = makeFlat(std::make_integer_sequence<int, 32>{});
const std::array<RampFn, 16> kRamp = makeRamp(std::make_integer_sequence<int, 16>{});

}  // namespace zendor::mixer
