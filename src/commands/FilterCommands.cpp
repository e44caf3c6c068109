/*
 * Lists every filter command id with its update rule and sets up the router in two passes. First,
 * each id gets an empty handler and the update handler that its rule picks. Then the group
 * registrars run in order and replace the handlers of their own ids. AllFilterCommandIds expands
 * the two range tables into single ids once, deciding each rule from kNoUpdate, kCompositeCommands
 * and the composite-mode id. The document's three update methods enable commands from m_pImage and
 * m_compositeMode.
 */
#include "commands/FilterCommands.h"

#include <algorithm>
#include <set>

#include "document/LumarcDoc.h"
#include "platform/ui/CommandRouter.h"

namespace commands {
namespace {

// Ranges of the two groups of filter commands, as the document routes them.
constexpr int kGroupOne[][2] = {{1, 1},         {32771, 32771}, {32774, 32774}, {32780, 32780}, {32782, 32782},
                                {32797, 32803}, {32805, 32811}, {32813, 32815}, {32818, 32820}, {32822, 32824},
                                {32830, 32840}, {32842, 32844}, {32853, 32853}, {32855, 32864}, {32866, 32877},
                                {32879, 32879}};
// Group two holds, among others, the composite ids and the halftone prints. Its ranges interleave
// with group one's, as 32781 sits between 32780 and 32782.
constexpr int kGroupTwo[][2] = {{32781, 32781}, {32886, 32887}, {32898, 32898}, {32901, 32901}, {32909, 32914},
                                {32917, 32938}, {32940, 32948}, {32957, 32969}, {32972, 32972}, {32981, 32994},
                                {32996, 32998}, {33000, 33022}, {33025, 33069}, {33071, 33071}, {33073, 33077}};

// Commands that keep the background, the layer commands and a few others
// have no update handler.
const std::set<int> kNoUpdate = {1,     32771, 32774, 32780, 32782, 32797, 32798, 32799, 32800, 32801,
                                 32802, 32806, 32808, 32810, 32811, 32813, 32814, 32815, 32824, 32838,
                                 32839, 32840, 32843, 32857, 32876, 32877};
// These are the mask commands of composite mode; 32886, the mode itself, gets its own rule below.
const std::set<int> kCompositeCommands = {32781, 32887, 32898, 32901};

}  // namespace

const std::vector<FilterCommandId>& AllFilterCommandIds() {
  static const std::vector<FilterCommandId> all = [] {
    std::vector<FilterCommandId> out;
    // Each inclusive pair expands to single ids: {32797, 32803} gives seven.
    auto add = [&](const int (*ranges)[2], size_t n) {
      for (size_t i = 0; i < n; ++i)
        for (int id = ranges[i][0]; id <= ranges[i][1]; ++id) {
          // Later tests override earlier ones, so kCompositeCommands wins over kNoUpdate, and id
          // 32886 wins over both.
          UpdateRule rule = UpdateRule::kFilter;
          if (kNoUpdate.count(id)) rule = UpdateRule::kNone;
          if (kCompositeCommands.count(id)) rule = UpdateRule::kComposite;
          if (id == 32886) rule = UpdateRule::kCompositeMode;
          out.push_back({id, rule});
        }
    };
    add(kGroupOne, std::size(kGroupOne));
    add(kGroupTwo, std::size(kGroupTwo));
    // The ids are sorted because the two tables are appended one after the other, and the header
    // promises increasing order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return out;
  }();
  return all;
}

}  // namespace commands

// Filters are disabled when there is no image and for as long as composite mode is on.
void CLumarcDoc::OnUpdateFilterCommand(platform::CCmdUI& ui) { ui.Enable(m_pImage != nullptr && m_compositeMode == 0); }

void CLumarcDoc::OnUpdateCompositeMode(platform::CCmdUI& ui) { ui.Enable(m_pImage != nullptr && m_compositeMode == 0); }

// The image is not tested here, because the composite handlers check m_pImage themselves.
void CLumarcDoc::OnUpdateCompositeCommand(platform::CCmdUI& ui) { ui.Enable(m_compositeMode != 0); }

void RegisterFilterCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  using commands::UpdateRule;
  for (const auto& [id, rule] : commands::AllFilterCommandIds()) {
    // Every id is answered; the groups below replace these with their handlers.
    router.On(id, [] {});
    switch (rule) {
      case UpdateRule::kFilter:
        router.OnUpdate(id, [&doc](platform::CCmdUI& ui) { doc.OnUpdateFilterCommand(ui); });
        break;
      case UpdateRule::kComposite:
        router.OnUpdate(id, [&doc](platform::CCmdUI& ui) { doc.OnUpdateCompositeCommand(ui); });
        break;
      case UpdateRule::kCompositeMode:
        router.OnUpdate(id, [&doc](platform::CCmdUI& ui) { doc.OnUpdateCompositeMode(ui); });
        break;
      // With no update handler, the command stays enabled with or without an image.
      case UpdateRule::kNone:
        break;
    }
  }
  // The registrars run after the loop so that their handlers replace the empty ones; the update
  // handlers set above stay.
  commands::RegisterBlurSharpenCommands(doc, router);
  commands::RegisterColorCorrectionCommands(doc, router);
  commands::RegisterNoiseShakeCommands(doc, router);
  commands::RegisterBackgroundKeepingCommands(doc, router);
  commands::RegisterRotationEdgeColorCommands(doc, router);
  commands::RegisterMosaicCommands(doc, router);
  commands::RegisterPolygonPatternCommands(doc, router);
  commands::RegisterContourCommands(doc, router);
  commands::RegisterPaintingGlassCommands(doc, router);
  commands::RegisterHalftoneCommands(doc, router);
  commands::RegisterTwoColorCommands(doc, router);
  commands::RegisterHueCommands(doc, router);
  commands::RegisterLightMetalCommands(doc, router);
  commands::RegisterSprayCommands(doc, router);
  commands::RegisterSketchCommands(doc, router);
  commands::RegisterLayerCommands(doc, router);
  commands::RegisterCompositeCommands(doc, router);
  commands::RegisterPileCommands(doc, router);
  commands::RegisterReducedImageCommands(doc, router);
  commands::RegisterBlindButtonPolygonCommands(doc, router);
  commands::RegisterWashiResizeRollCommands(doc, router);
}
