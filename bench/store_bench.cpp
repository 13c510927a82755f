// The data sets file at 100,000 records: the list builds, the next reference
// number and a delete near the start, each beside a plain read or a plain
// copy of the same file measured in the same run, and the peak memory; the
// Files tab's list box (track names and lines in one pass) in pairs with a
// plain read, alternated; and the peak memory of "rotalyx-data list --json"
// and "rotalyx-data lines --json" on the file.
//
//   bench_store_bench [RECORDS] [PAIRS]      (default 100000, 10)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_sets_bench_file.h"
#include "store/data_set_lists.h"
#include "store/data_sets_file.h"
#include "store/store_messages.h"

namespace fs = std::filesystem;
using namespace rotalyx;

namespace {

using bench::buildFile;
using bench::kChunk;
using bench::plainRead;

double seconds(const std::function<void()>& f, int repeats = 3) {
  double best = 1e100;
  for (int i = 0; i < repeats; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

void plainCopy(const std::string& from, const std::string& to, bool sync) {
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::unique_ptr<uint8_t[]> buf(new uint8_t[kChunk]);
  ssize_t got;
  while ((got = ::read(in, buf.get(), kChunk)) > 0)
    if (::write(out, buf.get(), static_cast<std::size_t>(got)) != got) std::exit(1);
  if (sync) ::fdatasync(out);
  ::close(in);
  ::close(out);
}

// The peak memory (KB) of rotalyx-data, found beside this program, run with
// these arguments and its output thrown away; -1 when it could not run.
long childPeakKb(const std::vector<std::string>& args) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec).parent_path() / "rotalyx-data";
  if (ec || !fs::exists(exe)) return -1;
  pid_t child = ::fork();
  if (child == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage u{};
  if (::wait4(child, &status, 0, &u) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return u.ru_maxrss;
}

double secondsOnce(const std::function<void()>& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// One pair: the list box's read and a plain read of the same file, one right
// after the other, so that both meet the same load; which goes first
// alternates from pair to pair.
struct ListBoxPair {
  double read, listBox;
};

ListBoxPair measureListBoxPair(const std::string& path, bool listFirst) {
  volatile uint64_t sink = 0;
  ListBoxPair pair{};
  auto read = [&] { pair.read = secondsOnce([&] { sink = sink + plainRead(path); }); };
  auto list = [&] {
    pair.listBox = secondsOnce([&] {
      DataSetListContents contents = ReadDataSetListContents(path, store_text::kAllTracks);
      sink = sink + contents.lines.size() + contents.trackNames.size();
    });
  };
  if (listFirst) {
    list();
    read();
  } else {
    read();
    list();
  }
  return pair;
}

struct Figures {
  double read, readAfterDelete, tracks, newest, newestKept, reference, copy, copySync, del;
  long peakAfterStoreOps, peakAfterLists;
  std::size_t listLines;
};

Figures measure(const std::string& folder, int records) {
  std::string path = DataSetsPathFor(folder);
  std::string copyPath = (fs::path(folder) / "plainCopy.abc").string();
  buildFile(path, records);
  plainRead(path);  // both sides read from the page cache
  Figures f{};
  volatile uint64_t sink = 0;
  f.read = seconds([&] { sink = sink + plainRead(path); });
  f.reference = seconds([&] { sink = sink + static_cast<uint64_t>(NextReferenceNumber(path)); });
  f.tracks = seconds([&] { sink = sink + DataSetTrackNames(path).size(); });
  f.newest = seconds([&] {
    ForEachDataSetLine(path, store_text::kAllTracks, [&](int32_t n, const std::string& text) {
      sink = sink + static_cast<uint64_t>(n) + text.size();
    });
  });
  f.copy = seconds([&] { plainCopy(path, copyPath, false); });
  f.copySync = seconds([&] { plainCopy(path, copyPath, true); });
  fs::remove(copyPath);
  f.del = seconds([&] { DeleteDataSet(path, 2); });
  f.peakAfterStoreOps = peakKb();
  // The delete wrote the file anew: the list box is held against a plain
  // read of that file.
  f.readAfterDelete = seconds([&] { sink = sink + plainRead(path); });
  // The list box keeps its lines (it shows them all), so
  // it is measured last and its memory shown on its own.
  f.newestKept = seconds([&] {
    DataSetListContents contents = ReadDataSetListContents(path, store_text::kAllTracks);
    f.listLines = contents.lines.size();
  });
  f.peakAfterLists = peakKb();
  fs::remove(path);
  return f;
}

struct ListFigures {
  std::vector<ListBoxPair> pairs;
  long listJsonPeak = 0, listJsonPeakSmall = 0, linesJsonPeak = 0, linesJsonPeakSmall = 0;
};

ListFigures measureLists(const std::string& folder, int records, int pairs) {
  ListFigures f;
  std::string path = DataSetsPathFor(folder);
  buildFile(path, records / 100);
  f.listJsonPeakSmall = childPeakKb({"list", path, "--json"});
  f.linesJsonPeakSmall = childPeakKb({"lines", path, "--json"});
  buildFile(path, records);
  plainRead(path);
  for (int i = 0; i < pairs; ++i) f.pairs.push_back(measureListBoxPair(path, i % 2 == 1));
  f.listJsonPeak = childPeakKb({"list", path, "--json"});
  f.linesJsonPeak = childPeakKb({"lines", path, "--json"});
  fs::remove(path);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  std::string pattern = (fs::temp_directory_path() / "rotalyx-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;

  long start = peakKb();
  Figures small = measure(folder, records / 100);
  Figures big = measure(folder, records);
  ListFigures lists = measureLists(folder, records, pairs);
  fs::remove_all(folder);

  double mb = static_cast<double>(records) * 2048 / 1e6;
  std::printf("data sets file: %d records, %.1f MB (page cache warm)\n\n", records, mb);
  std::printf("%-34s %10s %12s %8s %8s\n", "operation", "seconds", "baseline", "ratio", "target");
  auto row = [](const char* what, double t, double base, const char* baseName, double target) {
    double ratio = t / base;
    std::printf("%-34s %10.4f %12.4f %7.2fx %6.0fx  %s (%s)\n", what, t, base, ratio, target,
                ratio <= target ? "ok" : "OVER", baseName);
  };
  row("track list", big.tracks, big.read, "plain read", 2);
  row("newest-first list, lines visited", big.newest, big.read, "plain read", 2);
  row("list box: names + lines kept", big.newestKept, big.readAfterDelete, "plain read", 2);
  row("NextReferenceNumber", big.reference, big.read, "plain read", 2);
  row("delete record 2 (flushed)", big.del, big.copy, "plain copy", 3);
  row("delete record 2 (flushed)", big.del, big.copySync, "plain copy + flush", 3);
  std::printf("\npeak memory (ru_maxrss): start %ld KB\n", start);
  std::printf("  after count/read/reference/delete: %6ld KB with %d records, %6ld KB with %d records\n",
              small.peakAfterStoreOps, records / 100, big.peakAfterStoreOps, records);
  std::printf("  after the list box too:            %6ld KB with %d records, %6ld KB with %d records\n",
              small.peakAfterLists, records / 100, big.peakAfterLists, records);
  std::printf("  (the list box keeps its %zu lines, without the padding of the field)\n", big.listLines);

  std::printf("\nFiles tab list box (track names and lines kept, one pass) and a plain read, %d pairs:\n",
              pairs);
  double worst = 0;
  std::vector<double> ratios;
  for (std::size_t i = 0; i < lists.pairs.size(); ++i) {
    const ListBoxPair& p = lists.pairs[i];
    double ratio = p.listBox / p.read;
    worst = std::max(worst, ratio);
    ratios.push_back(ratio);
    std::printf("  pair %2zu (%s first): list box %8.4f s  plain read %8.4f s  %5.2fx  %s\n", i + 1,
                i % 2 == 1 ? "list" : "read", p.listBox, p.read, ratio, ratio <= 2 ? "ok" : "OVER");
  }
  std::sort(ratios.begin(), ratios.end());
  std::size_t half = ratios.size() / 2;
  double median = ratios.size() % 2 == 1 ? ratios[half] : (ratios[half - 1] + ratios[half]) / 2;
  std::printf("  every pair within 2x (the target on a quiet machine): %s (worst %.2fx)\n",
              worst <= 2 ? "ok" : "OVER", worst);
  std::printf("  median %.2fx (target 1.5x, under load such as stress-ng --cpu 8 too): %s\n", median,
              median <= 1.5 ? "ok" : "OVER");
  auto peakRow = [&](const char* command, long fewer, long all) {
    std::printf(
        "rotalyx-data %-12s %7ld KB with %d records, %7ld KB with %d records (target under 30 MB): %s\n",
        command, fewer, records / 100, all, records, all >= 0 && all < 30 * 1024 ? "ok" : "OVER");
  };
  std::printf("\npeak memory (ru_maxrss):\n");
  peakRow("list --json", lists.listJsonPeakSmall, lists.listJsonPeak);
  peakRow("lines --json", lists.linesJsonPeakSmall, lists.linesJsonPeak);
  return 0;
}
