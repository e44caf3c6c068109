#pragma once
// Dialog templates as tables: the controls of a dialog with their ids, kinds,
// texts and places in dialog units. The dialog base builds Qt widgets from
// them; one dialog unit is 1.5 pixels on both axes.
#include <string>
#include <vector>

namespace platform {

enum class Ctl {
  Static,      // text label
  Frame,       // static pane the dialog draws into (previews, swatches)
  GroupBox,
  Edit,
  Button,
  DefButton,   // default push button
  CheckBox,
  Radio,
  Slider,
  Progress,
  ListBox,
  ComboBox,    // drop-down list
  Spin,        // up-down buddy of the preceding edit
};

enum CtlStyle : unsigned {
  kNone = 0,
  kGroup = 1u << 0,       // starts a group (radio groups end at the next one)
  kReadOnly = 1u << 1,
  kRight = 1u << 2,       // right-aligned text
  kCenter = 1u << 3,
  kTicksBoth = 1u << 4,   // slider ticks on both sides
  kVertical = 1u << 5,    // vertical slider
  kNumber = 1u << 6,      // edit accepts digits only
  kMultiline = 1u << 7,
  kSunken = 1u << 8,      // sunken border (panes, swatches)
  kHidden = 1u << 9,
  kDisabled = 1u << 10,
  kSmooth = 1u << 11,     // smooth progress bar
  kNoTicks = 1u << 12,
  kSort = 1u << 13,       // list/combo sorted
};

constexpr int IDC_STATIC = -1;

struct ControlTemplate {
  Ctl kind;
  int id;
  std::string text;
  int x, y, cx, cy;  // dialog units
  unsigned style = kNone;
};

// Every template object registers itself while it exists, so that the
// program's templates can be listed (AllTemplates) without a hand-kept list.
struct DialogTemplate {
  DialogTemplate(int id, std::string caption, int cx, int cy, std::vector<ControlTemplate> controls,
                 int fontPoints = 9);
  DialogTemplate(const DialogTemplate& other);
  DialogTemplate(DialogTemplate&& other) noexcept;
  DialogTemplate& operator=(const DialogTemplate& other) = default;
  DialogTemplate& operator=(DialogTemplate&& other) noexcept = default;
  ~DialogTemplate();

  int id;
  std::string caption;
  int cx, cy;  // client size in dialog units
  std::vector<ControlTemplate> controls;
  int fontPoints = 9;
};

// The templates that exist now, in ascending order of their ids.
std::vector<const DialogTemplate*> AllTemplates();

// Pixels of a length in dialog units.
constexpr int DluToPixels(int dlu) { return dlu * 3 / 2; }

}  // namespace platform
