#pragma once
// SerialLink over QSerialPort. Port numbers 1..4 map to devices through a
// function (normally the "Comm Port n Device" settings). Opening applies the
// line settings and clears stale bytes; readAll() takes everything waiting,
// in Qt's buffer and still in the driver. Errors of an open port (a read
// failure, the device vanishing) are reported by the signal failed().

#include <QObject>
#include <QSerialPort>
#include <functional>
#include <string>

#include "dyno/serial_link.h"
#include "settings/settings.h"

namespace rotalyx {

class QtSerialLink : public QObject, public SerialLink {
  Q_OBJECT
 public:
  using DeviceForPort = std::function<std::string(int port)>;

  explicit QtSerialLink(DeviceForPort deviceForPort, QObject* parent = nullptr);
  // The devices of the "Comm Port n Device" settings.
  static DeviceForPort devicesFromSettings(const Settings& settings);
  // One device for every port number (the command line's DEVICE).
  static DeviceForPort fixedDevice(std::string device);

  void setPortNumber(int port) override { port_number_ = port; }
  int portNumber() const override { return port_number_; }
  bool open() override;
  void close() override;
  bool isOpen() const override { return port_.isOpen(); }
  bool setSettings(const std::string& settings) override;
  std::string settingsText() const override;
  int bytesWaiting() override;
  std::vector<uint8_t> readAll() override;
  bool write(const std::vector<uint8_t>& bytes) override;
  LinkError lastError() const override { return error_; }
  MissingRight missingRight() const override { return missingRight_; }

  std::string devicePath() const;

 signals:
  void dataReady();
  void failed(int number, const QString& description);

 private:
  struct Line {
    qint32 baud = 9600;
    QSerialPort::Parity parity = QSerialPort::NoParity;
    QSerialPort::DataBits dataBits = QSerialPort::Data8;
    QSerialPort::StopBits stopBits = QSerialPort::OneStop;
  };
  bool applyLine();
  int osPending() const;
  void setError(int number, const std::string& text);
  void noteMissingRight(const std::string& device);
  void onError(QSerialPort::SerialPortError error);

  DeviceForPort deviceForPort_;
  QSerialPort port_;
  int port_number_ = 1;
  Line line_;
  LinkError error_;
  MissingRight missingRight_;
  bool busy_ = false;  // inside open() or write(): they report their own errors
};

// How a QSerialPort error reads in the link's terms.
LinkError linkErrorFor(QSerialPort::SerialPortError error, const std::string& device, const QString& detail);

}  // namespace rotalyx
