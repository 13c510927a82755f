#include "analysis/result_sheets.h"

#include <array>

#include "analysis/page_header.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"
#include "analysis/page_views.h"
#include "analysis/sheet_cells.h"
#include "base/numeric.h"
#include "calc/results.h"

namespace rotalyx {

namespace pt = page_texts;

namespace {

constexpr double kLeftMargin = 720;
constexpr double kRightColumnX = 7200;
constexpr double kCellGapRight = 250;

class SheetWriter {
 public:
  SheetWriter(Surface& s, const PageContext& c, const TestArrays& a) : s_(s), c_(c), a_(a) {}

  void Rule() { s_.drawLine(kLeftMargin, s_.currentY(), s_.pageWidth() - kLeftMargin, s_.currentY()); }

  void Centred(const std::string& text) {
    s_.setCurrentX(IntDiv(s_.pageWidth() - s_.textWidth(text), 2));
    s_.print(text);
  }

  void Summary() {
    s_.print("\r");
    s_.setCurrentY(s_.currentY() + 200);
    const double y = s_.currentY();
    const auto values = SummaryValues(a_, c_.torqueUnit);
    struct Column {
      const char* heading;
      double x;
      double valueShift;  // the value starts this share of the heading width before its end
    };
    const Column columns[4] = {{pt::kMaxPowerHeading, 1440, 0.8},
                               {pt::kMaxRpmHeading, 2.8 * 1440, 0.8},
                               {pt::kMaxTorqueHeading, 4.6 * 1440, 0.9},
                               {pt::kMaxEffHeading, 5.8 * 1440, 0.83}};
    double lineHeight = 0;
    for (int i = 0; i < 4; ++i) {
      s_.setFont(pt::kHeaderFont, 9, true);
      s_.setTextColour(kBlack);
      const double w = s_.textWidth(columns[i].heading);
      lineHeight = s_.textHeight();
      s_.setCurrentX(columns[i].x);
      s_.setCurrentY(y);
      s_.print(columns[i].heading);
      s_.setFontBold(false);
      s_.setCurrentX(columns[i].x + w - columns[i].valueShift * w);
      s_.setCurrentY(y + lineHeight);
      s_.print(values[i]);
    }
    s_.setCurrentY(y + 2 * lineHeight + 100);
    Rule();
  }

  void PowerFactors(const SheetValues& v) {
    s_.setFont(pt::kHeaderFont, 10, false);
    s_.setTextColour(kBlack);
    const double y = s_.currentY() + 150;
    const double h = s_.textHeight();
    const std::string left[3] = {
        pt::kInputPowerFactor + formatMask(v.inputPowerFactor / 10.0, "####"),
        pt::kOutputPowerFactor + formatMask(v.outputPowerFactor / 10.0, "####"),
        pt::kAverageEfficiency + formatMask(v.averageEfficiency, "##") + "%",
    };
    const char* right[3] = {pt::kLowRange, pt::kMidRange, pt::kHighRange};
    for (int i = 0; i < 3; ++i) {
      s_.setCurrentX(kLeftMargin);
      s_.setCurrentY(y + i * h);
      s_.print(left[i]);
      s_.setCurrentX(kRightColumnX);
      s_.setCurrentY(y + i * h);
      s_.print(right[i] + formatMask(a_.powerFactors[i + 1], "###.0"));
    }
    s_.setTextColour(v.timingColour);
    s_.setCurrentX(kLeftMargin);
    s_.setCurrentY(y + 3 * h + 100);
    s_.print(v.timingAdvice);
    s_.setTextColour(kBlack);
    s_.setCurrentY(y + 4 * h + 200);
    Rule();
  }

  void TableHeading() {
    s_.print("\r");
    Rule();
    s_.setFont(pt::kHeaderFont, 12, true);
    s_.setTextColour(kBlack);
    s_.setCurrentX(0.7 * 1440);
    for (std::size_t c = 0; c < rightEdges_.size(); ++c) {
      if (c > 0) s_.setCurrentX(s_.currentX() + 662);
      s_.print(pt::kTableHeadings[c]);
      rightEdges_[c] = s_.currentX();
    }
    s_.print("\r");
    Rule();
    s_.setCurrentY(s_.currentY() + 40);  // keeps the first row off the rule
  }

  void Row(int i) {
    s_.setFont(pt::kDataFont, 10, false);
    s_.setTextColour(kBlack);
    const auto cells = TableRowCells(a_, i, c_.torqueUnit);
    for (std::size_t c = 0; c < rightEdges_.size(); ++c) {
      const std::string text = c == 0 ? formatMask(static_cast<double>(i), "##") : cells[c - 1];
      s_.setCurrentX(rightEdges_[c] - kCellGapRight - s_.textWidth(text));
      s_.print(text);
    }
    s_.print("\r");
  }

  // Rule, page number line and notice at the end of a page.
  void PageEnd(const char* pageLine) {
    s_.print("\r");
    Rule();
    s_.print("\r");
    Centred(pageLine);
    s_.print("\r\r");
    s_.setTextColour(pt::kNoticeColour);
    s_.setFont(pt::kHeaderFont, 8, false);
    Centred(pt::kFooterNotice);
    s_.setTextColour(kBlack);
  }

 private:
  Surface& s_;
  const PageContext& c_;
  const TestArrays& a_;
  std::array<double, 7> rightEdges_{};
};

}  // namespace

ResultSheets DrawResultSheets(Surface& s, const PageContext& context, const TestArrays& arrays) {
  ResultSheets r;
  if (!PrepareSurface(s)) return r;
  const SheetValues values = ComputeSheetValues(arrays);
  SheetWriter w(s, context, arrays);
  s.setPenColour(kBlack);
  s.setPenWidth(0);
  PrintPageHeader(s, context, arrays);
  w.Summary();
  w.PowerFactors(values);
  w.TableHeading();
  const int rows = TableRowCount(arrays);
  for (int i = 1; i <= rows; ++i) {
    if (i == kRowsOnFirstPage + 1) {
      w.PageEnd(pt::kPageOneOfTwo);
      s.newPage();
      r.twoPages = true;
      PrintPageHeader(s, context, arrays);
      s.print("\r");  // the same room under the header as on page 1
      s.setCurrentY(s.currentY() + 200);
      w.TableHeading();
    }
    w.Row(i);
  }
  if (r.twoPages) {
    w.PageEnd(pt::kPageTwoOfTwo);
  } else {
    s.print("\r");
    w.Rule();
  }
  s.EndDoc();
  r.drawn = true;
  return r;
}

}  // namespace rotalyx
