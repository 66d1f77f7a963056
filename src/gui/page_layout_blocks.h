// Pieces the page layouts share (gui/pages/): the grid of file rows, option
// group boxes, a captioned edit, the progress bars, the status line and the
// button row.
#pragma once

#include <QString>

#include "gui/page_widget.h"

class QGridLayout;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace dravina {

// prefix + role: "Form" + "NumeratorEdit" gives the object name FormNumeratorEdit.
QString Name(const QString& prefix, const char* role);

// A grid for the page's file rows, added to `page`.
QGridLayout* FileGrid(QVBoxLayout* page);

// A titled group of options, available with the options.
QGroupBox* GroupBox(PageWidget& page, const QString& title, const QString& name);

// A caption and its edit in a row of a grid.
void AddLabelled(PageWidget& page, QGridLayout* grid, int row, const QString& text, QLineEdit* edit,
                 const QString& label_name);

// The page's status line and buttons at the foot of the page: what Read
// Data read on the left (<prefix>StatusLabel), the buttons on the right.
void AddButtons(PageWidget& page, const QString& prefix, QVBoxLayout* layout);

// The progress bars of the bootstrap and the intervals with their counters,
// then the page's buttons at the foot of the page.
void AddProgressAndButtons(PageWidget& page, const QString& prefix, QVBoxLayout* layout);

}  // namespace dravina
