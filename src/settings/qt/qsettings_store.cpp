#include "settings/qt/qsettings_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QVariant>
#include <limits>

#include "settings/settings_value.h"

namespace rotalyx {

namespace {

QString qKey(const std::string& key) { return QString::fromStdString(key); }

}  // namespace

QSettingsStore::QSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kSettingsOrganisation, kSettingsApplication)) {}

QSettingsStore::QSettingsStore(const QString& settingsFile)
    : settings_(std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)) {}

QSettingsStore::~QSettingsStore() { flush(); }

SettingValue QSettingsStore::GetValue(const std::string& key) const {
  QString k = qKey(key);
  if (!settings_->contains(k)) return SettingValue{};
  QVariant v = settings_->value(k);
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
      bool ok = false;
      qlonglong n = v.toLongLong(&ok);
      if (ok && n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return SettingValue{static_cast<int32_t>(n)};
      return SettingValue{std::string()};
    }
    case QMetaType::QString: {
      QString s = v.toString();
      qsizetype nul = s.indexOf(QChar(u'\0'));
      if (nul >= 0) s.truncate(nul);
      SettingValue text{s.toStdString()};
      if (auto n = settingInteger(text)) return SettingValue{*n};
      return text;
    }
    default:
      // Any other kind of value reads as an empty text.
      return SettingValue{std::string()};
  }
}

void QSettingsStore::SaveValue(const std::string& key, const SettingValue& value) {
  SettingValue stored = storedSettingValue(value);
  if (const auto* n = std::get_if<int32_t>(&stored)) {
    settings_->setValue(qKey(key), static_cast<int>(*n));
  } else {
    settings_->setValue(qKey(key), QString::fromStdString(settingText(stored)));
  }
  scheduleFlush();
}

void QSettingsStore::scheduleFlush() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->thread() != QThread::currentThread()) {
    flushPending_ = true;
    flush();
    return;
  }
  if (flushPending_) return;
  flushPending_ = true;
  QTimer::singleShot(0, &flushContext_, [this] { flush(); });
}

void QSettingsStore::flush() {
  if (!flushPending_) return;
  flushPending_ = false;
  settings_->sync();
  ++flushes_;
}

bool QSettingsStore::KeyExists(const std::string& key) const { return settings_->contains(qKey(key)); }

void QSettingsStore::DeleteKey(const std::string& key) {
  settings_->remove(qKey(key));
  scheduleFlush();
}

QString QSettingsStore::location() const { return settings_->fileName(); }

}  // namespace rotalyx
