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
  // The suffix rule may name another file than the one the dialog confirmed:
  // one that exists is replaced only when the user says so.
  std::filesystem::path target(*chosen);
  target.replace_filename(WithTransferSuffix(target.filename().string()));
  std::error_code ec;
  const bool exists = std::filesystem::exists(target, ec);
  if (target != std::filesystem::path(*chosen) && exists) {
    MessageRequest ask{MessageIcon::Exclamation, std::string(store_text::kExportDialogTitle),
                       store_text::replaceQuestion(target.filename().string()), MessageButtons::YesNo, 2};
    if (dialogs.message(ask) != Answer::Yes) return outcome;
  }
  // The dialog asks before creating a new file as well as before replacing.
  if (!exists) {
    MessageRequest ask{MessageIcon::Question, std::string(store_text::kExportDialogTitle),
                       store_text::createQuestion(target.filename().string()), MessageButtons::YesNo, 1};
    if (dialogs.message(ask) != Answer::Yes) return outcome;
  }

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
