#pragma once
// Templates of the effect dialogs of the filter commands, one source file per
// group of dialogs (FilterTemplates_<Group>.cpp). Declare each group's
// templates under its own section line.
#include "platform/ui/DialogTemplate.h"

namespace resources {

// ---- Blur and sharpen (FilterTemplates_BlurSharpen.cpp)
extern const platform::DialogTemplate kBlurTemplate;          // 137, CBlurDlg
extern const platform::DialogTemplate kUnsharpMaskTemplate;   // 138, CUnsharpMaskDlg
extern const platform::DialogTemplate kCustomFilterTemplate;  // 139, CCustomFilterDlg
// Id of the custom filter's coefficient edit n (0..120, row by row).
int CustomFilterCoefficientId(int n);

// ---- Colour correction, noise, shake and brightness dialogs (FilterTemplates_ColorNoise.cpp)

// ---- Mosaic, polygon mosaic and pattern dialogs (FilterTemplates_Mosaic.cpp)

// ---- Contour, painting, glass, light-diffusion and pyramid dialogs (FilterTemplates_PaintingGlass.cpp)

// ---- Two-colour, hue, light-source, metal and liquid dialogs (FilterTemplates_ColorLight.cpp)

// ---- Spray, moving spray and sketch dialogs (FilterTemplates_Spray.cpp)

// ---- Composite chooser, mask, pile and reduced-image dialogs (FilterTemplates_LayerComposite.cpp)

// ---- Blinds, button, random-polygon, washi, resize, smooth-reduction and roll dialogs (FilterTemplates_Shape.cpp)
extern const platform::DialogTemplate kBlindTemplate;          // 179, CBlindDlg
extern const platform::DialogTemplate kButtonBevelTemplate;    // 180, CButtonBevelDlg
extern const platform::DialogTemplate kWashiTemplate;          // 181, CWashiDlg
extern const platform::DialogTemplate kRandomPolygonTemplate;  // 182, CRandomPolygonDlg
extern const platform::DialogTemplate kResizeTemplate;         // 193, CResizeDlg
extern const platform::DialogTemplate kSmoothReduceTemplate;   // 196, CSmoothReduceDlg
extern const platform::DialogTemplate kRollTemplate;           // 198, CRollDlg

// ---- Sketch, ink and contour dialogs (FilterTemplates_Sketch.cpp)
extern const platform::DialogTemplate kContourTemplate;  // 162, CContourDlg
extern const platform::DialogTemplate kSketchTemplate;   // 178, CSketchDlg

}  // namespace resources
