#include "settings/qt/qsettings_store.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include "settings/settings.h"

namespace rotalyx {
namespace {

constexpr char kChildFileVariable[] = "ROTALYX_SETTINGS_CHILD_FILE";

// Writes a mixture of values the way the program does.
void writeSample(SettingsStore& store) {
  Settings s(store);
  s.saveNumber(setting_names::kDataVoltageSetting, 500);
  s.save(setting_names::kTorqueValue, std::string("  grams "));
  s.save(setting_names::kZoomLevel, std::string("75.00"));
  s.saveBool(setting_names::kPostExcel, true);
  s.saveNumber(setting_names::kMainTop, -1200);
  s.save(setting_names::kUserName, std::string("Pat Racer"));
  s.saveCommPortDevice(1, "/dev/pts/3");
}

void expectSample(const SettingsStore& store) {
  EXPECT_EQ(store.GetValue("Data Voltage Setting"), SettingValue{int32_t{500}});
  EXPECT_EQ(store.GetValue("Torque Value"), SettingValue{std::string("grams")});
  EXPECT_EQ(store.GetValue("Zoom Level"), SettingValue{int32_t{75}});
  EXPECT_EQ(store.GetValue("Post Excel"), SettingValue{int32_t{-1}});
  EXPECT_EQ(store.GetValue("Main.Top"), SettingValue{int32_t{-1200}});
  EXPECT_EQ(store.GetValue("User Name"), SettingValue{std::string("Pat Racer")});
  EXPECT_EQ(store.GetValue("Comm Port 1 Device"), SettingValue{std::string("/dev/pts/3")});
  EXPECT_EQ(store.GetValue("Gear Pitch"), SettingValue{});
}

// Disabled so that only the test below runs it, in a child process: reads the file a parent wrote,
// as a later run of the program would.
TEST(QSettingsStoreChild, DISABLED_ReadsWhatAnotherProcessWrote) {
  QString file = qEnvironmentVariable(kChildFileVariable);
  if (file.isEmpty()) GTEST_SKIP() << "runs only as the child of QSettingsStore.FreshProcessRecoversIntegers";
  QSettingsStore store(file);
  expectSample(store);
}

TEST(QSettingsStore, FreshProcessRecoversIntegers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString file = dir.filePath("settings.conf");
  {
    QSettingsStore store(file);
    writeSample(store);
    expectSample(store);
  }
  // The file holds no types: the integers are plain text there.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray text = f.readAll();
  EXPECT_TRUE(text.contains("Data%20Voltage%20Setting=500")) << text.toStdString();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(kChildFileVariable, file);
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests",
               "--gtest_filter=QSettingsStoreChild.DISABLED_ReadsWhatAnotherProcessWrote"});
  ASSERT_TRUE(child.waitForFinished(30000));
  QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

TEST(QSettingsStore, TheChangesOfOneActionReachTheDiskInOneWrite) {
  QTemporaryDir dir;
  const QString file = dir.filePath("settings.conf");
  QSettingsStore store(file);
  writeSample(store);
  EXPECT_EQ(store.flushCount(), 0);  // nothing written while the action runs
  QCoreApplication::processEvents();
  EXPECT_EQ(store.flushCount(), 1);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().contains("User%20Name=Pat Racer"));
  QCoreApplication::processEvents();
  EXPECT_EQ(store.flushCount(), 1);  // no change, no write

  store.DeleteKey("User Name");
  store.SaveValue("Zoom Level", int32_t{100});
  QCoreApplication::processEvents();
  EXPECT_EQ(store.flushCount(), 2);
}

TEST(QSettingsStore, HandWrittenFileReadsWithTypesRecovered) {
  QTemporaryDir dir;
  QString file = dir.filePath("settings.conf");
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[General]\nComm%20Port%20Selected=2\nFlywheel%20Type=steel\nMain.Left=-15\nEmpty=\n");
  f.close();
  QSettingsStore store(file);
  EXPECT_EQ(store.GetValue("Comm Port Selected"), SettingValue{int32_t{2}});
  EXPECT_EQ(store.GetValue("Flywheel Type"), SettingValue{std::string("steel")});
  EXPECT_EQ(store.GetValue("Main.Left"), SettingValue{int32_t{-15}});
  EXPECT_EQ(store.GetValue("Empty"), SettingValue{std::string()});
  EXPECT_TRUE(store.KeyExists("Empty"));
  Settings settings(store);
  EXPECT_EQ(settings.commPort(), 2);
  EXPECT_EQ(settings.flywheel(), FlywheelType::Steel);
}

TEST(QSettingsStore, TextStopsAtItsFirstNulAndOtherKindsReadEmpty) {
  QTemporaryDir dir;
  QString file = dir.filePath("settings.conf");
  {
    QSettings raw(file, QSettings::IniFormat);
    raw.setValue("Flywheel Type", QString::fromUtf8("aluminum\0junk", 13));
    raw.setValue("Odd", QStringList{"a", "b"});
    raw.sync();
  }
  QSettingsStore store(file);
  EXPECT_EQ(store.GetValue("Flywheel Type"), SettingValue{std::string("aluminum")});
  EXPECT_EQ(store.GetValue("Odd"), SettingValue{std::string()});
}

TEST(QSettingsStore, DeleteAndExistence) {
  QTemporaryDir dir;
  QString file = dir.filePath("settings.conf");
  QSettingsStore store(file);
  EXPECT_FALSE(store.KeyExists("Zoom Level"));
  EXPECT_TRUE(Settings(store).isFirstStart());
  store.SaveValue("Zoom Level", int32_t{90});
  EXPECT_TRUE(store.KeyExists("Zoom Level"));
  store.DeleteKey("Zoom Level");
  EXPECT_FALSE(store.KeyExists("Zoom Level"));
  EXPECT_EQ(QSettingsStore(file).GetValue("Zoom Level"), SettingValue{});
}

// Run in a child process with XDG_CONFIG_HOME set, by the test below.
TEST(QSettingsStoreChild, DISABLED_DefaultPlaceFollowsXdgConfigHome) {
  QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
  ASSERT_FALSE(home.isEmpty());
  QSettingsStore store;
  EXPECT_EQ(store.location(), home + "/Quorvel SoftWare/The Rotalyx Machine II.conf");
  store.SaveValue("Zoom Level", int32_t{80});
  EXPECT_EQ(QSettingsStore(store.location()).GetValue("Zoom Level"), SettingValue{int32_t{80}});
}

#ifndef _WIN32
TEST(QSettingsStore, ProgramSettingsFollowXdgConfigHome) {
  QTemporaryDir dir;
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_CONFIG_HOME", dir.path());
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(),
              {"--gtest_also_run_disabled_tests",
               "--gtest_filter=QSettingsStoreChild.DISABLED_DefaultPlaceFollowsXdgConfigHome"});
  ASSERT_TRUE(child.waitForFinished(30000));
  QByteArray out = child.readAllStandardOutput() + child.readAllStandardError();
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
  EXPECT_TRUE(QFile::exists(dir.filePath("Quorvel SoftWare/The Rotalyx Machine II.conf")));
}
#endif

TEST(QSettingsStore, ProgramSettingsLiveUnderTheMakerAndProgramNames) {
  QSettingsStore store;
#ifdef _WIN32
  EXPECT_TRUE(store.location().endsWith("Software\\Quorvel SoftWare\\The Rotalyx Machine II"));
#else
  EXPECT_TRUE(store.location().endsWith("/Quorvel SoftWare/The Rotalyx Machine II.conf"))
      << store.location().toStdString();
#endif
}

}  // namespace
}  // namespace rotalyx
