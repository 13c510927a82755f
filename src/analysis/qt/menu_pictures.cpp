#include "analysis/qt/menu_pictures.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include "analysis/page_texts.h"
#include "base/colour.h"

namespace rotalyx {
namespace {

// The pictures are drawn on a 24 x 20 grid; each scale below is drawn anew
// rather than stretched, so lines stay sharp.
constexpr double kWidth = 24.0;
constexpr double kHeight = 20.0;
constexpr double kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

QColor colour(Rgb c) { return QColor(c.r, c.g, c.b); }

// Fixed colours of things that have one whatever the palette: a track, its
// infield, a disk.
const QColor kAsphalt(96, 96, 100);
const QColor kInfield(70, 150, 70);
const QColor kDiskBlue(44, 76, 150);
const QColor kDiskEdge(24, 42, 92);
const QColor kShutter(205, 208, 214);

struct Ink {
  QColor line;       // axes, outlines
  QColor paper;      // the inside of a table
  QColor header;     // a table's heading row
  QColor headerInk;  // marks on the heading row
  QColor grid;
};

Ink inkOf(const QPalette& palette) {
  Ink ink;
  ink.line = palette.color(QPalette::Active, QPalette::ButtonText);
  ink.paper = palette.color(QPalette::Active, QPalette::Base);
  ink.header = palette.color(QPalette::Active, QPalette::Highlight);
  ink.headerInk = palette.color(QPalette::Active, QPalette::HighlightedText);
  ink.grid = colour(page_texts::kGridGrey);
  return ink;
}

QPen pen(const QColor& c, double width) {
  QPen p(c, width);
  p.setCapStyle(Qt::RoundCap);
  p.setJoinStyle(Qt::RoundJoin);
  return p;
}

void axes(QPainter& p, const Ink& ink) {
  p.setPen(pen(ink.line, 1.2));
  QPainterPath path;
  path.moveTo(3.5, 2.0);
  path.lineTo(3.5, 17.5);
  path.lineTo(22.5, 17.5);
  p.drawPath(path);
}

void curve(QPainter& p, const QPainterPath& path, Rgb c) {
  p.setPen(pen(colour(c), 1.7));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
}

void performanceGraph(QPainter& p, const Ink& ink) {
  p.setPen(QPen(ink.grid, 0.8));
  for (double x : {8.5, 13.5, 18.5}) p.drawLine(QPointF(x, 2.0), QPointF(x, 17.0));
  for (double y : {4.5, 8.5, 12.5}) p.drawLine(QPointF(4.0, y), QPointF(22.5, y));
  axes(p, ink);
  QPainterPath torque;
  torque.moveTo(4.5, 5.0);
  torque.quadTo(13.0, 8.0, 22.0, 15.5);
  curve(p, torque, page_texts::kTorqueOrange);
  QPainterPath power;
  power.moveTo(4.5, 16.0);
  power.cubicTo(9.0, 15.0, 12.0, 3.5, 15.5, 3.8);
  power.cubicTo(18.5, 4.0, 20.5, 8.5, 22.0, 11.5);
  curve(p, power, page_texts::kPowerBlue);
}

void timeGraph(QPainter& p, const Ink& ink) {
  axes(p, ink);
  QPainterPath amps;
  amps.moveTo(4.5, 3.0);
  amps.cubicTo(7.5, 12.0, 12.5, 15.5, 22.0, 15.8);
  curve(p, amps, page_texts::kAmpsRed);
  QPainterPath rpm;
  rpm.moveTo(4.5, 16.5);
  rpm.cubicTo(7.0, 7.0, 12.0, 4.2, 22.0, 4.0);
  curve(p, rpm, page_texts::kRpmBlue);
}

void dataTable(QPainter& p, const Ink& ink) {
  const QRectF table(2.5, 2.5, 19.0, 15.0);
  const double row = table.height() / 4.0;
  p.setPen(Qt::NoPen);
  p.setBrush(ink.paper);
  p.drawRect(table);
  p.setBrush(ink.header);
  p.drawRect(QRectF(table.left(), table.top(), table.width(), row));
  p.setPen(QPen(ink.grid, 0.8));
  for (int i = 2; i < 4; ++i)
    p.drawLine(QPointF(table.left(), table.top() + row * i), QPointF(table.right(), table.top() + row * i));
  p.drawLine(QPointF(9.5, table.top() + row), QPointF(9.5, table.bottom()));
  // Marks standing for the figures, shorter and longer as numbers are.
  const double rightEnds[] = {19.5, 17.5, 18.5};
  for (int i = 0; i < 4; ++i) {
    const double y = table.top() + row * (i + 0.5);
    QColor c = i == 0 ? ink.headerInk : ink.line;
    p.setPen(pen(c, 1.1));
    p.drawLine(QPointF(4.5, y), QPointF(i == 0 ? 8.0 : 7.5, y));
    p.drawLine(QPointF(11.5, y), QPointF(i == 0 ? 19.5 : rightEnds[i - 1], y));
  }
  p.setPen(QPen(ink.line, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(table);
}

void crosshair(QPainter& p, const Ink& ink) {
  axes(p, ink);
  QPainterPath path;
  path.moveTo(4.5, 16.0);
  path.quadTo(12.0, -1.5, 22.0, 12.5);
  curve(p, path, page_texts::kPowerBlue);
  const QPointF at = path.pointAtPercent(0.62);
  // The readings the crosshair picks off, down to the axes.
  QPen guide(ink.line, 0.8, Qt::DotLine);
  p.setPen(guide);
  p.drawLine(at, QPointF(at.x(), 17.5));
  p.drawLine(at, QPointF(3.5, at.y()));
  const QColor red = colour(page_texts::kAmpsRed);
  p.setPen(pen(red, 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(at, 3.0, 3.0);
  const double inner = 1.2;
  const double outer = 5.0;
  p.drawLine(QPointF(at.x() - outer, at.y()), QPointF(at.x() - inner, at.y()));
  p.drawLine(QPointF(at.x() + inner, at.y()), QPointF(at.x() + outer, at.y()));
  p.drawLine(QPointF(at.x(), at.y() - outer), QPointF(at.x(), at.y() - inner));
  p.drawLine(QPointF(at.x(), at.y() + inner), QPointF(at.x(), at.y() + outer));
}

void ovalTrack(QPainter& p, const Ink& ink) {
  const QRectF centre(4.0, 4.5, 16.0, 11.0);
  QPainterPath oval;
  oval.addRoundedRect(centre, centre.height() / 2.0, centre.height() / 2.0);
  p.setPen(Qt::NoPen);
  p.setBrush(kInfield);
  p.drawPath(oval);
  p.setBrush(Qt::NoBrush);
  // The track's edges in the outline colour, so it stands out on any palette.
  p.setPen(pen(ink.line, 5.0));
  p.drawPath(oval);
  p.setPen(pen(kAsphalt, 3.6));
  p.drawPath(oval);
  QPen lane(Qt::white, 0.6, Qt::DashLine);
  p.setPen(lane);
  p.drawPath(oval);
  // The start and finish line across the front straight.
  p.setPen(QPen(Qt::white, 1.0));
  p.drawLine(QPointF(12.0, centre.bottom() - 1.6), QPointF(12.0, centre.bottom() + 1.6));
}

void floppyDisk(QPainter& p, const Ink&) {
  QPainterPath body;
  body.moveTo(4.5, 2.5);
  body.lineTo(17.5, 2.5);
  body.lineTo(19.5, 4.5);
  body.lineTo(19.5, 17.5);
  body.lineTo(4.5, 17.5);
  body.closeSubpath();
  p.setPen(QPen(kDiskEdge, 1.0));
  p.setBrush(kDiskBlue);
  p.drawPath(body);
  p.setPen(Qt::NoPen);
  p.setBrush(kShutter);
  p.drawRect(QRectF(7.5, 2.5, 8.5, 5.0));
  p.setBrush(kDiskEdge);
  p.drawRect(QRectF(13.0, 3.5, 2.0, 3.0));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(6.5, 10.0, 11.0, 7.0));
  p.setPen(QPen(colour(page_texts::kGridGrey), 0.8));
  p.drawLine(QPointF(7.5, 12.5), QPointF(16.5, 12.5));
  p.drawLine(QPointF(7.5, 14.8), QPointF(16.5, 14.8));
}

using Drawing = void (*)(QPainter&, const Ink&);
constexpr Drawing kDrawings[kMenuPictureCount] = {performanceGraph, timeGraph, dataTable,
                                                  crosshair,        ovalTrack, floppyDisk};

QPixmap drawn(Drawing draw, const Ink& ink, double scale) {
  const QSize size = menuPictureSize() * scale;
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size.width() / kWidth, size.height() / kHeight);
  draw(p, ink);
  return pixmap;
}

}  // namespace

QSize menuPictureSize() { return QSize(static_cast<int>(kWidth), static_cast<int>(kHeight)); }

QIcon menuPicture(int index, const QPalette& palette) {
  if (index < 0 || index >= kMenuPictureCount) return {};
  const Ink ink = inkOf(palette);
  QIcon icon;
  for (double scale : kScales) icon.addPixmap(drawn(kDrawings[index], ink, scale));
  return icon;
}

MenuPictureButton::MenuPictureButton(int index, QWidget* parent) : QPushButton(parent), index_(index) {
  setIconSize(menuPictureSize());
  draw();
}

void MenuPictureButton::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) draw();
  QPushButton::changeEvent(event);
}

void MenuPictureButton::draw() { setIcon(menuPicture(index_, palette())); }

}  // namespace rotalyx
