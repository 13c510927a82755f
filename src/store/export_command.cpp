#include "store/export_command.h"

#include <filesystem>

#include "store/data_sets_file.h"
#include "store/store_messages.h"
#include "store/transfer_file.h"

namespace rotalyx {

namespace {

void showFileError(Dialogs& dialogs, const std::string& text) {
  dialogs.inform(MessageIcon::Critical, std::string(store_text::kFileErrorTitle), text);
}

}  // namespace

ExportOutcome RunExportCommand(Dialogs& dialogs, const std::string& programFolder,
                               const std::string& dataSetsPath, std::string_view selectedLine,
                               std::optional<int32_t> selectedRecord) {
  ExportOutcome outcome;
  FileDialogRequest request;
  request.title = store_text::kExportDialogTitle;
  request.fileName = ProposedTransferFileName(selectedLine);
  request.filters = {std::string(store_text::kExportFilter)};
  try {
    request.folder = EnsureTransferFolder(programFolder) + "/";
  } catch (const StoreError& e) {
    showFileError(dialogs, e.what());
    return outcome;
  }
  std::optional<std::string> chosen = dialogs.saveFile(request);
  if (!chosen || chosen->empty()) return outcome;
  std::filesystem::path target(*chosen);
  if (!target.has_extension()) target += std::string(store_text::kTransferExtension);

  if (!selectedRecord) {
    dialogs.inform(MessageIcon::Information, std::string(store_text::kNoSelectionTitle),
                   std::string(store_text::kNoSelectionText));
    return outcome;
  }
  try {
    ExportDataSet(dataSetsPath, *selectedRecord, target.string(), ProgramFolderFiles(programFolder));
  } catch (const StoreError& e) {
    showFileError(dialogs, e.what());
    return outcome;
  }
  outcome.written = true;
  outcome.path = target.string();
  return outcome;
}

}  // namespace rotalyx
