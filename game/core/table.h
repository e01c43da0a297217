// Bounds-checked tables with the index ranges the rules use ([1..250], [-1..99], ...).
#pragma once
#include <array>
#include <cstddef>

namespace kel {

// An index outside a table is a programming error: stop with a clear message.
[[noreturn]] void TablaHiba(long index, long first, long last);

template <typename T, int First, int Last>
class Tabla {
  static_assert(Last >= First);

 public:
  static constexpr int elso = First;
  static constexpr int utolso = Last;
  static constexpr int meret = Last - First + 1;

  T& operator[](int i) {
    if (i < First || i > Last) TablaHiba(i, First, Last);
    return a_[static_cast<std::size_t>(i - First)];
  }
  const T& operator[](int i) const {
    if (i < First || i > Last) TablaHiba(i, First, Last);
    return a_[static_cast<std::size_t>(i - First)];
  }
  static constexpr bool Benne(long i) { return i >= First && i <= Last; }
  void fill(const T& v) { a_.fill(v); }
  auto begin() { return a_.begin(); }
  auto end() { return a_.end(); }
  auto begin() const { return a_.begin(); }
  auto end() const { return a_.end(); }
  bool operator==(const Tabla&) const = default;

 private:
  std::array<T, static_cast<std::size_t>(meret)> a_{};
};

}  // namespace kel
