#pragma once
// A running application with a picture in the right view and a tile list
// filled directly (JPEG tiles written by the test), for the generator's tests.
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "dialogs/ProcessingDlg.h"
#include "frame/LumarcView.h"
#include "frame/MainFrame.h"
#include "platform/ui/Script.h"
#include "resources/CommandIds.h"
#include "support/AppFixture.h"
#include "support/GuiSupport.h"
#include "support/TestSupport.h"

namespace generator_test {

namespace fs = std::filesystem;
using testing_support::Bgr;

class GeneratorTest : public testing_support::AppTest {
 protected:
  // A tile file of one colour; larger than the cells the tests use, so that
  // it is scaled down by block averaging and stays exactly flat.
  std::string WriteTile(const std::string& name, Bgr color, int w = 12, int h = 12) {
    fs::create_directories(dir_.path() / "tiles");
    const std::string path = (dir_.path() / "tiles" / name).string();
    auto img = testing_support::MakeImage(w, h, [&](int, int) { return color; });
    EXPECT_TRUE(img->SaveJpeg(path));
    return path;
  }

  // Appends a tile as the tile list does: path, name, temporary name, enabled
  // flag, folder, and its line at the top of the list box.
  void AddTile(const std::string& path, int enabled = 1) {
    CLumarcDoc& d = doc();
    const std::string name = fs::path(path).filename().string();
    d.m_tilePaths.push_back(path);
    d.m_tileNames.push_back(name);
    d.m_tileTempNames.push_back(d.m_tileTempFolder + "/tvk_" + name.substr(0, name.size() - 3) + "tmp");
    d.m_tileEnabled.push_back(enabled);
    d.m_tileFolders.push_back("tiles");
    frame().InsertListItem("   tiles   " + name, 0);
  }

  // The tile list emptied, for a case that makes its own.
  void ClearTiles() {
    CLumarcDoc& d = doc();
    d.m_tilePaths.clear();
    d.m_tileNames.clear();
    d.m_tileTempNames.clear();
    d.m_tileEnabled.clear();
  }

  // Grey tiles g0, g1, ... named tile_000.jpg, tile_001.jpg, ...
  void AddGreyTiles(const std::vector<int>& greys) {
    for (int g : greys) {
      char name[32];
      std::snprintf(name, sizeof name, "tile_%03zu.jpg", doc().m_tilePaths.size());
      AddTile(WriteTile(name, Bgr{g, g, g}));
    }
  }

  void AddUnreadableTile(const std::string& name) {
    fs::create_directories(dir_.path() / "tiles");
    const std::string path = (dir_.path() / "tiles" / name).string();
    std::ofstream(path) << "not a picture";
    AddTile(path);
  }

  // The picture in the right view: 13 x 10 pixels, so that doubling the
  // distances between its pixels (24 x 18) resamples without rounding.
  void SetFlatPicture(Bgr color, int w = 13, int h = 10) {
    CLumarcDoc::ResetImage(doc().m_pMosaic, testing_support::MakeImage(w, h, [&](int, int) { return color; }).release());
  }

  // Settings as the dialog's OK leaves them.
  void UseSettings(int cellWidth, int cellHeight, int columns, int rows, int pickMode) {
    CLumarcDoc& d = doc();
    d.m_cellWidth = cellWidth;
    d.m_cellHeight = cellHeight;
    d.m_gridColumns = columns;
    d.m_gridRows = rows;
    d.m_mosaicWidth = cellWidth * columns;
    d.m_mosaicHeight = cellHeight * rows;
    d.m_pickMode = pickMode;
    d.m_matchSpace = 0;
    d.m_correctTiles = 0;
    d.m_correctBack = 0;
    d.m_blendBack = 0;
    d.m_settingsDone = 1;
  }

  // The colour of every pixel of the cell at (column, row from the top), or
  // nullopt when the cell is not of one colour.
  std::optional<Bgr> CellColor(int column, int row) {
    const CRkImage& m = *doc().m_pMosaic;
    const int cw = doc().m_cellWidth, ch = doc().m_cellHeight;
    const int band = doc().m_gridRows - 1 - row;
    const Bgr first = testing_support::PixelAt(m, m.recordPixels, column * cw, band * ch);
    for (int y = band * ch; y < (band + 1) * ch; ++y)
      for (int x = column * cw; x < (column + 1) * cw; ++x)
        if (!(testing_support::PixelAt(m, m.recordPixels, x, y) == first)) return std::nullopt;
    return first;
  }

  CProcessingDlg* ProcessingDlg() { return frame().MainView()->m_pProcessingDlg; }

  // Runs fn every time the events are handed on (the run hands them on once
  // per tile and once per band of cells) until it returns true.
  void OnEventsHandedOn(std::function<bool()> fn) {
    auto* timer = new QTimer(&frame());
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
      if (!fn()) return;
      timer->stop();
      timer->deleteLater();
    });
    timer->start();
  }

  // Clicks the processing window's stop button at the first hand-on of the
  // events at which `when` holds.
  void StopWhen(std::function<bool()> when) {
    OnEventsHandedOn([this, when] {
      if (!when()) return false;
      CProcessingDlg* dlg = ProcessingDlg();
      if (!dlg) return false;
      auto* button = dlg->Item<QPushButton>(1248);
      stopSeen_ = dlg->isVisible() && button->isVisible() && button->isEnabled();
      button->click();
      return true;
    });
  }

  bool TempFilesLeft() const {
    for (const std::string& t : const_cast<GeneratorTest*>(this)->doc().m_tileTempNames)
      if (fs::exists(t)) return true;
    return false;
  }

  std::vector<std::string> Messages() const { return platform::Script::Instance().messages(); }

  testing_support::ScratchDir dir_;
  bool stopSeen_ = false;
};

}  // namespace generator_test
