#include "app/qt/program_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "gearing/gearing_sources.h"
#include "settings/settings_store.h"
#include "state/program_state.h"
#include "store/data_sets_file.h"
#include "support/fake_dialogs.h"
#include "support/sample_motors.h"

namespace rotalyx {
namespace {

TEST(ProgramWindowsTest, OpensTheComparisonMaximisedAndHandsBackOnClose) {
  QTemporaryDir dir;
  const std::filesystem::path root = dir.path().toStdString();
  const std::string data = (root / "allData.abc").string();
  AppendDataSet(data, testing::motorRecord("Oval One", "Stock motor A"));
  AppendDataSet(data, testing::motorRecord("Oval One", "Hot wind B", {34000, 120, 6, 1.0}));
  MemorySettingsStore store;
  testing::FakeDialogs dialogs;
  FileDataSetSource source(data);
  DiskTrackFile tracks(trackFilePath(root));
  ProgramState state(store, dialogs, source, tracks, root, data);
  QWidget owner;
  ProgramWindows windows(state, &owner, {});
  state.opener = &windows;

  EXPECT_TRUE(state.opener->comparisonAvailable());
  state.opener->openComparison({2, 1});
  ASSERT_TRUE(windows.comparison());
  EXPECT_TRUE(windows.comparison()->isVisible());
  EXPECT_TRUE(windows.comparison()->windowState() & Qt::WindowMaximized);
  ASSERT_EQ(windows.comparison()->model().sets().size(), 2u);
  EXPECT_EQ(windows.comparison()->model().sets()[0].name, "Hot wind B");
  // A second pick replaces the first window.
  state.opener->openComparison({1});
  ASSERT_TRUE(windows.comparison());
  EXPECT_EQ(windows.comparison()->model().sets().size(), 1u);
  state.opener->closeAll();
  QApplication::processEvents();
  EXPECT_FALSE(windows.comparison());
  EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace rotalyx
