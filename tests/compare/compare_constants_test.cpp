// The motor constants of compared sets made from the simulated dyno's runs of
// motors whose constants are known, kept as data sets and read back as the
// comparison reads them; and how many reads a comparison costs.
#include "compare/compare_constants.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "calc/live_run.h"
#include "compare/compare_model.h"
#include "motor/sim_pairs.h"
#include "store/data_set_load.h"
#include "store/data_sets_file.h"
#include "support/posix_only.h"
#include "support/temp_folder.h"

namespace rotalyx {
namespace {

using motor::testing::motorRun;
using motor::testing::simulatedPairs;

// One simulated run kept as a data set, as the save window keeps it.
DataSetRecord SimulatedRecord(const dynosim::SessionOptions& run, const std::string& name) {
  const TestArrays a = LiveRunOfPairs(simulatedPairs(run), kAluminumFlywheel, 5.0);
  return BuildRunRecord(a, CurrentDataSetTexts{"Oval One", name, "simulated"}, true, 1);
}

class CompareConstants : public ::testing::Test {
 protected:
  void SetUp() override { path = (folder.path() / "allData.abc").string(); }
  std::vector<ConstantsRow> Rows(const std::vector<dynosim::SessionOptions>& runs, int reference = 0) {
    std::vector<int32_t> records;
    for (std::size_t i = 0; i < runs.size(); ++i)
      records.push_back(AppendDataSet(path, SimulatedRecord(runs[i], "run " + std::to_string(i + 1))));
    FileDataSetSource source(path);
    const LoadedSets loaded = loadCompareSets(source, records, 5.0);
    std::vector<motor::MotorFit> fits;
    for (const CompareSet& s : loaded.sets) fits.push_back(fitCompareSet(s, {}));
    return compareConstants(loaded.sets, fits, reference);
  }
  testing::TempFolder folder;
  std::string path;
};

TEST_F(CompareConstants, RealChangesAreMarkedAndTheNoiseOfARunIsNot) {
  constexpr float kFly = kAluminumFlywheel;
  const dynosim::SessionOptions first = motorRun(6000, 0.08, 3.0, kFly, 1);
  struct Case {
    const char* what;
    dynosim::SessionOptions run;
    ConstantMarks marks;
  } cases[] = {
      {"a second run of the same motor", motorRun(6000, 0.08, 3.0, kFly, 2), {false, false, false}},
      {"a third run of the same motor", motorRun(6000, 0.08, 3.0, kFly, 7), {false, false, false}},
      {"a resistance 5 % higher", motorRun(6000, 0.084, 3.0, kFly, 3), {false, true, false}},
      {"broken in: the no-load current falls", motorRun(6000, 0.08, 2.6, kFly, 4), {false, false, true}},
      {"a rewind of 5 % more Kv", motorRun(6300, 0.08, 3.0, kFly, 5), {true, false, false}},
      {"hot: resistance up, Kv down", motorRun(5880, 0.088, 3.0, kFly, 6), {true, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    const auto rows = Rows({first, c.run});
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_TRUE(rows[0].ok && rows[1].ok) << rows[0].refusal << rows[1].refusal;
    EXPECT_TRUE(rows[0].reference);
    EXPECT_FALSE(rows[0].hasChange);
    EXPECT_FALSE(rows[0].marks.kv || rows[0].marks.resistance || rows[0].marks.noLoadCurrent);
    ASSERT_TRUE(rows[1].hasChange);
    EXPECT_EQ(rows[1].marks.kv, c.marks.kv) << rows[1].change.kv;
    EXPECT_EQ(rows[1].marks.resistance, c.marks.resistance) << rows[1].change.resistance;
    EXPECT_EQ(rows[1].marks.noLoadCurrent, c.marks.noLoadCurrent) << rows[1].change.noLoadCurrent;
    // The fit finds the simulated motor's own constants within its uncertainty.
    const auto& m = c.run.motor;
    EXPECT_NEAR(rows[1].value.kv, m.kvRpmPerVolt, 3 * rows[1].sigma.kv);
    EXPECT_NEAR(rows[1].value.resistance, m.circuitOhms(), 3 * rows[1].sigma.resistance);
    EXPECT_NEAR(rows[1].value.noLoadCurrent, m.noLoadAmps, 3 * rows[1].sigma.noLoadCurrent);
    EXPECT_NEAR(rows[1].change.kv, rows[1].value.kv - rows[0].value.kv, 1e-9);
  }
}

TEST_F(CompareConstants, TheChangesAreFromTheReferenceSet) {
  const auto rows =
      Rows({motorRun(6000, 0.08, 3.0, kAluminumFlywheel, 1), motorRun(6000, 0.084, 3.0, kAluminumFlywheel, 3),
            motorRun(6000, 0.08, 3.0, kAluminumFlywheel, 2)},
           1);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].reference);
  EXPECT_FALSE(rows[1].hasChange);
  // Both cold runs are told from the warm one, and both are marked.
  for (std::size_t i : {0u, 2u}) {
    EXPECT_FALSE(rows[i].reference);
    EXPECT_NEAR(rows[i].change.resistance, rows[i].value.resistance - rows[1].value.resistance, 1e-12);
    EXPECT_LT(rows[i].change.resistance, 0);
    EXPECT_TRUE(rows[i].marks.resistance);
  }
  // The text table: the reference named, the real change marked, the mark explained.
  const std::string text = constantsText(rows);
  EXPECT_NE(text.find("reference"), std::string::npos);
  EXPECT_NE(text.find(" *  "), std::string::npos);
  EXPECT_NE(text.find("* the change is more than twice the combined uncertainty"), std::string::npos);
  const auto cells = constantsCells(rows);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[1][2], "reference");
  EXPECT_EQ(cells[0][0], "run 1");
  EXPECT_NE(cells[0][4].find(" *"), std::string::npos);  // the resistance's change
  EXPECT_EQ(cells[0][2].find(" *"), std::string::npos);  // Kv: the same motor
}

TEST(ChangeIsReal, TwiceTheCombinedUncertainty) {
  struct {
    double a, sa, b, sb;
    bool real;
  } cases[] = {
      {10, 3, 0, 4, false},  // 10 = 2 x 5: not more than twice
      {10.01, 3, 0, 4, true}, {-10.01, 3, 0, 4, true},        {1, 0, 1, 0, false},
      {1, 0, 0, 0, true},     {std::nan(""), 1, 0, 1, false}, {1, std::nan(""), 0, 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(changeIsReal(c.a, c.sa, c.b, c.sb), c.real) << c.a << " " << c.sa;
}

// The read calls and bytes this process made so far (Linux).
struct ReadCount {
  long long calls = -1, bytes = -1;
};
ReadCount ReadsSoFar() {
  std::ifstream in("/proc/self/io");
  ReadCount r;
  std::string key;
  long long value = 0;
  while (in >> key >> value) {
    if (key == "syscr:") r.calls = value;
    if (key == "rchar:") r.bytes = value;
  }
  return r;
}

// A source that only lists and loads one record at a time: the comparison
// then lists the whole file first, as it did before it read by position.
class ListingSource : public DataSetSource {
 public:
  explicit ListingSource(const std::string& path) : file_(path) {}
  std::vector<DataSetListing> listDataSets() override { return file_.listDataSets(); }
  bool loadDataSet(int32_t n, TestArrays& arrays, CurrentDataSetTexts& texts) override {
    return file_.loadDataSet(n, arrays, texts);
  }

 private:
  FileDataSetSource file_;
};

TEST(CompareReads, OnlyTheChosenRecordsAreReadWhateverTheFileSize) {
  // Under Wine /proc/self/io is there too, but it counts Wine's own reads.
  ROTALYX_POSIX_ONLY("counts the process's own reads in /proc/self/io");
  if (ReadsSoFar().calls < 0) GTEST_SKIP() << "no read counts here";
  testing::TempFolder folder;
  struct Sizes {
    int records;
    ReadCount reads;
  } sizes[] = {{1000, {}}, {100000, {}}};
  const std::vector<int32_t> chosen{3, 1, 12, 7, 5, 9, 2, 11, 4, 10, 6, 8};
  for (auto& size : sizes) {
    const std::string path = (folder.path() / ("allData" + std::to_string(size.records) + ".abc")).string();
    for (int i = 1; i <= 12; ++i)
      AppendDataSet(path, SimulatedRecord(
                              motorRun(5800 + 40 * i, 0.08, 3.0, kAluminumFlywheel, static_cast<unsigned>(i)),
                              "motor " + std::to_string(i)));
    // The rest of the file: records of zeros, left sparse.
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size.records) * kDataSetRecordSize);
    FileDataSetSource source(path);
    // Reading the counts is itself counted: the cost of one look is taken off.
    const ReadCount look0 = ReadsSoFar(), look1 = ReadsSoFar();
    const ReadCount before = ReadsSoFar();
    const LoadedSets loaded = loadCompareSets(source, chosen, 5.0);
    ReadCount after = ReadsSoFar();
    after.calls -= look1.calls - look0.calls;
    after.bytes -= look1.bytes - look0.bytes;
    ASSERT_EQ(loaded.sets.size(), 12u);
    EXPECT_EQ(loaded.sets[0].name, "motor 3");
    EXPECT_TRUE(loaded.missing.empty());
    size.reads = {after.calls - before.calls, after.bytes - before.bytes};
    // One read of each chosen record, and nothing else of the file (the
    // counts' own text may grow by a digit meanwhile).
    EXPECT_EQ(size.reads.calls, 12) << size.records;
    EXPECT_NEAR(static_cast<double>(size.reads.bytes), 12.0 * kDataSetRecordSize, 8) << size.records;
    // Listing first reads the whole file, which these counts do see.
    ListingSource listing(path);
    const ReadCount listed0 = ReadsSoFar();
    EXPECT_EQ(loadCompareSets(listing, chosen, 5.0).sets.size(), 12u);
    EXPECT_GE(ReadsSoFar().bytes - listed0.bytes, static_cast<long long>(size.records) * kDataSetRecordSize);
  }
  EXPECT_EQ(sizes[0].reads.calls, sizes[1].reads.calls);
  EXPECT_NEAR(static_cast<double>(sizes[0].reads.bytes), static_cast<double>(sizes[1].reads.bytes), 8);
}

}  // namespace
}  // namespace rotalyx
