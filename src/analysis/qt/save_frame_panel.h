#pragma once
// The save frame (frmSaveFile) on Qt: mirrors the SaveFrameModel and hands
// every keystroke to it, so its limits and messages apply while typing.

#include <QGroupBox>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace rotalyx {

class SaveFrameModel;

class SaveFramePanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit SaveFramePanel(QWidget* parent = nullptr);

  // Shows what the model holds (after it opened or saved).
  void bind(SaveFrameModel* model);
  void refresh();

 signals:
  void saveClicked();
  void cancelClicked();

 private:
  void trackEdited(const QString& text);
  void shortEdited(const QString& text);
  void longEdited();

  SaveFrameModel* model_ = nullptr;
  bool mirroring_ = false;
  QComboBox* cmbTrackNames_ = nullptr;
  QLineEdit* txtRefNumber_ = nullptr;
  QLineEdit* txtShortDescription_ = nullptr;
  QPlainTextEdit* txtLongDescription_ = nullptr;
  QPushButton* cmdSave_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
};

}  // namespace rotalyx
