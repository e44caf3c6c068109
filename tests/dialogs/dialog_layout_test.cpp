// Every dialog template of the program, in every mode, opened through its
// real dialog class (or the command that opens it) over a current picture,
// with the longest texts it shows at run time: every visible text shows
// whole in its control, no two visible controls lie over each other, and
// every control a group box holds stays inside the box's frame.
// Each slider is moved through its range on the way, so that every echo it
// writes is measured too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "dialogs/AboutDlg.h"
#include "dialogs/AddNoiseDlg.h"
#include "dialogs/BeadsDlg.h"
#include "dialogs/BlindDlg.h"
#include "dialogs/BlurDlg.h"
#include "dialogs/BrightMaxMinDlg.h"
#include "dialogs/ButtonBevelDlg.h"
#include "dialogs/CaptureAreaDlg.h"
#include "dialogs/CaptureRangeDlg.h"
#include "dialogs/CaptureSettingsDlg.h"
#include "dialogs/ChocolateDlg.h"
#include "dialogs/CircleMosaicDlg.h"
#include "dialogs/ColorAdjustDlg.h"
#include "dialogs/ColorGradationDlg.h"
#include "dialogs/CompositeSelectDlg.h"
#include "dialogs/ContourDlg.h"
#include "dialogs/CrystalDlg.h"
#include "dialogs/CustomFileDialog.h"
#include "dialogs/CustomFilterDlg.h"
#include "dialogs/CylinderDlg.h"
#include "dialogs/DivideSettingDlg.h"
#include "dialogs/DialogTestUtil.h"
#include "dialogs/DiffuseCloudDlg.h"
#include "dialogs/DiffuseCrossDlg.h"
#include "dialogs/DiffuseLineDlg.h"
#include "dialogs/DiffuseSnowDlg.h"
#include "dialogs/FillColorDlg.h"
#include "dialogs/GlassDlg.h"
#include "dialogs/HistogramDlg.h"
#include "dialogs/HueGradientDlg.h"
#include "dialogs/LightSourceDlg.h"
#include "dialogs/LiquidDlg.h"
#include "dialogs/MetallizeDlg.h"
#include "dialogs/OffsetShakeDlg.h"
#include "dialogs/OpenMaskDlg.h"
#include "dialogs/PaintingDlg.h"
#include "dialogs/PatternDlg.h"
#include "dialogs/PileDlg.h"
#include "dialogs/PolygonMosaicDlg.h"
#include "dialogs/ProcessingDlg.h"
#include "dialogs/PyramidDlg.h"
#include "dialogs/RandomPolygonDlg.h"
#include "dialogs/ReducedImageDlg.h"
#include "dialogs/ResizeDlg.h"
#include "dialogs/RollDlg.h"
#include "dialogs/SaveOptionDlgs.h"
#include "dialogs/ShakeDlg.h"
#include "dialogs/SingleHueDlg.h"
#include "dialogs/SketchDlg.h"
#include "dialogs/SmoothReduceDlg.h"
#include "dialogs/SprayDlg.h"
#include "dialogs/SprayMoveDlg.h"
#include "dialogs/TextFit.h"
#include "dialogs/ToneDlg.h"
#include "dialogs/TwillDlg.h"
#include "dialogs/UnsharpMaskDlg.h"
#include "dialogs/WashiDlg.h"
#include "frame/LumarcView.h"
#include "mosaic/CaptureRecorder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Profile.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "resources/DocumentTemplates.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"

using platform::Dialog;
using platform::DialogTemplate;
using platform::ModalAnswer;
using platform::Script;

