/*
 * Builds a file dialog with an extra panel of three read-only edits, placed from a template in
 * dialog units and appended as a full-width row of the dialog's grid layout. The constructor fills
 * the picture-size edit from the current document's image. Each change of the highlighted file
 * re-reads that file's first 54 bytes as a BMP header and updates the file-size and depth edits.
 * DoModal either runs the dialog or, under an active test script, takes a scripted path and passes
 * it through the same header reading. Both ways store the path and make its folder the current
 * directory.
 */
#include "dialogs/CustomFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/LumarcDoc.h"
#include "platform/core/RegularFile.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Script.h"
#include "resources/DocumentTemplates.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Builds a little-endian 32-bit value byte by byte, so the host byte order does not matter: bytes
// 01 00 00 00 give 1, and a set top bit in p[3] gives a negative value.
std::int32_t Le32(const unsigned char* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                   (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

// The sizes are long long, so both the image's sizes and a header's signed 32-bit values print
// unchanged, with negative ones keeping their sign.
std::string SizeText(const char* lead, long long width, long long height) {
  return std::string(lead) + "Width = " + std::to_string(width) + " pixels , Length = " + std::to_string(height) +
         " pixels";
}
constexpr const char* kFileSizeLead = "選択されている画像サイズは   ";
constexpr const char* kPictureSizeLead = "現在編集中の画像サイズは    ";

}  // namespace

CCustomFileDialog::CCustomFileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                                     const std::string& filter, QWidget* parent)
    : QFileDialog(parent ? parent : platform::DialogOwner(), QString(), QDir::currentPath(),
                  Q(platform::QtNameFilters(filter))) {
  platform::PrepareFileDialog(*this);
  setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!defaultExtension.empty()) setDefaultSuffix(Q(defaultExtension));
  if (!fileName.empty()) selectFile(Q(fileName));

  // The panel of template 171 under the standard controls.
  auto* panel = new QWidget(this);
  panel->setFont(platform::DialogFont());
  const auto& templ = resources::kCustomFilePanelTemplate;
  panel->setFixedSize(platform::DluToPixels(templ.cx), platform::DluToPixels(templ.cy));
  for (const auto& c : templ.controls) {
    auto* edit = new QLineEdit(panel);
    edit->setReadOnly(true);
    edit->setGeometry(platform::DluToPixels(c.x), platform::DluToPixels(c.y), platform::DluToPixels(c.cx),
                      platform::DluToPixels(c.cy));
    // The template must contain all three ids, because the members are used without a null check
    // below. An edit with any other id stays on the panel but gets no member.
    if (c.id == 1057) m_depth = edit;
    if (c.id == 1055) m_fileSize = edit;
    if (c.id == 1056) m_picture = edit;
  }
  // The verdicts were measured for a narrower font: the depth field grows to
  // hold the longest one.
  int widest = 0;
  for (int bits : {1, 4, 8, 16, 24, 32})
    widest = std::max(widest, m_depth->fontMetrics().horizontalAdvance(Q(DepthVerdict(bits))) + 12);
  if (widest > m_depth->width()) m_depth->resize(widest, m_depth->height());
  // So do the size fields, for pictures of up to five digits a side, and the
  // panel with them.
  for (auto [edit, lead] : {std::pair{m_fileSize, kFileSizeLead}, std::pair{m_picture, kPictureSizeLead}}) {
    const int needed = edit->fontMetrics().horizontalAdvance(Q(SizeText(lead, 99999, 99999))) + 12;
    if (needed > edit->width()) edit->resize(needed, edit->height());
    // Adding right() and x() leaves a right margin equal to the edit's left offset. The panel only
    // ever widens here.
    if (edit->geometry().right() + edit->x() > panel->width())
      panel->setFixedSize(edit->geometry().right() + edit->x(), panel->height());
  }
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());
  }

  // With no document or no image, the picture field stays empty.
  const CRkImage* img = g_pDocument ? g_pDocument->m_pImage : nullptr;
  if (img) {
    m_picture->setText(Q(SizeText(kPictureSizeLead, img->width, img->height)));
  }
  connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { OnFileNameChange(path.toStdString()); });
}

std::string CCustomFileDialog::DepthVerdict(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1: return "2色：非対応形式です。";
    case 4: return "16色：非対応形式です。";
    case 8: return "256色：対応形式です。";
    case 16: return "32000色：非対応形式です。";
    case 24: return "24ビット色：対応形式です。";
    case 32: return "32ビット色：非対応形式です。";
    default: return "";
  }
}

void CCustomFileDialog::OnFileNameChange(const std::string& path) {
  // Any selected file is read this way, BMP or not, as far as it goes; what
  // is no regular file (a folder, a FIFO, a device) or cannot be read
  // changes nothing.
  std::vector<unsigned char> start;
  if (!platform::ReadFileStart(path, 54, start)) return;
  unsigned char header[54] = {};
  // A file shorter than 54 bytes leaves the rest of the header zero, so its missing fields read as
  // 0, and depth 0 gets no verdict.
  std::copy(start.begin(), start.end(), header);
  // These are the standard BMP header offsets: width at 18, height at 22 (negative for a top-down
  // bitmap), and the 16-bit bits-per-pixel at 28.
  const std::int32_t width = Le32(header + 18);
  const std::int32_t height = Le32(header + 22);
  const int bits = header[28] | (header[29] << 8);
  m_fileSize->setText(Q(SizeText(kFileSizeLead, width, height)));
  const std::string verdict = DepthVerdict(bits);
  // An unlisted depth leaves the previous verdict in place rather than clearing it.
  if (!verdict.empty()) m_depth->setText(Q(verdict));
}

std::string CCustomFileDialog::DepthText() const { return m_depth->text().toStdString(); }
std::string CCustomFileDialog::FileSizeText() const { return m_fileSize->text().toStdString(); }
std::string CCustomFileDialog::PictureSizeText() const { return m_picture->text().toStdString(); }

int CCustomFileDialog::DoModal() {
  platform::Script& script = platform::Script::Instance();
  if (script.active()) {
    std::string path;
    // Any script outcome other than an answer cancels, and m_path keeps its old value.
    if (script.TakeFile(path) != platform::Script::Take::kAnswer) return platform::IDCANCEL;
    // A relative scripted path is resolved against the current directory before that directory is
    // changed.
    m_path = QFileInfo(Q(path)).absoluteFilePath().toStdString();
    OnFileNameChange(m_path);
    QDir::setCurrent(QFileInfo(Q(m_path)).absolutePath());
    return platform::IDOK;
  }
  // An accepted dialog with nothing selected also counts as a cancel.
  if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return platform::IDCANCEL;
  m_path = selectedFiles().first().toStdString();
  QDir::setCurrent(QFileInfo(Q(m_path)).absolutePath());
  return platform::IDOK;
}
