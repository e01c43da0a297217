// The desktop icon: the round emblem of the title screens on a transparent ground, so it
// sits on any panel or menu.
#include "tools/assetgen/assets.h"
#include "tools/assetgen/draw.h"

namespace kel::assetgen {

std::vector<std::uint8_t> Ikon(int meret) {
  Vaszon v(meret, meret, true);
  cairo_t* cr = v.cr();
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const double k = meret / 2.0;
  // The ring's outline reaches 2.5 % beyond the radius: the emblem keeps a pixel of margin.
  Cimer(cr, k, k, meret * 0.46);
  return v.Png();
}

}  // namespace kel::assetgen
