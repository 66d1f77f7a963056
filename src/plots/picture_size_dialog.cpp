/*
 * Collects a picture's width and height in millimetres and its resolution, and shows the resulting
 * pixel size. Every spin box's valueChanged leads to updateNote, which reads the current values
 * back through size(). setSize is the only loader of values, used both for the initial size and
 * for the One Column button, and it refreshes the note itself. For non-bitmap formats the
 * resolution box is disabled, but size() still returns its value.
 */
#include "plots/picture_size_dialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace dravina {

PictureSizeDialog::PictureSizeDialog(const PictureSize& initial, bool bitmap, QWidget* parent)
    : QDialog(parent), bitmap_(bitmap) {
  setObjectName(QStringLiteral("PictureSizeDialog"));
  setWindowTitle(QStringLiteral("Picture Size"));

  // Both millimetre boxes are built the same way: shared range, one decimal and 5 mm steps.
  auto make_mm = [this](const char* name) {
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(kMinPictureMm, kMaxPictureMm);
    spin->setDecimals(1);
    spin->setSingleStep(5.0);
    spin->setSuffix(QStringLiteral(" mm"));
    // Connected only after setRange, so clamping the value into range does not call updateNote
    // while the other widgets are still null.
    connect(spin, &QDoubleSpinBox::valueChanged, this, &PictureSizeDialog::updateNote);
    return spin;
  };
  width_ = make_mm("PictureWidthSpin");
  height_ = make_mm("PictureHeightSpin");
  dpi_ = new QSpinBox(this);
  dpi_->setObjectName(QStringLiteral("PictureDpiSpin"));
  dpi_->setRange(kMinPictureDpi, kMaxPictureDpi);
  dpi_->setSingleStep(50);
  dpi_->setSuffix(QStringLiteral(" dpi"));
  // Disabled rather than hidden, so the row keeps its place and size() still reads a dpi.
  dpi_->setEnabled(bitmap);
  connect(dpi_, &QSpinBox::valueChanged, this, &PictureSizeDialog::updateNote);

  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("PictureSizeNote"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Width:"), width_);
  form->addRow(QStringLiteral("Height:"), height_);
  form->addRow(QStringLiteral("Resolution:"), dpi_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* defaults =
      buttons->addButton(QStringLiteral("One Column"), QDialogButtonBox::ResetRole);
  defaults->setObjectName(QStringLiteral("PictureDefaultsButton"));
  defaults->setToolTip(QStringLiteral("85 x 60 mm at 300 dpi: one journal column"));
  // A default-constructed PictureSize goes through setSize, so the note follows the new values.
  connect(defaults, &QPushButton::clicked, this, [this] { setSize(PictureSize{}); });
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note_);
  layout->addWidget(buttons);
  // Called last, because updateNote reads all three spin boxes and writes note_, and all of them
  // must exist by then.
  setSize(initial);
}

PictureSize PictureSizeDialog::size() const {
  // Read straight from the widgets, so each value lies within its spin box's range.
  return PictureSize{width_->value(), height_->value(), dpi_->value()};
}

void PictureSizeDialog::setSize(const PictureSize& size) {
  width_->setValue(size.WidthMm);
  height_->setValue(size.HeightMm);
  dpi_->setValue(size.Dpi);
  // setValue emits valueChanged only on a change, so without this call an initial size equal to
  // the boxes' current values would leave the note empty.
  updateNote();
}

void PictureSizeDialog::updateNote() {
  const PictureSize s = size();
  // Vector output has no pixel count, so only the text size is reported.
  if (!bitmap_) {
    note_->setText(QStringLiteral("Text is 7 to 8 pt at this size."));
    return;
  }
  note_->setText(QStringLiteral("%1 x %2 pixels; text is 7 to 8 pt at this size.")
                     .arg(PixelsFor(s.WidthMm, s.Dpi))
                     .arg(PixelsFor(s.HeightMm, s.Dpi)));
}

}  // namespace dravina
