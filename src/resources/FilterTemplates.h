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
extern const platform::DialogTemplate kCompositeSelectTemplate;  // 164, CCompositeSelectDlg
extern const platform::DialogTemplate kOpenMaskTemplate;         // 172, COpenMaskDlg
extern const platform::DialogTemplate kPileTemplate;             // 195, CPileDlg
extern const platform::DialogTemplate kReducedImageTemplate;     // 199, CReducedImageDlg

// ---- Blinds, button, random-polygon, washi, resize, smooth-reduction and roll dialogs (FilterTemplates_Shape.cpp)

}  // namespace resources
