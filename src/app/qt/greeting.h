#pragma once
// The start screen: centred on the screen while the program gets ready
// (the track settings file is converted while it shows).

#include <QDialog>
#include <functional>

namespace rotalyx {

class Clock;
class FontPlatform;

class Greeting : public QDialog {
  Q_OBJECT
 public:
  // fonts: where given, the families to ask for (see displayFamily).
  explicit Greeting(QWidget* parent = nullptr, const FontPlatform* fonts = nullptr);

  // Shows the screen, runs `whileShown`, and keeps the screen up until
  // `seconds` have passed on `clock` since it appeared, with window events
  // running; then closes it.
  void showFor(double seconds, const Clock& clock, const std::function<void()>& whileShown);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace rotalyx
