// rotalyx-data clipboard DATAFILE N: the time-based data of a stored data set
// as the program posts it to the clipboard (tab-separated, CR LF lines).
#include <ostream>

#include "analysis/clipboard_text.h"
#include "cli/command.h"
#include "cli/page_args.h"

namespace rotalyx::cli {
namespace {

int runClipboard(const Args& args, std::ostream& out, std::ostream&) {
  PageArgs p = ParsePageArgs(args, {});
  const TestArrays a = LoadPageData(p);
  out << ClipboardText(a, p.context.shortDescription, p.context.torqueUnit);
  return 0;
}

const Registrar clipboardCommand{
    "clipboard", "DATAFILE N [--voltage V] [--torque grams|Nmm]   the tab-separated time-based data",
    runClipboard,
    "Record N of DATAFILE through the recall chain at --voltage (default 5), printed as the\n"
    "analysis window posts it to the clipboard: tab-separated columns, CR LF line ends.\n"
    "--user NAME, --cells 4|6 and --battery Ni-Cd|Ni-MH are taken as by pages."};

}  // namespace
}  // namespace rotalyx::cli
