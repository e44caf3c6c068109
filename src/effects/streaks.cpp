// Streaks: strips of `band` lines smeared into runs of random length, each run
// in the colour of one pixel of the strip's first line. The loop is shared
// with the spray dialog's previews (StreakKernel.h).
#include "effects/StreakKernel.h"

void CRkImage::StreaksHorizontal(int maxRun, int band) {
  effects::Streaks(effects::LayerPlanes(*this), effects::LayerRows{}, false, maxRun, band);
}

void CRkImage::StreaksVertical(int maxRun, int band) {
  effects::Streaks(effects::LayerPlanes(*this), effects::LayerRows{}, true, maxRun, band);
}
