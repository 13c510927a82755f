#pragma once
// The oval gearing frame (frmOvalGearing) on Qt: every control of the frame,
// named as designed, mirroring an OvalGearingModel over test arrays of its
// own (the analysis window's data set is never touched). After each action
// every widget is written from the model's form with its signals blocked, so
// the frame's own writes never count as typing. Return and Enter press the
// button the form names as the default.

#include <QGroupBox>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "calc/test_arrays.h"
#include "gearing/oval_gearing.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rotalyx {

class OvalGearingFrame : public QGroupBox {
  Q_OBJECT
 public:
  // `textWidth` measures a motor description in twips (the page text metrics).
  OvalGearingFrame(DataSetSource& dataSets, TrackFile& tracks, Settings& settings, Dialogs& dialogs,
                   std::function<double(std::string_view)> textWidth, QWidget* parent = nullptr);
  ~OvalGearingFrame() override;

  // Opening: the lists refilled, the track and motor of the analysis window's
  // data set selected. `arrays` gives the frame its starting data voltage.
  void open(const TestArrays& arrays, const std::string& trackName, const std::string& shortDescription,
            int32_t recordNumber);

  OvalGearingModel& model() { return *model_; }
  // The frame's battery buttons, as the page header names them.
  bool fourCells() const;
  bool niCd() const;
  // Whether a track was viewed, its calibrated voltage and its pack voltage.
  bool trackChosen() const;
  double calibratedVoltage() const;
  double packVoltage() const;

  // Writes every control from the model's form.
  void refresh();

 signals:
  // The track, its voltage or the battery buttons changed.
  void trackChanged();
  void closeClicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void build();
  void act(const std::function<void()>& action, bool wait = false);
  void showAlternateGears();
  QPushButton* defaultButton() const;

  TestArrays arrays_;
  std::unique_ptr<OvalGearingModel> model_;
  std::map<QObject*, TrackEntry> entries_;
  QComboBox* cboOGTrackNames_ = nullptr;
  QComboBox* cboOGShortDesc_ = nullptr;
  QComboBox* cboOGRecordNumber_ = nullptr;
  QLineEdit* txtOGLeftTireCar_ = nullptr;
  QLineEdit* txtOGRightTireCar_ = nullptr;
  QRadioButton* optNumberOfCells_[2] = {};
  QRadioButton* optBatteryType_[2] = {};
  QPushButton* cmdOGApply_ = nullptr;
  QPushButton* cmdOGChangeTires_ = nullptr;
  QPushButton* cmdOGSaveTrackSettings_ = nullptr;
  QLabel* lblOGEntryLocks_ = nullptr;
  bool writing_ = false;
};

}  // namespace rotalyx
