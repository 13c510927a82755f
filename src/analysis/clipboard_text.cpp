#include "analysis/clipboard_text.h"

#include "analysis/page_texts.h"
#include "analysis/sheet_cells.h"
#include "base/numeric.h"

namespace rotalyx {

namespace pt = page_texts;

namespace {

constexpr char kEol[] = "\r\n";

template <typename Cells>
std::string Join(const Cells& cells) {
  std::string line;
  bool first = true;
  for (const auto& c : cells) {
    if (!first) line += '\t';
    line += c;
    first = false;
  }
  return line + kEol;
}

}  // namespace

std::string ClipboardText(const TestArrays& a, const std::string& shortDescription, TorqueUnit unit) {
  std::string text = pt::kIdPrefix + shortDescription + kEol;
  text += pt::kTestResultsFor + numberText(a.dataVoltage) + pt::kVoltsEnd + kEol;
  text += kEol;
  text += Join(pt::kClipboardSummaryHeadings);
  text += Join(SummaryValues(a, unit));
  text += kEol;
  text += Join(pt::kClipboardTableHeadings);
  const int rows = TableRowCount(a);
  for (int i = 1; i <= rows; ++i) text += Join(TableRowCells(a, i, unit));
  return text;
}

}  // namespace rotalyx
