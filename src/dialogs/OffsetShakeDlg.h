#pragma once
// The offset shake dialog: how far the picture is shifted against itself,
// within half its width and height either way. No preview.
#include "platform/ui/Dialog.h"

class CRkImage;

class COffsetShakeDlg : public platform::Dialog {
 public:
  explicit COffsetShakeDlg(QWidget* parent = nullptr);

  int m_offsetX = 0;
  int m_offsetY = 0;

  // The picture whose size sets the ranges: the current image unless one is
  // set.
  void SetSource(const CRkImage* image) { source_ = image; }

 protected:
  void DoDataExchange(platform::DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  const CRkImage* source_ = nullptr;
};
