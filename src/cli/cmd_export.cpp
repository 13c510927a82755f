// rotalyx-data export DATAFILE N --into PROGRAM_FOLDER [--name TYPED]
//   [--replace]: the Files tab's export of record N without its dialog: the
// proposed (or typed) name, the transfer folder made when missing, ".dyx"
// added, an existing file kept unless --replace. Prints the path written.
// rotalyx-data export DATAFILE N OUTFILE writes straight to OUTFILE.
#include <filesystem>
#include <ostream>

#include "base/numeric.h"
#include "cli/command.h"
#include "cli/option_values.h"
#include "cli/output_args.h"
#include "cli/store_args.h"
#include "store/data_sets_file.h"
#include "store/transfer_file.h"

namespace rotalyx::cli {
namespace {

int runExport(const Args& args, std::ostream& out, std::ostream& err) {
  ParsedArgs parsed = parseArgs(args, {"--into", "--name"}, {"--replace"});
  const std::string* into = parsed.value("--into");
  const std::size_t want = into ? 2 : 3;
  if (parsed.positional.size() != want)
    throw UsageError{
        "expects DATAFILE N --into PROGRAM_FOLDER [--name NAME] [--replace], or DATAFILE N OUTFILE"};
  const std::string& path = parsed.positional[0];
  if (!into) requireOutputPath(parsed.positional[2], {{path, ProtectedKind::DataSets}});
  const int32_t n = requireRecordNumber(parsed.positional[1], requireDataSetsFile(path), path);
  try {
    if (!into) {
      ExportDataSet(path, n, parsed.positional[2]);
      out << "Record " << n << " written to " << parsed.positional[2] << ".\n";
      return 0;
    }
    const std::string folder = EnsureTransferFolder(*into);
    const std::string* typed = parsed.value("--name");
    const std::string name =
        typed ? *typed : ProposedTransferFileName(ReadDataSet(path, n).shortDescriptionText());
    const std::string target = TransferFileIn(folder, name);
    std::error_code ec;
    if (!parsed.has("--replace") && std::filesystem::exists(target, ec)) {
      err << target << " already exists; give --replace to write over it.\n";
      return 2;
    }
    ExportDataSet(path, n, target);
    out << target << '\n';
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  return 0;
}

const Registrar exportCommand{
    "export",
    "DATAFILE N --into PROGRAM_FOLDER [--name NAME] [--replace]   record N as a transfer file "
    "in the folder's File_Transfer (or DATAFILE N OUTFILE)",
    runExport,
    "Writes record N of DATAFILE as a transfer file: exactly its 2048 stored bytes. With\n"
    "--into, into PROGRAM_FOLDER's File_Transfer folder (made when missing) under the name\n"
    "the Files tab proposes, or --name, with \".dyx\" added; an existing file is kept unless\n"
    "--replace. The file is written whole or not at all (an existing one stays as it was when\n"
    "the write fails); a data sets file or a track settings file is never written over."};

}  // namespace
}  // namespace rotalyx::cli
