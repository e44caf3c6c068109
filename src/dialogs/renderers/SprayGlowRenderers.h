#pragma once
// Previews of the spray dialog's pearl, haze, dull and soft-glow modes (22 to
// 25): the region is scattered (the scatter step of the uniform spray),
// blurred six times with the 11 x 11 cone kernel, and the blurred picture F
// is combined with the unprocessed one I. The blur covers only the pixels
// whose window lies inside the region, and none when the region is lower
// than 11 rows, so a border of 5 pixels keeps F = I.
#include "dialogs/renderers/PreviewBuffer.h"

namespace previews {

// Each channel 255 - |I - F|.
PreviewBuffer PreviewPearl(const PreviewBuffer& in, int a);
// F, or I where F is darker (luma 0.11 B + 0.59 G + 0.30 R).
PreviewBuffer PreviewHaze(const PreviewBuffer& in, int a);
// F, or I where F is brighter.
PreviewBuffer PreviewDull(const PreviewBuffer& in, int a);
// Each channel |I - F|.
PreviewBuffer PreviewSoftGlow(const PreviewBuffer& in, int a);

}  // namespace previews
