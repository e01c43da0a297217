// Desktop helper programs (xdg-open, xdg-email) started from the window.
#pragma once
#include <string>
#include <vector>

namespace kel::ui {

// Starts the program argv[0] (looked up on PATH) with the argument list as it is, without a
// shell and without waiting for it. Returns an empty string when it started, else why not.
// Helpers started earlier that have finished are reaped on each call.
std::string KulsoIndit(const std::vector<std::string>& argv);

}  // namespace kel::ui
