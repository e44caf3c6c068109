#pragma once
// The open dialog of BMP masks: the standard file dialog with a panel under
// it that shows the selected file's size and colour depth beside the size of
// the picture being edited.
#include <QFileDialog>
#include <string>

class QLineEdit;

class CCustomFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  // filter in the original's "name|pattern||" form.
  CCustomFileDialog(bool open, const std::string& defaultExtension, const std::string& fileName,
                    const std::string& filter, QWidget* parent = nullptr);

  // IDOK or IDCANCEL; under the test script the next file answer is taken.
  int DoModal();
  std::string GetPathName() const { return m_path; }
  // What the panel shows for a selected file (empty edits stay as they were).
  void OnFileNameChange(const std::string& path);
  std::string DepthText() const;
  std::string FileSizeText() const;
  std::string PictureSizeText() const;

  // The depth verdict of a BMP's bits per pixel; "" for a depth not listed.
  static std::string DepthVerdict(int bitsPerPixel);

 private:
  QLineEdit* m_depth = nullptr;     // 1057
  QLineEdit* m_fileSize = nullptr;  // 1055
  QLineEdit* m_picture = nullptr;   // 1056
  std::string m_path;
};
