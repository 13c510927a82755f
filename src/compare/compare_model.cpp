#include "compare/compare_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/performance_graph.h"
#include "compare/compare_messages.h"
#include "compare/numerical_table.h"

namespace rotalyx {

namespace ct = compare_text;

CompareModel::CompareModel(const TextMetrics& metrics, CompareOptions options)
    : metrics_(metrics), surface_(metrics), options_(options) {
  surface_.setBackground(ct::kBackground);
  surface_.setPageSize(width_, height_);
  redraw();
}

std::optional<Message> leftOutMessage(const LoadedSets& loaded) {
  const auto& missing = loaded.missing;
  const auto& refused = loaded.refused;
  if (missing.empty() && refused.empty()) return std::nullopt;
  std::string text;
  if (!missing.empty()) {
    std::string list;
    for (std::size_t i = 0; i < missing.size(); ++i) list += (i ? ", " : "") + std::to_string(missing[i]);
    text = (missing.size() == 1 ? ct::kMissingOne : ct::kMissingMany) + list + ".";
  }
  if (!refused.empty()) {
    if (!text.empty()) text += "\n";
    text += refused.size() == 1 ? ct::kRefusedOne : ct::kRefusedMany;
    for (const RefusedSet& r : refused) text += "\n" + r.reason;
  }
  text += loaded.sets.empty() ? ct::kMissingNoneLeft : ct::kMissingRest;
  return Message{ct::kMissingTitle, text, MessageIcon::Exclamation};
}

void CompareModel::setPictureSize(double width, double height) {
  if (!(width > 0) || !(height > 0)) return;
  if (width == width_ && height == height_) return;
  // Sticks stay where they were in the graph's share of the width.
  const double oldLeft = scales_.frame.originX, oldRight = scales_.frame.rightX;
  width_ = width;
  height_ = height;
  std::vector<double> shares;
  for (double x : sticks_) shares.push_back(oldRight > oldLeft ? (x - oldLeft) / (oldRight - oldLeft) : 0);
  redraw();
  sticks_.clear();
  for (double share : shares)
    sticks_.push_back(scales_.frame.originX + share * (scales_.frame.rightX - scales_.frame.originX));
  redrawOverlay();
}

OpenOutcome CompareModel::open(DataSetSource& source, const std::vector<int32_t>& records) {
  LoadedSets loaded = loadCompareSets(source, records, options_.voltage);
  OpenOutcome out;
  if (std::optional<Message> leftOut = leftOutMessage(loaded)) out.messages.push_back(*leftOut);
  OpenOutcome drawnOutcome = openSets(std::move(loaded.sets));
  out.messages.insert(out.messages.end(), drawnOutcome.messages.begin(), drawnOutcome.messages.end());
  out.closeWindow = drawnOutcome.closeWindow;
  return out;
}

bool CompareModel::tooStrong() const { return !(overallMaxPower_ <= kMaxGraphPower); }

Message CompareModel::refusal() const {
  return Message{ct::kTooMuchPowerTitle, ct::kTooMuchPowerText, MessageIcon::Critical};
}

OpenOutcome CompareModel::openSets(std::vector<CompareSet> sets) {
  OpenOutcome out;
  sets_ = std::move(sets);
  fits_.reset();
  picked_.reset();
  sticks_.clear();
  tableShown_ = tableBuilt_ = false;
  tableText_.clear();
  overallMaxPower_ = overallMaxRpm_ = 0;
  for (const CompareSet& s : sets_) {
    // A power that is not a number counts as too strong to draw.
    if (!std::isfinite(s.maxPower)) overallMaxPower_ = std::numeric_limits<double>::infinity();
    overallMaxPower_ = std::max<double>(overallMaxPower_, s.maxPower);
    if (std::isfinite(s.maxRpm)) overallMaxRpm_ = std::max<double>(overallMaxRpm_, s.maxRpm);
  }
  drawn_ = false;
  if (sets_.empty()) {
    out.closeWindow = true;
    redraw();
    return out;
  }
  if (tooStrong()) {
    out.messages.push_back(refusal());
    redraw();
    return out;
  }
  graph_ = options_.powerFirst ? CompareGraph::Power : CompareGraph::AmpsRpm;
  drawn_ = true;
  redraw();
  return out;
}

std::optional<Message> CompareModel::showPowerGraph() {
  if (sets_.empty()) return std::nullopt;
  if (tooStrong()) return refusal();
  graph_ = CompareGraph::Power;
  drawn_ = true;
  sticks_.clear();
  redraw();
  return std::nullopt;
}

void CompareModel::showAmpsRpmGraph() {
  if (sets_.empty()) return;
  graph_ = CompareGraph::AmpsRpm;
  drawn_ = true;
  sticks_.clear();
  redraw();
}

void CompareModel::eraseSticks() {
  sticks_.clear();
  if (drawn_) redraw();
}

void CompareModel::setColourEach(bool on) {
  if (options_.colourEach == on) return;
  options_.colourEach = on;
  redraw();
}

const std::vector<motor::MotorFit>& CompareModel::fits() const {
  if (!fits_) {
    fits_.emplace();
    for (const CompareSet& set : sets_) fits_->push_back(fitCompareSet(set, options_.fit));
  }
  return *fits_;
}

std::vector<ConstantsRow> CompareModel::constants() const {
  return compareConstants(sets_, fits(), constantsReference());
}

void CompareModel::redraw() {
  ++fullRedraws_;
  surface_.setPageSize(width_, height_);
  surface_.StartDoc();
  rows_.clear();
  if (drawn_) {
    const CompareFrameInput in{width_,           height_,        options_.voltage,   options_.torqueUnit,
                               overallMaxPower_, overallMaxRpm_, options_.colourEach};
    const bool power = graph_ == CompareGraph::Power;
    scales_ = power ? DrawComparePowerFrame(surface_, in, sets_, rows_)
                    : DrawCompareTimeFrame(surface_, in, sets_, rows_);
    auto plot = [&](int i, bool inColour) {
      const SetLook look = setLook(i, options_.colourEach, inColour);
      if (power)
        PlotComparePower(surface_, scales_, sets_[i], look, options_.torqueUnit);
      else
        PlotCompareTime(surface_, scales_, sets_[i], look);
    };
    const int n = static_cast<int>(sets_.size());
    // The last set first; a picked set is drawn last, in colour over the grey ones.
    for (int i = n - 1; i >= 0; --i)
      if (!picked_ || *picked_ != i) plot(i, !picked_);
    if (picked_) plot(*picked_, true);
  }
  surface_.EndDoc();
  drawOverlay();
}

void CompareModel::redrawOverlay() {
  ++overlayRedraws_;
  drawOverlay();
}

void CompareModel::drawOverlay() {
  surface_.StartOverlay();
  surface_.ClearOverlay();
  if (drawn_) {
    for (double x : sticks_) DrawStick(surface_, scales_.frame, x);
    if (picked_ && *picked_ < static_cast<int>(rows_.size())) {
      const LegendRow& row = rows_[static_cast<std::size_t>(*picked_)];
      surface_.setFont("verdana", 7, false);
      surface_.setTextColour(ct::kPickRed);
      surface_.setCurrentX(row.markerX);
      surface_.setCurrentY(row.markerY);
      surface_.print(ct::kPickMarker);
      surface_.setTextColour(kBlack);
    }
  }
  surface_.EndOverlay();
}

PressKind CompareModel::press(double x, double y, bool leftButton) {
  if (!leftButton) {
    toggleTable();
    return PressKind::TableToggled;
  }
  if (!drawn_) return PressKind::None;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].rect.contains(x, y)) {
      picked_ = static_cast<int>(i);
      redrawOverlay();
      return PressKind::Picked;
    }
  }
  const GraphFrame& f = scales_.frame;
  if (x > f.originX && x < f.rightX && y > f.topY && y < f.baselineY) {
    sticks_.push_back(x);
    redrawOverlay();
    return PressKind::Stick;
  }
  return PressKind::None;
}

std::string CompareModel::tooltipAt(double x, double y) const {
  for (std::size_t i = 0; i < rows_.size() && i < sets_.size(); ++i)
    if (rows_[i].rect.contains(x, y)) return " " + sets_[i].name;
  return {};
}

std::string CompareModel::buildTable() const {
  return BuildNumericalTable(sets_, options_.ampPoint, options_.torqueUnit, metrics_);
}

void CompareModel::toggleTable() {
  if (tableShown_) {
    tableShown_ = false;
    return;
  }
  if (!tableBuilt_) {
    tableText_ = buildTable();
    tableBuilt_ = true;
  }
  tableShown_ = true;
}

void CompareModel::buildTracks(const std::vector<TrackStats>& tracksOnFile) {
  tracks_ = buildTrackMenu(sets_, tracksOnFile);
}

}  // namespace rotalyx
