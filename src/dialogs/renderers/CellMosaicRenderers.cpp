#include "dialogs/renderers/CellMosaicRenderers.h"

#include "effects/CellMosaicKernels.h"

namespace previews {
namespace {

namespace cells = effects::cells;

// The region read, a copy of it written: rows from the top.
effects::PixelPlanes Planes(const PreviewBuffer& in, PreviewBuffer& out) {
  return effects::PixelPlanes{in.pixels.data(), out.pixels.data(), in.width, in.height, in.Stride()};
}

}  // namespace

PreviewBuffer PreviewBeads(const PreviewBuffer& in, int r, double light, double shade, int squareness,
                           bool doubleLayer) {
  PreviewBuffer out = in;
  if (in.empty() || r < 1) return out;
  const effects::PixelPlanes p = Planes(in, out);
  // The effects' layers, with the rows counted from the top.
  if (doubleLayer) cells::BeadsFlatLayer(p, r, light, shade, effects::NoRowService());
  cells::StaggeredBeads(p, r, light, shade, squareness, r, effects::NoRowService());
  return out;
}

PreviewBuffer PreviewCircles(const PreviewBuffer& in, int r, int squareness) {
  PreviewBuffer out = in;
  if (in.empty() || r < 1) return out;
  const effects::PixelPlanes p = Planes(in, out);
  const long long meanRadius = static_cast<long long>(r) + squareness;
  // Squares on the rows 0, 2r, ...: from -r on even rows of squares, from 0
  // on odd ones.
  for (int cy = 0; cy < in.height + 2 * r; cy += 2 * r) {
    const int k = cy / (2 * r);
    for (int cx = k % 2 == 0 ? -r : 0; cx < in.width + 2 * r; cx += 2 * r)
      cells::CircleSquare(p, cx, cy, r, meanRadius);
  }
  // Discs on the rows r, 3r, ... between them: from 0, then r.
  for (int cy = r; cy < in.height + 2 * r; cy += 2 * r) {
    const int k = cy / (2 * r);
    for (int cx = k % 2 == 0 ? 0 : r; cx < in.width + 2 * r; cx += 2 * r) cells::CircleDisc(p, cx, cy, r, meanRadius);
  }
  return out;
}

PreviewBuffer PreviewCrystal(const PreviewBuffer& in, CrystalLayout layout, int r, double light, double shade) {
  PreviewBuffer out = in;
  if (in.empty() || r < 1) return out;
  const effects::PixelPlanes p = Planes(in, out);
  const cells::Shaded shaded{light, shade};
  switch (layout) {
    case CrystalLayout::kUpward:
      // The rows of the second pass from the top down: the effect whose rows
      // rise, with the region's rows counted from the top.
      cells::CrystalsRowsRising(p, r, light, shade, effects::NoRowService());
      break;
    case CrystalLayout::kDownward:
      cells::CrystalsRowsFalling(p, r, light, shade, effects::NoRowService());
      break;
    case CrystalLayout::kType1:
      for (int yc = 0; yc < in.height + 2 * r; yc += r)
        for (int xc = (yc / r) % 2 == 1 ? r : 0; xc < in.width + 2 * r; xc += 2 * r)
          cells::Crystal(p, xc, yc, r, shaded);
      break;
    case CrystalLayout::kType4:
      // Squares, shaded by |dx| + |dy| all the same.
      for (int yc = 0; yc < in.height + 2 * r; yc += 2 * r) {
        for (int xc = r / 2; xc < in.width + 2 * r; xc += 2 * r) {
          cells::PaintCell(
              p, xc, yc, r, [](int, int) { return true; }, [](int, int) { return true; },
              [&](BYTE* o, const cells::Mean& m, int dx, int dy) { shaded(o, m, std::abs(dx) + std::abs(dy)); });
        }
      }
      break;
  }
  return out;
}

PreviewBuffer PreviewWeave(const PreviewBuffer& in, int mode, int r, double light, double shade, int button) {
  PreviewBuffer out = in;
  if (in.empty() || r < 1 || button < 0 || button > 11 || (mode != 0 && mode != 1)) return out;
  // The effects' profile types of the buttons with dy growing downward, as
  // the region's rows do: "上から" darkens toward the bottom, which is type 9
  // here (type 10 on the bottom-up layers).
  static const int kTypeOnScreenRows[12] = {5, 4, 9, 10, 2, 3, 7, 8, 1, 6, 11, 12};
  const int type = kTypeOnScreenRows[button];
  const effects::PixelPlanes p = Planes(in, out);
  if (mode == 0) {
    cells::WeaveCross(p, r, light, shade, type, effects::NoRowService());
  } else {
    cells::WeaveDiagonal(p, r, light, shade, type, effects::NoRowService());
  }
  return out;
}

}  // namespace previews
