#include "dyno/qt/qt_serial_link.h"

#include <QStringList>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace rotalyx {

namespace {

char parityLetter(QSerialPort::Parity p) {
  switch (p) {
    case QSerialPort::NoParity:
      return 'n';
    case QSerialPort::EvenParity:
      return 'e';
    case QSerialPort::OddParity:
      return 'o';
    case QSerialPort::MarkParity:
      return 'm';
    case QSerialPort::SpaceParity:
      return 's';
    default:
      return '?';
  }
}

std::string stopText(QSerialPort::StopBits s) {
  switch (s) {
    case QSerialPort::OneStop:
      return "1";
    case QSerialPort::OneAndHalfStop:
      return "1.5";
    case QSerialPort::TwoStop:
      return "2";
    default:
      return "?";
  }
}

}  // namespace

LinkError linkErrorFor(QSerialPort::SerialPortError error, const std::string& device, const QString& detail) {
  std::string where = " (" + device + ": " + detail.toStdString() + ")";
  switch (error) {
    case QSerialPort::DeviceNotFoundError:
      return {link_error::kInvalidPort, "Invalid port number" + where};
    case QSerialPort::PermissionError:
      return {link_error::kNotAvailable, "The hardware is not available (locked by another device)" + where};
    case QSerialPort::OpenError:
      return {link_error::kPortOpen, "Port already open" + where};
    case QSerialPort::NotOpenError:
      return {link_error::kPortNotOpen, "The device is not open" + where};
    case QSerialPort::UnsupportedOperationError:
      return {link_error::kSettingsFailed, "Could not set comm state" + where};
    case QSerialPort::ReadError:
      return {link_error::kReadFailed, "Error reading comm device" + where};
    case QSerialPort::ResourceError:
      return {link_error::kReadFailed, "The device was removed or stopped answering" + where};
    case QSerialPort::WriteError:
    case QSerialPort::TimeoutError:
      return {link_error::kWriteFailed, "Error writing comm device" + where};
    default:
      return {link_error::kUnknown, "Serial port error" + where};
  }
}

QtSerialLink::QtSerialLink(DeviceForPort deviceForPort, QObject* parent)
    : QObject(parent), deviceForPort_(std::move(deviceForPort)) {
  connect(&port_, &QSerialPort::readyRead, this, &QtSerialLink::dataReady);
  connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
}

QtSerialLink::DeviceForPort QtSerialLink::devicesFromSettings(const Settings& settings) {
  return [&settings](int port) { return settings.commPortDevice(port); };
}

QtSerialLink::DeviceForPort QtSerialLink::fixedDevice(std::string device) {
  return [device](int) { return device; };
}

std::string QtSerialLink::devicePath() const {
  if (port_number_ < 1 || !deviceForPort_) return "";
  return deviceForPort_(port_number_);
}

void QtSerialLink::setError(int number, const std::string& text) { error_ = {number, text}; }

void QtSerialLink::noteMissingRight(const std::string& device) {
  // Qt reports a port held by another program and a missing right alike;
  // only the second is put right by joining the device's group.
#ifdef Q_OS_UNIX
  if (::access(device.c_str(), R_OK | W_OK) == 0 || errno != EACCES) return;
  error_.number = link_error::kNoPermission;
  missingRight_ = {device, "", ""};
  struct stat st {};
  if (::stat(device.c_str(), &st) == 0)
    if (const group* g = ::getgrgid(st.st_gid)) missingRight_.deviceGroup = g->gr_name;
  if (const passwd* p = ::getpwuid(::geteuid())) missingRight_.userName = p->pw_name;
#else
  (void)device;
#endif
}

bool QtSerialLink::open() {
  if (port_.isOpen()) {
    setError(link_error::kPortOpen, "Port already open");
    return false;
  }
  std::string device = devicePath();
  if (device.empty()) {
    setError(link_error::kInvalidPort, "Invalid port number");
    return false;
  }
  // A device that is not there is said so at once: Qt would first look for
  // its lock file, and a lock another program holds under the same name
  // would come back as "not available".
  struct stat info {};
  if (::stat(device.c_str(), &info) != 0 && errno == ENOENT) {
    setError(link_error::kInvalidPort, "Invalid port number (" + device + ": no such device)");
    return false;
  }
  port_.setPortName(QString::fromStdString(device));
  busy_ = true;
  bool ok = port_.open(QIODevice::ReadWrite);
  busy_ = false;
  if (!ok) {
    error_ = linkErrorFor(port_.error(), device, port_.errorString());
    if (port_.error() == QSerialPort::PermissionError) noteMissingRight(device);
    port_.clearError();
    return false;
  }
  if (!applyLine()) {
    port_.close();
    return false;
  }
  // Whatever the device sent before this open belongs to no run.
  port_.clear(QSerialPort::Input);
  port_.readAll();
  return true;
}

