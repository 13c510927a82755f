#include "converter/conversion.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <optional>

#include "base/platform_file.h"
#include "converter/converter_messages.h"
#include "converter/source_files.h"
#include "store/data_set_lists.h"
#include "store/data_sets_file.h"

namespace rotalyx {

namespace ct = converter_text;
namespace fs = std::filesystem;

namespace {

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

class Pass {
 public:
  Pass(const std::string& dataSetsPath, const ConversionOptions& options, std::vector<std::string>& tracks)
      : dataSetsPath_(dataSetsPath), options_(options), tracks_(tracks) {}

  void convert(const ConverterEntry& entry) {
    switch (ConverterFileKindOf(fileNameOf(entry.path))) {
      case ConverterFileKind::Transfer:
        convertTransfer(entry);
        break;
      case ConverterFileKind::Dos:
        convertDos(entry);
        break;
      case ConverterFileKind::Other:
        skip(entry, SkipKind::OtherExtension, std::string(ct::kOtherExtension));
        break;
    }
  }

  ConversionResult& result() { return result_; }

 private:
  void skip(const ConverterEntry& entry, SkipKind kind, const std::string& reason) {
    result_.skipped.push_back({entry.path, kind, reason});
    if (kind == SkipKind::Problem) result_.problems.push_back({entry.path, reason});
  }

  void convertTransfer(const ConverterEntry& entry) {
    if (options_.selectedOnly && !entry.selected)
      return skip(entry, SkipKind::NotSelected, std::string(ct::kNotSelected));
    std::string reason;
    auto bytes = ReadTransferFile(entry.path, reason);
    if (!bytes) return skip(entry, SkipKind::Problem, reason);
    // Appended as it stands: the record's fields carry every one of its bytes.
    const DataSetRecord record = DataSetRecord::fromBytes(bytes->data());
    if (std::optional<std::string> why = RecordWithoutTestReason(record))
      return skip(entry, SkipKind::Problem, std::string(ct::kWouldNotLoad) + *why);
    append(entry, ConverterFileKind::Transfer, record);
  }

  void convertDos(const ConverterEntry& entry) {
    if (options_.selectedOnly && !entry.selected) {
      result_.markedFilesSkipped = false;  // as the pass has always done
      return skip(entry, SkipKind::NotSelected, std::string(ct::kNotSelected));
    }
    std::string reason;
    auto source = SourceFile::open(entry.path, reason);
    if (!source) return skip(entry, SkipKind::Problem, reason);
    if (source->size() != kDosFileSize) return skip(entry, SkipKind::Problem, DosSizeReason(source->size()));
    auto bytes = source->read(kDosFileSize, reason);
    if (!bytes) return skip(entry, SkipKind::Problem, reason);
    const DosTestFile dos = *ParseDosTestFile(bytes->data(), bytes->size());

    int markFd = -1;
    if (!options_.selectedOnly) {
      if (dos.converted()) {
        result_.markedFilesSkipped = true;
        return skip(entry, SkipKind::AlreadyConverted, std::string(ct::kAlreadyConverted));
      }
      // The mark must be writable before the data set goes in, or the file
      // would be added again by every later pass.
      markFd = openForMark(entry.path, source->fd(), reason);
      if (markFd < 0) return skip(entry, SkipKind::Problem, reason);
    }
    struct Closer {
      int fd;
      ~Closer() {
        if (fd >= 0) platform::closeFile(fd);
      }
    } closer{markFd};

    const std::string name = fileNameOf(entry.path);
    DataSetRecord record = BuildDosDataSet(dos, name, options_.date, options_.time);
    if (std::optional<std::string> why = RecordWithoutTestReason(record))
      return skip(entry, SkipKind::Problem, std::string(ct::kWouldNotLoad) + *why);
    if (markFd < 0) {
      append(entry, ConverterFileKind::Dos, record);
      return;
    }
    // Marked "in progress" before the data set goes in and "converted" after:
    // a pass stopped anywhere leaves either an untouched file, or one in
    // progress whose data set the next pass looks for before adding it.
    if (!dos.inProgress()) {
      if (std::optional<std::string> failed = writeMarkBytes(markFd, kInProgressMarkBytes))
        return skip(entry, SkipKind::Problem, std::string(ct::kCannotWrite) + *failed);
    }
    if (!append(entry, ConverterFileKind::Dos, record, dos.inProgress() ? &dos : nullptr, name)) {
      // Not added: the file goes back to the mark it had.
      std::array<uint8_t, 4> before{};
      std::memcpy(before.data(), bytes->data() + dos_layout::kMark, before.size());
      writeMarkBytes(markFd, before);
      return;
    }
    if (std::optional<std::string> failed = writeMarkBytes(markFd, kConvertedMarkBytes))
      result_.problems.push_back({entry.path, std::string(ct::kNotMarked) + *failed});
  }

