#pragma once
// The two links that the ink and sketch chains share: the outlines drawn with
// the directional edge kernel of the sketch dialog, and the smoothing of the
// ink modes. Neither is a history step of its own.
class CRkImage;
class CSketchDlg;

namespace commands {

// Background to record: 255 minus the response of the edge kernel that the
// dialog's direction, sensitivity and strength select, dark one-sided lines
// on white. When they select no kernel nothing is touched.
void ApplyEdgeKernelInverted(CRkImage& image, const CSketchDlg& dialog);

// The overlay blurred in place with the 11 x 11 cone kernel, once per unit of
// the dialog's vagueness when it is 1 to 5; otherwise nothing.
void SmoothForInk(CRkImage& image, const CSketchDlg& dialog);

}  // namespace commands
