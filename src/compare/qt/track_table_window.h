#pragma once
// The track comparison table in a scrollable window of its own: twelve sets
// make about 52 lines, more than a message box shows on a small screen.

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace rotalyx {

class TrackTableWindow : public QDialog {
  Q_OBJECT
 public:
  TrackTableWindow(const std::string& title, const std::string& text, QWidget* parent);
  QString text() const;

 private:
  QPlainTextEdit* txtTrackTable_;
};

}  // namespace rotalyx