namespace {

constexpr int kNoMode = -1;

// Looks at one open window: its template and the widgets of its controls.
using Check = std::function<void(QWidget* window, const DialogTemplate& templ, const std::vector<QWidget*>& widgets)>;
class DialogLayoutTest;
using Open = std::function<void(DialogLayoutTest& t, int mode, const Check& check)>;

// A template, the modes the commands give its dialog, and how the program
// opens it.
struct DialogCase {
  int templateId;
  std::vector<int> modes;  // {kNoMode}: the dialog has no mode
  Open open;
};

// A disk that always has room to spare: the most digits the display shows.
class HugeDisk : public mosaic::FreeSpaceSource {
 public:
  std::optional<std::uint64_t> AvailableBytes(const std::string&) override {
    return std::uint64_t{99999} << 30;
  }
};

// The answer for the next modal dialog: `check` looks at it, then it is
// cancelled.
void QueueCheck(const Check& check) {
  ModalAnswer answer;
  answer.cancel = true;
  answer.inspect = [check](Dialog& d) { check(&d, d.Template(), d.Controls()); };
  Script::Instance().QueueModal(answer);
}

// The dialog Dlg opened modally with its mode and the inputs the commands
// give it; `check` runs while it is open.
template <typename Dlg>
Open Modal(std::function<void(Dlg&)> setup = {}) {
  return [setup](DialogLayoutTest&, int mode, const Check& check) {
    QueueCheck(check);
    Dlg dlg;
    if constexpr (requires { dlg.m_mode; }) {
      if (mode != kNoMode) dlg.m_mode = mode;
    }
    if (setup) setup(dlg);
    dlg.DoModal();
  };
}

// A window that is not modal, shown as its command shows it.
template <typename Dlg>
Open Modeless(std::function<Dlg*()> make) {
  return [make](DialogLayoutTest&, int, const Check& check) {
    Dlg* d = make();
    d->show();
    QApplication::processEvents();
    check(d, d->Template(), d->Controls());
    delete d;
  };
}

std::vector<int> Modes(int first, int last) {
  std::vector<int> modes;
  for (int m = first; m <= last; ++m) modes.push_back(m);
  return modes;
}

class DialogLayoutTest : public testing_support::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // The current picture the previews show.
    CLumarcDoc::ResetImage(doc().m_pImage, dialog_test::Scene(640, 480).release());
  }

 public:
  // Runs a command through the router with an answer for its dialog.
  void RunWithCheck(int id, const Check& check) {
    QueueCheck(check);
    EXPECT_TRUE(Run(id)) << "command " << id;
  }

  // The poster division of a picture of 10000 x 10000 pixels (the largest
  // the generator makes) in a grid of 1000 x 1000 tiles, one tile a sheet:
  // every number has as many digits as it can. The numbers are the
  // dialog's own; the preview draws a small picture.
  void OpenDivision(const Check& check) {
    auto picture = dialog_test::Scene(200, 200);
    QueueCheck(check);
    platform::WriteProfileInt("divide", "m_slider1", 10);
    CDivideSettingDlg dlg;
    dlg.m_pPicture = picture.get();
    dlg.m_pictureWidth = dlg.m_pictureHeight = 10000;
    dlg.m_columns = dlg.m_rows = 1000;
    dlg.m_cellWidth = dlg.m_cellHeight = 10;
    dlg.m_koma_su_width = dlg.m_koma_su_length = 1;
    dlg.DoModal();
  }

  // The one-sheet render of a layout of 1000 x 1000 sheets.
  void OpenOneSheet(const Check& check) {
    doc().m_settingsDone = 1;
    doc().m_sheetsAcross = doc().m_sheetsDown = 1000;
    RunWithCheck(ids::ID_POSTER_RENDER_ONE, check);
  }

  // The generator's settings for the largest mosaic of the smallest cells:
  // the most tiles the counts can show.
  void OpenMosaicSettings(const Check& check) {
    CLumarcDoc::ResetImage(doc().m_pMosaic, dialog_test::Scene(200, 200).release());
    doc().m_mosaicWidth = doc().m_mosaicHeight = 10000;
    doc().m_cellWidth = doc().m_cellHeight = 10;
    RunWithCheck(ids::ID_MOSAIC_SETTINGS, check);
  }

  void OpenCompositeChooser(const Check& check) {
    // History lines of the longest texts the filter commands record.
    const char* lines[] = {"シアン・マゼンダ・イエロー　カラー調整", "色相グラデーション（左斜め）"};
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(doc().m_pImage->SaveRecordRaw(doc().GetHistoryFileName(i)));
      frame().InsertListItem(lines[i], i);
    }
    doc().m_historyLast = doc().m_historyPos = 1;
    frame().SelectListItem(1);
    QueueCheck(check);
    CCompositeSelectDlg dlg;
    dlg.DoModal();
  }

  void OpenCaptureSettings(const Check& check) {
    HugeDisk disk;
    QueueCheck(check);
    CCaptureSettingsDlg dlg;
    dlg.m_folderSet = 1;
    dlg.m_folder = "/home/user/コマ撮り";
    dlg.m_intervalMs = 600000;
    dlg.m_countLimit = 20000;
    dlg.m_timeLimitMinutes = 180;
    dlg.m_diskLimitGB = 100;
    dlg.m_stopOnCount = dlg.m_stopOnTime = 1;
    dlg.m_framePrefix = "コマ撮り_";
    dlg.m_freeSpace = &disk;
    dlg.DoModal();
  }

  // The panel under the mask file dialog, after a 24-bit BMP of five-digit
  // sizes was selected over a picture of five-digit sizes.
  void OpenFilePanel(const Check& check) {
    // The panel reads only the current picture's size as it is made.
    CRkImage sized;
    sized.width = sized.height = 30000;
    CRkImage* current = doc().m_pImage;
    doc().m_pImage = &sized;
    CCustomFileDialog dlg(true, "bmp", "", "ビットマップ(*.bmp)|*.bmp||");
    doc().m_pImage = current;
    const std::string bmp = tmp_.path() + "/mask.bmp";
    {
      unsigned char header[54] = {'B', 'M'};
      header[18] = 0x30, header[19] = 0x75;  // 30000
      header[22] = 0x30, header[23] = 0x75;
      header[28] = 24;
      std::ofstream(bmp, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
    }
    dlg.OnFileNameChange(bmp);
    dlg.show();
    QApplication::processEvents();
    // The panel's edits in template order, told apart by what they show.
    const DialogTemplate& templ = resources::kCustomFilePanelTemplate;
    std::vector<QWidget*> widgets;
    for (const auto& c : templ.controls) {
      const std::string text = c.id == 1057 ? dlg.DepthText() : c.id == 1055 ? dlg.FileSizeText() : dlg.PictureSizeText();
      QWidget* found = nullptr;
      for (QLineEdit* e : dlg.findChildren<QLineEdit*>())
        if (e->text().toStdString() == text) found = e;
      ASSERT_NE(found, nullptr) << text;
      widgets.push_back(found);
    }
    check(widgets.front()->parentWidget(), templ, widgets);
    dlg.hide();
  }

  static const std::vector<DialogCase>& Cases();
};

