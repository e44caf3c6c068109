// The reduced-image commands: the picture tiled with a copy of itself
// reduced to one N-th, woven, translucent or mirrored like a kaleidoscope;
// N comes from the reduced-image dialog.
#include "commands/FilterCommandTable.h"
#include "commands/FilterCommands.h"
#include "dialogs/ReducedImageDlg.h"
#include "document/LumarcDoc.h"
#include "image/RkImage.h"

namespace commands {
namespace {

const std::vector<FilterCommand>& Table() {
  static const std::vector<FilterCommand> table = {
      {33056, "OnReducedImageWeave", "縮小画像（織り込む）", kImageTest, Modal<CReducedImageDlg>(1), TwiceHeight(),
       Effect<CReducedImageDlg>([](CRkImage& image, const CReducedImageDlg& d) { image.ThumbnailWoven(d.m_slider1); })},
      {33057, "OnReducedImageTranslucent", "縮小画像（半透明）", kImageTest, Modal<CReducedImageDlg>(2),
       TwiceHeight(), Effect<CReducedImageDlg>([](CRkImage& image, const CReducedImageDlg& d) {
         image.ThumbnailTranslucent(d.m_slider1);
       })},
      // Its own caption rather than the translucent one.
      {33058, "OnReducedImageKaleidoscope", "縮小画像（万華鏡）", kImageTest, Modal<CReducedImageDlg>(3),
       TwiceHeight(), Effect<CReducedImageDlg>([](CRkImage& image, const CReducedImageDlg& d) {
         image.ThumbnailKaleidoscope(d.m_slider1);
       })},
  };
  return table;
}

}  // namespace

void RegisterReducedImageCommands(CLumarcDoc& doc, platform::CommandRouter& router) {
  RegisterFilterTable(doc, router, Table());
}

}  // namespace commands
