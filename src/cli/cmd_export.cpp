// rotalyx-data export DATAFILE N OUTFILE: record N as a transfer file.
#include <ostream>

#include "cli/command.h"
#include "cli/output_args.h"
#include "cli/store_args.h"
#include "store/data_sets_file.h"
#include "store/transfer_file.h"

namespace rotalyx::cli {
namespace {

int runExport(const Args& args, std::ostream& out, std::ostream&) {
  if (args.size() != 3) throw UsageError{"expects DATAFILE N OUTFILE"};
  const std::string& path = args[0];
  requireOutputPath(args[2], {{path, ProtectedKind::DataSets}});
  int32_t count = requireDataSetsFile(path);
  int32_t n = requireRecordNumber(args[1], count, path);
  try {
    ExportDataSet(path, n, args[2]);
  } catch (const StoreError& e) {
    throw UsageError{e.what()};
  }
  out << "Record " << n << " written to " << args[2] << ".\n";
  return 0;
}

const Registrar reg{"export", "DATAFILE N OUTFILE   record N as a transfer file (.dyx)", runExport,
                    "Writes record N of DATAFILE to OUTFILE as a transfer file: exactly its 2048 stored\n"
                    "bytes. OUTFILE is written whole or not at all (an existing file stays as it was when\n"
                    "the write fails); a data sets file or a track settings file is never written over."};

}  // namespace
}  // namespace rotalyx::cli