const std::vector<DialogCase>& DialogLayoutTest::Cases() {
  static const std::vector<DialogCase> cases = {
      {100, {kNoMode}, Modal<CAboutDlg>()},
      {132, {kNoMode}, Modal<CFillColorDlg>()},
      {136, Modes(1, 5), Modal<CColorAdjustDlg>()},
      {137, Modes(1, 4), Modal<CBlurDlg>()},
      {138, {4, 5}, Modal<CUnsharpMaskDlg>()},
      {139, {kNoMode}, Modal<CCustomFilterDlg>()},
      {140, {kNoMode}, Modal<CShakeDlg>()},
      {141, {kNoMode}, Modal<CHistogramDlg>()},
      {143, Modes(1, 4), Modal<CToneDlg>()},
      {144, {kNoMode}, Modal<CAddNoiseDlg>()},
      {146, {kNoMode}, Modal<COffsetShakeDlg>()},
      {147, {0, 1}, Modal<CBrightMaxMinDlg>()},
      {148, {kNoMode}, Modal<CBeadsDlg>()},
      {149, {kNoMode}, Modal<CCircleMosaicDlg>()},
      {150, {kNoMode}, Modal<CChocolateDlg>()},
      {151, {kNoMode}, Modal<CCylinderDlg>()},
      {152, {kNoMode}, Modal<CCrystalDlg>()},
      {154, {0, 1}, Modal<CTwillDlg>()},
      {155, {kNoMode}, Modal<CPaintingDlg>()},
      {156, {kNoMode}, Modal<CGlassDlg>()},
      {157, {kNoMode}, Modal<CDiffuseLineDlg>()},
      {158, {kNoMode}, Modal<CDiffuseCrossDlg>()},
      {159, {kNoMode}, Modal<CDiffuseSnowDlg>()},
      {160, {kNoMode}, Modal<CDiffuseCloudDlg>()},
      {161, {kNoMode}, Modal<CPyramidDlg>()},
      {162, {kNoMode}, Modal<CContourDlg>()},
      {164, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenCompositeChooser(c); }},
      {165, {kNoMode}, Modeless<CCaptureAreaDlg>([] {
         auto* d = new CCaptureAreaDlg(nullptr);
         d->CreateModeless();
         return d;
       })},
      {167, {kNoMode}, Modal<CJpegSaveDlg>()},
      {168, {kNoMode}, Modal<CTiffSaveDlg>()},
      {169, {kNoMode}, Modal<CPngSaveDlg>()},
      {171, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenFilePanel(c); }},
      {172, {kNoMode}, Modal<COpenMaskDlg>()},
      {174, Modes(0, 2), Modal<CLightSourceDlg>()},
      {175, Modes(0, 28), Modal<CSprayDlg>()},
      {176, {0, 1}, Modal<CMetallizeDlg>()},
      {177, Modes(0, 2), Modal<CLiquidDlg>()},
      {178, Modes(0, 9), Modal<CSketchDlg>()},
      {179, Modes(0, 5), Modal<CBlindDlg>()},
      {180, {kNoMode}, Modal<CButtonBevelDlg>()},
      {181, {kNoMode}, Modal<CWashiDlg>()},
      {182, {0, 1}, Modal<CRandomPolygonDlg>([](CRandomPolygonDlg& d) {
         d.m_imageWidth = 640, d.m_imageHeight = 480;
         d.m_fineMin = 480 / 25, d.m_fineMax = 480 / 2;
       })},
      {185, Modes(0, 6), Modal<CPatternDlg>()},
      {186, Modes(0, 2), Modal<CPolygonMosaicDlg>()},
      {187, Modes(1, 23), Modal<CColorGradationDlg>()},
      {188, {kNoMode}, Modal<CSingleHueDlg>()},
      {190, Modes(0, 6), Modal<CHueGradientDlg>()},
      {191, {kNoMode}, Modal<CSprayMoveDlg>()},
      {193, {0}, Modal<CResizeDlg>([](CResizeDlg& d) { d.m_width = 30000, d.m_height = 30000; })},
      {196, {kNoMode}, Modal<CSmoothReduceDlg>([](CSmoothReduceDlg& d) { d.m_width = 30000, d.m_height = 30000; })},
      {195, Modes(0, 11), Modal<CPileDlg>()},
      {198, {1, 2}, Modal<CRollDlg>()},
      {199, Modes(1, 3), Modal<CReducedImageDlg>()},
      {200, {kNoMode}, Modeless<CCaptureRangeDlg>([] { return new CCaptureRangeDlg(g_pView, 10, 10); })},
      {202, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenCaptureSettings(c); }},
      {209, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenMosaicSettings(c); }},
      {210, {kNoMode}, Modeless<CProcessingDlg>([] { return new CProcessingDlg(g_pView); })},
      {216, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenDivision(c); }},
      {217, {kNoMode}, [](DialogLayoutTest& t, int, const Check& c) { t.OpenOneSheet(c); }},
  };
  return cases;
}

