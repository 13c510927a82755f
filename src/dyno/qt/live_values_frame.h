#pragma once
// frmTestRunning: the group box whose caption holds the headings of the live
// values, with each value label kept centred under its heading word as the
// frame is shown and resized.

#include <QGroupBox>
#include <QLabel>
#include <array>

namespace rotalyx {

class LiveValuesFrame : public QGroupBox {
 public:
  explicit LiveValuesFrame(QWidget* parent = nullptr);

  // The row that holds the three value labels (lblTestResults(1..3)); the
  // frame places them in it.
  void setValueRow(QWidget* row, const std::array<QLabel*, 3>& values);
  // The caption's rectangle in the frame, as the style draws it.
  QRect captionRect() const;
  // The frame's width that shows the whole caption.
  int captionWidth() const;
  // Places the labels under their headings (also after a caption or text change).
  void placeValues();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // The row as high as its values, the frame as wide as its whole caption.
  void fitContent();

  QWidget* row_ = nullptr;
  std::array<QLabel*, 3> values_{};
  bool fitted_ = false;
};

}  // namespace rotalyx
