#include "converter/refiler_form.h"

#include "converter/converter_messages.h"
#include "converter/converter_paths.h"

namespace rotalyx {

namespace ct = converter_text;

RefilerForm::RefilerForm(const std::filesystem::path& converterFolder)
    : dataSetsPath_(ConverterDataSetsPath(converterFolder)) {
  try {
    DataSetsSummary summary = ReadDataSetsSummary(dataSetsPath_);
    tracks_ = std::move(summary.tracks);
    recordsOnFile_ = summary.recordsOnFile;
  } catch (const std::exception& e) {
    startupProblem_ = Message{std::string(ct::kMessageTitle), std::string(ct::kCannotReadDataFile) + e.what(),
                              MessageIcon::Exclamation};
  }
  selectedFilesOnly_ = !tracks_.empty();
}

std::string RefilerForm::dataFileCaption() const { return std::string(ct::kDataFileLabel) + dataSetsPath_; }

std::string RefilerForm::command1Caption() const {
  return std::string(tracks_.empty() ? ct::kCreateNewFile : ct::kAddToExistingFile);
}

std::optional<Message> RefilerForm::setFolder(const std::filesystem::path& folder) {
  folder_ = folder;
  files_.clear();
  try {
    files_ = ListConverterFiles(folder);
  } catch (const std::exception& e) {
    return Message{std::string(ct::kMessageTitle), std::string(ct::kCannotListFolder) + e.what(),
                   MessageIcon::Exclamation};
  }
  return std::nullopt;
}

ConversionResult RefilerForm::convert(const std::set<int>& selected, const std::string& date,
                                      const std::string& time) {
  std::vector<ConverterEntry> entries;
  entries.reserve(files_.size());
  for (std::size_t i = 0; i < files_.size(); ++i)
    entries.push_back({(folder_ / files_[i]).string(), selected.count(static_cast<int>(i)) > 0});
  ConversionOptions options{selectedFilesOnly_, date, time};
  ConversionResult result = RunConversion(dataSetsPath_, entries, options, tracks_);
  // The count the store reads now, appends of the main program included.
  if (!files_.empty() && result.recordsOnFile >= 0) recordsOnFile_ = result.recordsOnFile;
  return result;
}

Message RefilerForm::helpMessage() {
  return Message{std::string(ct::kHelpTitle), std::string(ct::kHelpText), MessageIcon::None};
}

}  // namespace rotalyx
