#pragma once
// A window's content that scrolls when the screen is too small for it,
// instead of pushing the window off the screen: it asks for the content's
// whole size, but can be made as small as a screen needs.

#include <QScrollArea>

namespace rotalyx {

class FittingScrollArea : public QScrollArea {
 public:
  // Takes `content` (the window's whole page) into the area.
  explicit FittingScrollArea(QWidget* content, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // The smallest a window's content may be made before it scrolls.
  static constexpr int kSmallestWidth = 240;
  static constexpr int kSmallestHeight = 160;
};

}  // namespace rotalyx