  // The file opened for writing the mark, checked to be the file just read.
  static int openForMark(const std::string& path, int readFd, std::string& reason) {
    int fd = platform::openFile(path, platform::OpenMode::ReadWrite);
    if (fd < 0) {
      const int err = errno;
      reason = (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY)
                   ? std::string(ct::kReadOnly)
                   : std::string(ct::kCannotWrite) + std::strerror(err);
      return -1;
    }
    const std::optional<platform::FileIdentity> written = platform::identityOf(fd);
    if (!written || written != platform::identityOf(readFd)) {
      platform::closeFile(fd);
      reason = std::string(ct::kCannotRead) + "it was replaced while it was read";
      return -1;
    }
    return fd;
  }

  // The four mark bytes written and flushed to disk; the cause when not.
  static std::optional<std::string> writeMarkBytes(int fd, const std::array<uint8_t, 4>& mark) {
    std::size_t done = 0;
    while (done < mark.size()) {
      const std::int64_t put =
          platform::writeAt(fd, mark.data() + done, mark.size() - done, dos_layout::kMark + done);
      if (put <= 0) return std::string(std::strerror(errno));
      done += static_cast<std::size_t>(put);
    }
    if (!platform::flushFile(fd)) return std::string(std::strerror(errno));
    return std::nullopt;
  }

  // Appends the record, or with `resumed` (a DOS file a stopped pass left in
  // progress) first looks for its data set among the records on file and
  // takes the one found: looking and appending hold one lock.
  bool append(const ConverterEntry& entry, ConverterFileKind kind, const DataSetRecord& record,
              const DosTestFile* resumed = nullptr, const std::string& name = {}) {
    int32_t n = 0;
    try {
      DataSetsFile file = OpenDataSetsFile(dataSetsPath_, FileAccess::Write);
      if (resumed)
        for (int32_t i = DataSetCount(file); i >= 1 && n == 0; --i)
          if (IsDataSetOf(*resumed, name, file.recordData(i))) n = i;
      if (n == 0) n = AppendDataSet(file, record);
    } catch (const std::exception& e) {
      skip(entry, SkipKind::Problem, std::string(ct::kNotAdded) + e.what());
      return false;
    }
    result_.added.push_back({entry.path, kind, n});
    result_.anythingAdded = true;
    std::string track = CleanTrackName(record.trackNameText());
    if (!track.empty() && std::find(tracks_.begin(), tracks_.end(), track) == tracks_.end())
      tracks_.push_back(track);
    return true;
  }

  const std::string& dataSetsPath_;
  const ConversionOptions& options_;
  std::vector<std::string>& tracks_;
  ConversionResult result_;
};

std::string localTimeText(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local = platform::localTime(now);
  char text[64];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

}  // namespace

ConversionResult RunConversion(const std::string& dataSetsPath, const std::vector<ConverterEntry>& entries,
                               const ConversionOptions& options, std::vector<std::string>& tracks) {
  Pass pass(dataSetsPath, options, tracks);
  for (const ConverterEntry& entry : entries) pass.convert(entry);
  ConversionResult& result = pass.result();
  try {
    result.recordsOnFile = DataSetCount(dataSetsPath);
  } catch (const std::exception&) {
    result.recordsOnFile = -1;
  }
  result.message = ConversionMessage(result, options);
  return std::move(result);
}

Message ConversionMessage(const ConversionResult& result, const ConversionOptions& options) {
  std::string text;
  if (result.markedFilesSkipped) {
    text = ct::kPreviouslyAdded;
    if (!result.anythingAdded) text.append("\n\n").append(ct::kNoneAdded);
  } else if (!result.anythingAdded) {
    text = ct::kNoneAdded;
  } else if (options.selectedOnly) {
    text = ct::kSelectedAdded;
  } else {
    text = ConvertedOnText(options.date, options.time);
  }
  if (!result.problems.empty()) {
    text.append("\n\n").append(ct::kProblemsHeading);
    for (const FileProblem& p : result.problems)
      text.append("\n").append(fileNameOf(p.file)).append(": ").append(p.reason);
  }
  return Message{
      std::string(ct::kMessageTitle), text,
      result.problems.empty() && result.anythingAdded ? MessageIcon::Information : MessageIcon::Exclamation};
}

DataSetsSummary ReadDataSetsSummary(const std::string& dataSetsPath) {
  DataSetsSummary summary;
  summary.recordsOnFile = DataSetCount(dataSetsPath);
  summary.tracks = DataSetTrackNames(dataSetsPath);
  return summary;
}

std::string CurrentDateText() { return localTimeText("%m/%d/%Y"); }
std::string CurrentTimeText() { return localTimeText("%I:%M:%S %p"); }

}  // namespace rotalyx
