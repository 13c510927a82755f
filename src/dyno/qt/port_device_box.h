#pragma once
// The device beside "Comm n" on the Set up tab: a box the path can be typed
// into (its line edit is txtCommDevice_n) with a list of the computer's
// serial ports (cboCommDevice_n). Choosing a listed port puts its device into
// the box and finishes the edit, as typing it and pressing Enter would.

#include <QComboBox>
#include <vector>

#include "dyno/port_list.h"

namespace rotalyx {

class PortDeviceBox : public QComboBox {
  Q_OBJECT
 public:
  PortDeviceBox(int port, QWidget* parent = nullptr);

  // New list entries; the text in the box stays as it is.
  void setChoices(const std::vector<PortChoice>& choices);
};

}  // namespace rotalyx
