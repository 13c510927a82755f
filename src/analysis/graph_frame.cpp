#include "analysis/graph_frame.h"

#include <algorithm>
#include <cmath>

#include "analysis/page_header.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"

namespace rotalyx {

namespace pt = page_texts;

void DrawAxes(Surface& s, const GraphFrame& f) {
  s.setPenWidth(30);
  s.setPenColour(kBlack);
  s.drawLine(f.originX, f.topY, f.originX, f.baselineY);
  s.drawLine(f.originX, f.baselineY, f.rightX, f.baselineY);
  s.drawLine(f.rightX, f.baselineY, f.rightX, f.topY);
  s.setPenWidth(0);
}

void DrawBottomTick(Surface& s, const GraphFrame& f, double x, double length) {
  s.drawLine(x, f.baselineY, x, f.baselineY + length);
}

void PrintBottomLabel(Surface& s, const GraphFrame& f, double labelX, double tickLength,
                      const std::string& label) {
  s.setCurrentY(f.baselineY + tickLength + 20);
  s.setCurrentX(labelX);
  s.print(label);
}

// The label's top: the tick y less half the text height (whole twips).
static double SideLabelY(const Surface& s, double y) { return y - IntDiv(s.textHeight(), 2); }

void DrawLeftTick(Surface& s, const GraphFrame& f, double y, double length, const std::string& label) {
  s.drawLine(f.originX - length, y, f.originX, y);
  s.setCurrentX(f.originX - length - 30 - s.textWidth(label));
  s.setCurrentY(SideLabelY(s, y));
  s.print(label);
}

void DrawRightTick(Surface& s, const GraphFrame& f, double y, const std::string& label) {
  s.drawLine(f.rightX, y, f.rightX + kLongTick, y);
  s.setCurrentX(f.rightX + kLongTick + 30);
  s.setCurrentY(SideLabelY(s, y));
  s.print(label);
}

void DrawVerticalGrid(Surface& s, const GraphFrame& f, double x) {
  s.setPenColour(pt::kGridGrey);
  s.drawLine(x, f.topY, x, f.baselineY - 30);
  s.setPenColour(kBlack);
}

void DrawHorizontalGrid(Surface& s, const GraphFrame& f, double y) {
  s.setPenColour(pt::kGridGrey);
  s.drawLine(f.originX + 30, y, f.rightX, y);
  s.setPenColour(kBlack);
}

void DrawLegend(Surface& s, const GraphFrame& f, const std::vector<LegendEntry>& entries) {
  constexpr double kLegendX = 700;
  s.setFont(pt::kDataFont, 7, false);
  s.setTextColour(kBlack);
  s.setPenWidth(0);
  s.setCurrentX(kLegendX);
  s.setCurrentY(f.topY + 2000);
  s.print(pt::kLegend);
  bool first = true;
  for (const auto& e : entries) {
    s.setCurrentX(kLegendX);
    s.setCurrentY(s.currentY() + (first ? 300 : 200));
    first = false;
    s.setTextColour(kBlack);
    s.print(e.name);
    const double y = s.currentY() + IntDiv(s.textHeight(), 2) + 30;
    s.setPenColour(e.colour);
    s.drawLine(s.currentX(), y, kLegendX + 1000, y);
  }
  s.setPenColour(kBlack);
}

void DrawAxisTitles(Surface& s, const GraphFrame& f, const std::string& left, const std::string& right,
                    const std::string& bottom) {
  s.setFont(pt::kDataFont, 8, false);
  s.setTextColour(kBlack);
  const double y = f.topY - 2 * s.textHeight();
  s.setCurrentX(f.originX - s.textWidth(left) / 2);
  s.setCurrentY(y);
  s.print(left);
  s.setCurrentX(f.rightX - s.textWidth(right) / 2);
  s.setCurrentY(y);
  s.print(right);
  s.setFont(pt::kDataFont, 10, false);
  s.setCurrentX(f.originX + IntDiv((f.rightX - f.originX) - s.textWidth(bottom), 2));
  s.setCurrentY(f.baselineY + 500);
  s.print(bottom);
}

void DrawGraphTitle(Surface& s, const GraphFrame& f, const std::string& title,
                    const std::string& shortDescription) {
  s.setFont(pt::kHeaderFont, 12, true);
  s.setTextColour(pt::kGraphTitleBlue);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(title), 2));
  s.setCurrentY(f.topY - 1500);
  s.print(title);
  s.setFont(pt::kDataFont, 8, false);
  s.setTextColour(kBlack);
  const std::string id = FitIdLine(s, shortDescription);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(id), 2));
  s.setCurrentY(f.topY - 1000);
  s.print(id);
}

void DrawFooter(Surface& s, double footerY) {
  s.setPenColour(kBlack);
  s.setCurrentY(footerY);
  s.drawLine(720, footerY, s.pageWidth() - 720, footerY);
  s.print("\r");
  s.setTextColour(pt::kNoticeColour);
  s.setFont(pt::kHeaderFont, 6, false);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(pt::kFooterNotice), 2));
  s.print(pt::kFooterNotice);
  s.setTextColour(kBlack);
}

bool ClipToRect(double& x0, double& y0, double& x1, double& y1, double left, double top, double right,
                double bottom) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  const double ox = x0, oy = y0;
  x0 = ox + t0 * dx;
  y0 = oy + t0 * dy;
  x1 = ox + t1 * dx;
  y1 = oy + t1 * dy;
  return true;
}

void DrawCurveSegment(Surface& s, const GraphFrame& f, double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // A corrupt value far off the page is brought near it first, so the
  // clipping keeps its precision.
  auto near = [](double v) { return std::clamp(v, -1e6, 1e6); };
  x0 = WholeTwips(near(f.ToX(x0)));
  y0 = WholeTwips(near(f.ToY(y0)));
  x1 = WholeTwips(near(f.ToX(x1)));
  y1 = WholeTwips(near(f.ToY(y1)));
  const bool inside = x0 >= f.originX && x0 <= f.rightX && x1 >= f.originX && x1 <= f.rightX &&
                      y0 >= f.topY && y0 <= f.baselineY && y1 >= f.topY && y1 <= f.baselineY;
  if (!inside && !ClipToRect(x0, y0, x1, y1, f.originX, f.topY, f.rightX, f.baselineY)) return;
  s.drawLine(x0, y0, x1, y1);
}

}  // namespace rotalyx
