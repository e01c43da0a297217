// Drawing the campaign map picture with Cairo.
#pragma once
#include <string>

namespace kel {
struct KampanyAllapot;

// Writes the whole map of k as a PNG at the given scale (1 = 3990 x 2628 px).
// Returns an empty string on success, otherwise the error text.
std::string RenderTerkepPng(const KampanyAllapot& k, const std::string& png, double scale);
}  // namespace kel
