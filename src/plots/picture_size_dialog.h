// The small dialog of Save As: the picture's width and height in millimetres
// and, for bitmaps, its resolution, with the defaults a button away and the
// pixel size it gives.
#pragma once

#include <QDialog>

#include "analysis/picture_size.h"

class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace dravina {

class PictureSizeDialog : public QDialog {
  Q_OBJECT

 public:
  // `bitmap`: the resolution applies (PNG, JPEG, BMP); otherwise it is shown
  // unavailable.
  PictureSizeDialog(const PictureSize& initial, bool bitmap, QWidget* parent = nullptr);

  PictureSize size() const;
  void setSize(const PictureSize& size);

 private:
  void updateNote();

  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QSpinBox* dpi_ = nullptr;
  QLabel* note_ = nullptr;
  bool bitmap_ = true;
};

}  // namespace dravina
