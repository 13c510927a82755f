#include "analysis/motor_constants_page.h"

#include "analysis/graph_frame.h"
#include "analysis/page_header.h"
#include "analysis/page_math.h"
#include "analysis/page_texts.h"

namespace rotalyx {

namespace pt = page_texts;

namespace {

// The pieces of `line` that fit `width` in the surface's font, cut at spaces;
// a word wider than the whole width stays whole on its own line.
std::vector<std::string> wrapped(const Surface& s, const std::string& line, double width,
                                 const std::string& indent) {
  std::vector<std::string> out;
  std::string rest = line;
  while (s.textWidth(rest) > width) {
    std::size_t cut = std::string::npos;
    for (std::size_t i = rest.size(); i-- > 1;) {
      if (rest[i] == ' ' && rest.find_first_not_of(' ') < i && s.textWidth(rest.substr(0, i)) <= width) {
        cut = i;
        break;
      }
    }
    if (cut == std::string::npos) break;
    out.push_back(rest.substr(0, cut));
    const std::size_t next = rest.find_first_not_of(' ', cut);
    rest = next == std::string::npos ? std::string() : indent + rest.substr(next);
  }
  if (!rest.empty() || out.empty()) out.push_back(rest);
  return out;
}

// The legend of the performance graph: its x, where its first entry lies
// below the word "Legend" and the step between entries (as DrawLegend
// places them), and the four entries it holds.
constexpr double kLegendX = 700;
constexpr double kLegendFirst = 2000 + 300;
constexpr double kLegendStep = 200;
constexpr int kLegendEntries = 4;

}  // namespace

bool DrawMotorConstantsPage(Surface& s, const PageContext& context, const TestArrays& arrays,
                            const std::vector<std::string>& lines) {
  if (s.busy()) return false;
  s.StartDoc();
  PrintPageHeader(s, context, arrays);
  const double headerY = s.currentY();

  const std::string title = lines.empty() ? std::string() : lines.front();
  s.setFont(pt::kHeaderFont, 12, true);
  s.setTextColour(pt::kGraphTitleBlue);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(title), 2));
  s.setCurrentY(headerY + 900);
  s.print(title);
  s.setFont(pt::kDataFont, 8, false);
  s.setTextColour(kBlack);
  const std::string id = FitIdLine(s, context.shortDescription);
  s.setCurrentX(IntDiv(s.pageWidth() - s.textWidth(id), 2));
  s.setCurrentY(headerY + 1400);
  s.print(id);

  s.setFont(pt::kColumnFont, 9, false);
  s.setTextColour(kBlack);
  double y = headerY + 2100;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    for (const std::string& piece : wrapped(s, lines[i], kConstantsRight - kConstantsLeft, "    ")) {
      s.setCurrentX(kConstantsLeft);
      s.setCurrentY(y);
      s.print(piece);
      y += s.textHeight();
    }
  }
  DrawFooter(s, 14200);
  s.EndDoc();
  return true;
}

void PlotModelPowerCurve(Surface& s, const PerformanceGraph& g,
                         const std::vector<motor::OverlayPoint>& points) {
  if (s.busy() || !g.drawn || points.size() < 2) return;
  const double xf = g.scale / 10000;
  s.StartOverlay();
  s.setPenColour(pt::kPowerBlue);
  s.setPenWidth(kModelPowerPen);
  s.setPenStyle(LineStyle::Dashed);
  for (std::size_t i = 1; i < points.size(); ++i)
    DrawCurveSegment(s, g.frame, points[i - 1].rpm * xf, points[i - 1].powerW * g.powerFactor,
                     points[i].rpm * xf, points[i].powerW * g.powerFactor);

  // The legend entry, one step under the last of the measured curves.
  s.setFont(pt::kDataFont, 7, false);
  s.setTextColour(kBlack);
  s.setCurrentX(kLegendX);
  s.setCurrentY(g.frame.topY + kLegendFirst + kLegendStep * kLegendEntries);
  s.print(pt::kLegendModelPower);
  const double y = s.currentY() + IntDiv(s.textHeight(), 2) + 30;
  s.drawLine(s.currentX(), y, kLegendX + 1000, y);

  s.setPenStyle(LineStyle::Solid);
  s.setPenWidth(0);
  s.setPenColour(kBlack);
  s.EndOverlay();
}

}  // namespace rotalyx
