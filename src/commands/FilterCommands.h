#pragma once
// The filter commands of the document: which ids exist, which update rule
// each follows, and the registrars of the command groups.
#include <vector>

class CLumarcDoc;
namespace platform {
class CommandRouter;
}

namespace commands {

enum class UpdateRule {
  kFilter,     // enabled with a current image and composite mode off
  kComposite,  // enabled in composite mode
  kCompositeMode,  // composite mode itself: enabled with an image, mode off
  kNone,       // no update handler: always enabled
};

struct FilterCommandId {
  int id;
  UpdateRule rule;
};

// Every filter command id the document answers, in increasing order.
const std::vector<FilterCommandId>& AllFilterCommandIds();

// Registrars of the command groups, one per file, called in this order at
// the end of RegisterFilterCommands: each replaces the handlers of its ids.
void RegisterBlurSharpenCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterColorCorrectionCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterNoiseShakeCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterBackgroundKeepingCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterRotationEdgeColorCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterMosaicCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterPolygonPatternCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterContourCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterPaintingGlassCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterHalftoneCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterTwoColorCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterHueCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterLightMetalCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterSprayCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterSketchCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterLayerCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterCompositeCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterPileCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterReducedImageCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterBlindButtonPolygonCommands(CLumarcDoc& doc, platform::CommandRouter& router);
void RegisterWashiResizeRollCommands(CLumarcDoc& doc, platform::CommandRouter& router);

}  // namespace commands
