#include "gearing/qt/alternate_gearing_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "gearing/gearing_messages.h"

namespace rotalyx {

namespace {
int pixels(double twips, double dpi) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
constexpr double kWidth = 5350, kHeight = 3430, kRight = 575, kDown = 850;
}  // namespace

AlternateGearingWindow::AlternateGearingWindow(QWidget* analysisWindow)
    : QDialog(analysisWindow), analysisWindow_(analysisWindow) {
  setObjectName(QStringLiteral("AlternateGearing"));
  setWindowTitle(QString::fromUtf8(gearing_text::kAlternateCaption));
  // The analysis window waits while this one is open.
  setWindowModality(Qt::WindowModal);
  auto* column = new QVBoxLayout(this);
  auto* note = new QLabel(QString::fromUtf8(gearing_text::kAlternateNote), this);
  note->setObjectName(QStringLiteral("lblNote"));
  column->addWidget(note);
  grid_ = new QTableWidget(this);
  grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The designed column widths are narrow: a small font, no eliding, compact rows.
  QFont small = grid_->font();
  small.setPointSizeF(7.5);
  grid_->setFont(small);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setWordWrap(false);
  grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(small).height() + 4);
  column->addWidget(grid_, 1);
  cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
  cmdClose_->setObjectName(QStringLiteral("cmdClose"));
  connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
  column->addWidget(cmdClose_, 0, Qt::AlignRight);
}

void AlternateGearingWindow::loadGrid(const AlternateGearTable& table) {
  const auto cells = alternateGridCells(table);
  const double dpi = logicalDpiX();
  grid_->clear();
  grid_->setRowCount(static_cast<int>(cells.size()));
  grid_->setColumnCount(4);
  for (int col = 0; col < 4; ++col) grid_->setColumnWidth(col, pixels(kAlternateGridWidths[col], dpi));
  for (int row = 0; row < static_cast<int>(cells.size()); ++row)
    for (int col = 0; col < 4; ++col) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[row][col]));
      if (row == 0) {
        QFont bold = item->font();
        bold.setBold(true);
        item->setFont(bold);
      }
      grid_->setItem(row, col, item);
    }
  resize(pixels(kWidth, dpi), pixels(kHeight, dpi));
  if (analysisWindow_) move(analysisWindow_->pos() + QPoint(pixels(kRight, dpi), pixels(kDown, dpi)));
  cmdClose_->setFocus();
}

void AlternateGearingWindow::resizeEvent(QResizeEvent* event) {
  // The height is fixed; the grid follows the width.
  const int height = pixels(kHeight, logicalDpiY());
  if (event->size().height() != height) resize(event->size().width(), height);
  QDialog::resizeEvent(event);
}

}  // namespace rotalyx
