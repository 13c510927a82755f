#pragma once
// The pictures on the results window's six Motor Information Menu buttons,
// drawn in code: 0 the performance graph (power and torque over a grid), 1
// amps and RPM against time, 2 the time based data table, 3 a crosshair on a
// curve, 4 an oval track (the gearing calculator), 5 a floppy disk (the save
// frame). Each icon holds the picture drawn at several scales, so it is crisp
// on a normal and a high-DPI screen; its disabled form is QIcon's own. The
// outlines and paper take the palette's colours, so the button draws its
// picture again when the palette changes.

#include <QIcon>
#include <QPushButton>
#include <QSize>

class QPalette;

namespace rotalyx {

inline constexpr int kMenuPictureCount = 6;

// The size the pictures are drawn for, in device-independent pixels.
QSize menuPictureSize();

// The picture of button `index` (0 to 5), with outlines and paper in the
// colours of `palette`; a null icon for any other index.
QIcon menuPicture(int index, const QPalette& palette);

// A button showing picture `index`, drawn again whenever its palette or the
// style changes.
class MenuPictureButton : public QPushButton {
 public:
  MenuPictureButton(int index, QWidget* parent);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void draw();
  int index_;
};

}  // namespace rotalyx