void QtSerialLink::close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
}

bool QtSerialLink::applyLine() {
  bool ok = port_.setBaudRate(line_.baud) && port_.setParity(line_.parity) &&
            port_.setDataBits(line_.dataBits) && port_.setStopBits(line_.stopBits) &&
            port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!ok) {
    error_ = linkErrorFor(QSerialPort::UnsupportedOperationError, devicePath(), port_.errorString());
    port_.clearError();
  }
  return ok;
}

bool QtSerialLink::setSettings(const std::string& settings) {
  QStringList parts = QString::fromStdString(settings).trimmed().toLower().split(',');
  Line line;
  bool ok = parts.size() == 4;
  if (ok) line.baud = parts[0].trimmed().toInt(&ok);
  ok = ok && line.baud > 0;
  if (ok) {
    QString p = parts[1].trimmed();
    if (p == "n")
      line.parity = QSerialPort::NoParity;
    else if (p == "e")
      line.parity = QSerialPort::EvenParity;
    else if (p == "o")
      line.parity = QSerialPort::OddParity;
    else if (p == "m")
      line.parity = QSerialPort::MarkParity;
    else if (p == "s")
      line.parity = QSerialPort::SpaceParity;
    else
      ok = false;
  }
  if (ok) {
    int bits = parts[2].trimmed().toInt(&ok);
    ok = ok && bits >= 5 && bits <= 8;
    if (ok) line.dataBits = static_cast<QSerialPort::DataBits>(bits);
  }
  if (ok) {
    QString s = parts[3].trimmed();
    if (s == "1")
      line.stopBits = QSerialPort::OneStop;
    else if (s == "1.5")
      line.stopBits = QSerialPort::OneAndHalfStop;
    else if (s == "2")
      line.stopBits = QSerialPort::TwoStop;
    else
      ok = false;
  }
  if (!ok) {
    setError(link_error::kSettingsFailed, "Invalid property value: \"" + settings + "\"");
    return false;
  }
  line_ = line;
  return port_.isOpen() ? applyLine() : true;
}

std::string QtSerialLink::settingsText() const {
  if (!port_.isOpen()) return "";
  return std::to_string(port_.baudRate()) + "," + parityLetter(port_.parity()) + "," +
         std::to_string(static_cast<int>(port_.dataBits())) + "," + stopText(port_.stopBits());
}

int QtSerialLink::osPending() const {
#ifdef Q_OS_UNIX
  int n = 0;
  if (port_.isOpen() && ::ioctl(port_.handle(), FIONREAD, &n) == 0) return n;
#endif
  return 0;
}

int QtSerialLink::bytesWaiting() {
  if (!port_.isOpen()) return 0;
  return static_cast<int>(port_.bytesAvailable()) + osPending();
}

std::vector<uint8_t> QtSerialLink::readAll() {
  std::vector<uint8_t> out;
  if (!port_.isOpen()) {
    setError(link_error::kPortNotOpen, "The device is not open");
    return out;
  }
  QByteArray data = port_.readAll();
  out.assign(data.begin(), data.end());
#ifdef Q_OS_UNIX
  // Bytes the driver holds but Qt has not fetched yet come after Qt's own,
  // so reading them here keeps the order.
  int more = osPending();
  if (more > 0) {
    std::vector<uint8_t> buf(static_cast<size_t>(more));
    ssize_t got = ::read(port_.handle(), buf.data(), buf.size());
    if (got > 0) out.insert(out.end(), buf.begin(), buf.begin() + got);
  }
#endif
  return out;
}

bool QtSerialLink::write(const std::vector<uint8_t>& bytes) {
  if (!port_.isOpen()) {
    setError(link_error::kPortNotOpen, "The device is not open");
    return false;
  }
  busy_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{busy_};
  qint64 n = port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  if (n != static_cast<qint64>(bytes.size())) {
    error_ = linkErrorFor(QSerialPort::WriteError, devicePath(), port_.errorString());
    return false;
  }
  // Hand everything to the device now: a close right after a write would
  // otherwise drop what is still in Qt's buffer (the stop bytes).
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(1000)) {
      error_ = linkErrorFor(QSerialPort::WriteError, devicePath(), port_.errorString());
      return false;
    }
  }
  return true;
}

void QtSerialLink::onError(QSerialPort::SerialPortError error) {
  if (error == QSerialPort::NoError || busy_) return;
  error_ = linkErrorFor(error, devicePath(), port_.errorString());
  // A vanished device keeps signalling; report it once and let the owner close.
  if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError ||
      error == QSerialPort::WriteError)
    emit failed(error_.number, QString::fromStdString(error_.description));
}

}  // namespace rotalyx