// The faults of the window as it opens, after each slider has been moved
// through its range (the echoes follow the sliders) and after each check box
// and radio button has been clicked (they show and hide controls); each
// fault once, where it was first seen.
std::vector<std::string> FaultsInEveryState(QWidget* window, const DialogTemplate& templ,
                                            const std::vector<QWidget*>& widgets) {
  std::vector<std::string> faults;
  std::set<std::string> seen;
  auto collect = [&](const std::string& where) {
    for (const dialog_test::Fault& f : dialog_test::LayoutFaults(window, templ, widgets))
      if (seen.insert(f.key).second) faults.push_back(where + f.text);
  };
  collect("");
  const size_t n = std::min(widgets.size(), templ.controls.size());
  auto usable = [&](QWidget* w) { return w->isVisibleTo(window) && w->isEnabled(); };
  for (size_t i = 0; i < n; ++i) {
    auto* slider = qobject_cast<platform::SliderCtrl*>(widgets[i]);
    if (!slider || !usable(slider)) continue;
    const int low = slider->minimum(), high = slider->maximum(), before = slider->value();
    const int step = std::max(1, (high - low) / 64);
    std::vector<int> positions;
    for (int p = low; p < high; p += step) positions.push_back(p);
    positions.push_back(high);
    for (int p : positions) {
      slider->setValue(p);
      collect("slider " + std::to_string(templ.controls[i].id) + " at " + std::to_string(p) + ": ");
    }
    slider->setValue(before);
  }
  for (size_t i = 0; i < n; ++i) {
    auto* button = qobject_cast<QAbstractButton*>(widgets[i]);
    if (!button || !button->isCheckable() || !usable(button)) continue;
    const std::string where = "after a click on " + std::to_string(templ.controls[i].id) + ": ";
    button->click();
    QApplication::processEvents();
    collect(where);
    if (qobject_cast<QCheckBox*>(button)) {
      button->click();
      QApplication::processEvents();
      collect(where);
    }
  }
  return faults;
}

}  // namespace

