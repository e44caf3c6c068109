// Composite mode: leaving it restores the picture from before the mode.
#include "document/LumarcDoc.h"
#include "frame/LumarcView.h"

void CLumarcDoc::LeaveCompositeMode() {
  // The capture-area window can outlive the current image (the tile list
  // cleared meanwhile): nothing to restore then.
  if (!m_pImage) return;
  // 1. The overlay holds the picture from before the mode; without one the
  //    record stays as it is.
  m_pImage->CopyOverToRecord();
  // 2. The composite layers go.
  m_pImage->FreeBackground();
  m_pImage->FreeOver();
  m_pImage->FreeMask();
  // 3. Show the record again.
  if (g_pView) {
    g_pView->m_displayMode = 4;
    g_pView->InvalidateRect(g_pView->GetImageRect());
  }
}
