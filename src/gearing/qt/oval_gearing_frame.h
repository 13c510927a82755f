#pragma once
// The oval gearing frame (frmOvalGearing) over its presentation model: every
// control of the frame by its established name, written from the model's form
// after each action (with the controls' signals blocked, so the program's own
// writes never count as typing). The frame has test arrays of its own, so it
// never disturbs the data set of the window that hosts it.

#include <QGroupBox>
#include <QPointer>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "calc/test_arrays.h"
#include "gearing/oval_gearing.h"
#include "gearing/qt/alternate_gearing_window.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace rotalyx {

struct ProgramState;

class OvalGearingFrame : public QGroupBox {
  Q_OBJECT
 public:
  // `measure` gives a text's width in twips in the page font, so the motor
  // list shortens its descriptions the same on every screen.
  OvalGearingFrame(ProgramState& state, std::function<double(std::string_view)> measure,
                   QWidget* parent = nullptr);
  ~OvalGearingFrame() override;

  // Opening: the lists filled, the track and motor of the hosting window's
  // data set selected, its curves computed at `dataVoltage` or the track's.
  void open(const std::string& trackName, const std::string& shortDescription, int32_t recordNumber,
            double dataVoltage);
  const OvalGearingModel& model() const { return *model_; }
  // The voltage "View Data At Operating Voltage" uses; none before a track was viewed.
  std::optional<double> operatingVoltage() const { return rotalyx::operatingVoltage(model_->form()); }
  // Writes every control from the model's form.
  void showForm();
  AlternateGearing* alternateGearing() const { return alternate_.data(); }

 signals:
  void dataVoltageChanged(double volts);
  void batteryChanged();
  void closeRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  // Runs one model action, then mirrors the form; with the wait cursor when asked.
  void act(const std::function<void()>& action, bool wait = false);
  void showLists();
  void showAlternateGears();
  QPushButton* defaultButton() const;

  ProgramState& state_;
  TestArrays arrays_;
  std::unique_ptr<OvalGearingModel> model_;
  std::map<std::string, QWidget*> textControls_;
  std::array<QLineEdit*, kTrackEntryCount> entries_{};
  QComboBox* trackNames_ = nullptr;
  QComboBox* shortDescs_ = nullptr;
  QComboBox* recordNumbers_ = nullptr;
  std::array<QRadioButton*, 2> cells_{};
  std::array<QRadioButton*, 2> batteryTypes_{};
  QPushButton* apply_ = nullptr;
  QPushButton* changeTires_ = nullptr;
  QPushButton* save_ = nullptr;
  QPointer<AlternateGearing> alternate_;
};

}  // namespace rotalyx