TEST_F(DialogLayoutTest, EveryTextFitsAndNoControlsOverlapInEveryDialogAndMode) {
  // Every template the program has (the tests' own probes, 9001, aside)
  // is in the table.
  std::set<int> listed;
  for (const DialogCase& c : Cases()) listed.insert(c.templateId);
  for (const DialogTemplate* templ : platform::AllTemplates()) {
    if (templ->id != 9001) {
      EXPECT_TRUE(listed.count(templ->id)) << "template " << templ->id << " has no case";
    }
  }

  for (const DialogCase& c : Cases()) {
    for (int mode : c.modes) {
      SCOPED_TRACE("template " + std::to_string(c.templateId) + " mode " + std::to_string(mode));
      bool checked = false;
      c.open(*this, mode, [&](QWidget* window, const DialogTemplate& templ, const std::vector<QWidget*>& widgets) {
        checked = true;
        EXPECT_EQ(templ.id, c.templateId);
        testing_support::MaybeScreenshot(window, "dialog-" + std::to_string(c.templateId) +
                                                     (mode == kNoMode ? "" : "-" + std::to_string(mode)));
        const std::vector<std::string> faults = FaultsInEveryState(window, templ, widgets);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << window->windowTitle().toStdString() << ":" << all;
      });
      EXPECT_TRUE(checked) << "the dialog did not open";
      // An answer left over would go to the next case's dialog.
      Script& script = Script::Instance();
      for (const std::string& f : script.failures()) ADD_FAILURE() << "script: " << f;
      for (const std::string& u : script.Unused()) ADD_FAILURE() << "answer left unused: " << u;
      script.Reset();
      script.Activate(true);
    }
  }
}
