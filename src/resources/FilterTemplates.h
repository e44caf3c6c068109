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
extern const platform::DialogTemplate kColorAdjustTemplate;   // 136, CColorAdjustDlg
extern const platform::DialogTemplate kShakeTemplate;         // 140, CShakeDlg
extern const platform::DialogTemplate kHistogramTemplate;     // 141, CHistogramDlg
extern const platform::DialogTemplate kToneTemplate;          // 143, CToneDlg
extern const platform::DialogTemplate kAddNoiseTemplate;      // 144, CAddNoiseDlg
extern const platform::DialogTemplate kOffsetShakeTemplate;   // 146, COffsetShakeDlg
extern const platform::DialogTemplate kBrightMaxMinTemplate;  // 147, CBrightMaxMinDlg

// ---- Mosaic, polygon mosaic and pattern dialogs (FilterTemplates_Mosaic.cpp)
extern const platform::DialogTemplate kBeadsTemplate;          // 148, CBeadsDlg
extern const platform::DialogTemplate kCircleMosaicTemplate;   // 149, CCircleMosaicDlg
extern const platform::DialogTemplate kChocolateTemplate;      // 150, CChocolateDlg
extern const platform::DialogTemplate kCylinderTemplate;       // 151, CCylinderDlg
extern const platform::DialogTemplate kCrystalTemplate;        // 152, CCrystalDlg
extern const platform::DialogTemplate kTwillTemplate;          // 154, CTwillDlg
extern const platform::DialogTemplate kPatternTemplate;        // 185, CPatternDlg
extern const platform::DialogTemplate kPolygonMosaicTemplate;  // 186, CPolygonMosaicDlg

// ---- Contour, painting, glass, light-diffusion and pyramid dialogs (FilterTemplates_PaintingGlass.cpp)
extern const platform::DialogTemplate kPaintingTemplate;       // 155, CPaintingDlg
extern const platform::DialogTemplate kGlassTemplate;          // 156, CGlassDlg
extern const platform::DialogTemplate kDiffuseLineTemplate;    // 157, CDiffuseLineDlg
extern const platform::DialogTemplate kDiffuseCrossTemplate;   // 158, CDiffuseCrossDlg
extern const platform::DialogTemplate kDiffuseSnowTemplate;    // 159, CDiffuseSnowDlg
extern const platform::DialogTemplate kDiffuseCloudTemplate;   // 160, CDiffuseCloudDlg
extern const platform::DialogTemplate kPyramidTemplate;        // 161, CPyramidDlg

// ---- Two-colour, hue, light-source, metal and liquid dialogs (FilterTemplates_ColorLight.cpp)
extern const platform::DialogTemplate kLightSourceTemplate;     // 174, CLightSourceDlg
extern const platform::DialogTemplate kMetallizeTemplate;       // 176, CMetallizeDlg
extern const platform::DialogTemplate kLiquidTemplate;          // 177, CLiquidDlg
extern const platform::DialogTemplate kColorGradationTemplate;  // 187, CColorGradationDlg
extern const platform::DialogTemplate kSingleHueTemplate;       // 188, CSingleHueDlg
extern const platform::DialogTemplate kHueGradientTemplate;     // 190, CHueGradientDlg

// ---- Spray, moving spray and sketch dialogs (FilterTemplates_Spray.cpp)
extern const platform::DialogTemplate kSprayTemplate;      // 175, CSprayDlg
extern const platform::DialogTemplate kSprayMoveTemplate;  // 191, CSprayMoveDlg

// ---- Composite chooser, mask, pile and reduced-image dialogs (FilterTemplates_LayerComposite.cpp)
extern const platform::DialogTemplate kCompositeSelectTemplate;  // 164, CCompositeSelectDlg
extern const platform::DialogTemplate kOpenMaskTemplate;         // 172, COpenMaskDlg
extern const platform::DialogTemplate kPileTemplate;             // 195, CPileDlg
extern const platform::DialogTemplate kReducedImageTemplate;     // 199, CReducedImageDlg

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
