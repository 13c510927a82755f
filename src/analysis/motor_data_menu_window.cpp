// The analysis window's presentation model: its pages, the data set it shows
// at the voltage in force, and the ways in and out of the drawn views.
#include "analysis/motor_data_menu_window.h"

#include <algorithm>
#include <exception>

#include "analysis/clipboard_text.h"
#include "analysis/output.h"
#include "analysis/page_texts.h"
#include "base/numeric.h"
#include "calc/chains.h"
#include "motor/motor_messages.h"
#include "motor/motor_view.h"
#include "settings/settings.h"
#include "settings/settings_value.h"
#include "store/data_sets_file.h"

namespace rotalyx {

namespace mt = menu_texts;
namespace pt = page_texts;

double OperatingVoltage(const TrackVoltage& track) {
  if (track.calibrated >= 3.0 && track.calibrated <= 7.25) return track.calibrated;
  return track.pack;
}

namespace {

// A typed supply: a number of volts (surrounding spaces allowed) from 3.00 to
// 7.25, kept to two decimals; nullopt for anything else.
std::optional<double> typedSupply(const std::string& text) {
  if (!isNumericText(text)) return std::nullopt;
  const double volts = readNumber(trimSpaces(text));
  if (!motor::isSupplyInRange(volts)) return std::nullopt;
  return roundHalfEven(volts * 100) / 100;
}

}  // namespace

int MotorDataMenuModel::shownZoom(int stored, int surfaceZoom) {
  // Below 1 the surface keeps its own zoom; anything else is shown as near
  // as the preview can.
  return std::clamp(stored < 1 ? surfaceZoom : stored, kMinZoom, kMaxZoom);
}

MotorDataMenuModel::MotorDataMenuModel(MotorDataMenuServices services, const TestArrays& programArrays,
                                       const CurrentDataSetTexts& texts, int32_t recordNumber)
    : s_(std::move(services)),
      source_(programArrays),
      arrays_(programArrays),
      texts_(texts),
      recordNumber_(recordNumber),
      views_(s_.metrics),
      saveFrame_(s_.dialogs, s_.dataSetsPath) {
  // The window opens at the voltage the program shows every run at (the
  // Options menu's); a voltage outside the menu's range opens at 5.
  const double v = programArrays.dataVoltage;
  baseVoltage_ = v >= 2.99 && v <= 7.25 ? v : 5.0;
  if (!source_.liveRun) {
    // A recalled data set starts again from its record every time; without
    // one (it went from the file) the current curve is taken back to its 5 V
    // reference, which the performance step kept.
    bool loaded = false;
    if (recordNumber_ > 0) {
      try {
        const DataSetRecord record = ReadDataSet(s_.dataSetsPath, recordNumber_);
        CurrentDataSetTexts stored;
        LoadDataSet(record, source_, stored);
        referenceText_ = numberText(record.referenceNumber);
        loaded = true;
      } catch (const std::exception&) {
      }
    }
    if (!loaded)
      for (int i = 1; i <= std::min<int>(source_.sampleCount, kArraySize - 1); ++i)
        if (source_.ampsCurve[i] != 0) source_.ampsCurve[i] = source_.ampsCurveRef[i];
  }
  rebuildResultsPage();
}

void MotorDataMenuModel::setVoltage(double v) {
  if (v == arrays_.dataVoltage) return;
  arrays_ = source_;
  if (source_.liveRun) {
    RecalculateAtVoltage(arrays_, v, {});
  } else {
    arrays_.dataVoltage = v;
    RunRecallChain(arrays_);
  }
  ++recalculations_;
}

double MotorDataMenuModel::voltageInForce() const {
  return atOperatingVoltage_ ? OperatingVoltage(track_) : baseVoltage_;
}

void MotorDataMenuModel::setBattery(BatteryChoice battery) { battery_ = battery; }

void MotorDataMenuModel::setGearingAvailable(bool available) {
  gearingAvailable_ = available;
  form_.pictureButtons[4] = available;
  form_.mnuOvalGearingEnabled = available;
}

BatteryChoice MotorDataMenuModel::namedBattery() const {
  // The chosen track's battery, while its operating voltage is in force.
  BatteryChoice b = battery_;
  b.chosen = b.chosen && atOperatingVoltage_;
  return b;
}

std::string MotorDataMenuModel::headerLine() const {
  return dataHeaderLine(arrays_.dataVoltage, arrays_.flywheelFactor, namedBattery());
}

void MotorDataMenuModel::showResultsValues() { results_ = ShowResults(arrays_, s_.settings.torqueUnit()); }

void MotorDataMenuModel::rebuildResultsPage() {
  form_.page = MenuPage::Results;
  form_.resultFrames = true;
  form_.pageChange = false;
  form_.saveFrame = false;
  form_.gearingFrame = false;
  // Only a run not yet kept can be saved.
  form_.mnuSaveDataEnabled = source_.liveRun;
  form_.mnuViewVisible = true;
  form_.mnuOvalGearingVisible = true;
  form_.mnuOvalGearingEnabled = gearingAvailable_;
  form_.dataDisplay = false;
  form_.voltageButtons = false;
  form_.closeButton = false;
  form_.pictureButtons = {true, true, true, true, gearingAvailable_, source_.liveRun};
  setVoltage(voltageInForce());
  showResultsValues();
}

void MotorDataMenuModel::open(GotoItem gotoItem) {
  goto_ = gotoItem;
  viewShown_ = false;
  atOperatingVoltage_ = false;
  display_ = TimeDisplay::Normal;
  form_ = MotorDataMenuForm{};
  rebuildResultsPage();
  form_.surface = false;
  form_.mnuPrintEnabled = false;
  form_.mnuMenuVisible = false;
  zoom_ = shownZoom(s_.settings.zoomLevel(), kSurfaceZoom);
  switch (gotoItem) {
    case GotoItem::PowerGraph:
      showView(PageView::Performance);
      break;
    case GotoItem::AmpGraph:
      showView(PageView::Time);
      break;
    case GotoItem::TimeBasedData:
      showView(PageView::Sheets);
      break;
    case GotoItem::OvalGearing:
      openGearingFrame();
      break;
    case GotoItem::Menu:
      break;
  }
}

PageContext MotorDataMenuModel::context() const {
  const DateTimeText now = s_.now ? s_.now() : DateTimeText{};
  return PageContextFrom(s_.settings, texts_.currentShortDescription, namedBattery(),
                         now.date + pt::kDateTimeSeparator + now.time);
}

void MotorDataMenuModel::showView(PageView view) {
  form_.page = MenuPage::View;
  form_.resultFrames = false;
  form_.saveFrame = false;
  form_.gearingFrame = false;
  form_.pageChange = false;
  form_.mnuPrintEnabled = true;
  form_.mnuSaveDataEnabled = source_.liveRun;
  form_.mnuViewVisible = true;
  form_.mnuOvalGearingVisible = true;
  form_.voltageButtons = true;
  form_.closeButton = true;
  form_.dataDisplay = view == PageView::Time && source_.liveRun;
  setVoltage(voltageInForce());
  if (goto_ == GotoItem::Menu) form_.mnuMenuVisible = true;
  viewShown_ = true;
  form_.maximised = true;
  drawView(view);
}

bool MotorDataMenuModel::modelPowerCurve() const {
  return settingInteger(s_.settings.get(motor_text::kOverlaySettingKey)).value_or(0) != 0;
}

void MotorDataMenuModel::setModelPowerCurve(bool shown) {
  s_.settings.saveBool(motor_text::kOverlaySettingKey, shown);
  if (form_.page == MenuPage::View && currentView_ == PageView::Performance) drawView(PageView::Performance);
}

motor::SupplyMode MotorDataMenuModel::supplyMode() const {
  const std::string word = settingText(s_.settings.get(motor_text::kSupplySettingKey));
  if (word == motor_text::kSupplyWordMeasured) return motor::SupplyMode::Given;
  if (word == motor_text::kSupplyWordFitted) return motor::SupplyMode::Fitted;
  return motor::SupplyMode::Reference;
}

double MotorDataMenuModel::measuredSupply() const {
  const std::optional<int32_t> hundredths =
      settingInteger(s_.settings.get(motor_text::kMeasuredSupplySettingKey));
  // Kept in hundredths of a volt, as the data voltage is.
  if (!hundredths || !motor::isSupplyInRange(*hundredths / 100.0)) return motor::kReferenceSupply;
  return *hundredths / 100.0;
}

bool MotorDataMenuModel::chooseSupply(motor::SupplyMode mode) {
  if (mode == motor::SupplyMode::Given) {
    const std::optional<std::string> entry =
        s_.dialogs.input(motor_text::kMeasuredSupplyTitle, motor_text::kMeasuredSupplyPrompt,
                         formatMask(measuredSupply(), "0.00"));
    if (!entry) return false;
    const std::optional<double> volts = typedSupply(*entry);
    if (!volts) {
      s_.dialogs.inform(
          MessageIcon::Exclamation, motor_text::kMeasuredSupplyTitle,
          motor_text::kMeasuredSupplyRefused + trimSpaces(*entry) + motor_text::kMeasuredSupplyRefusedTail);
      return false;
    }
    s_.settings.saveNumber(motor_text::kMeasuredSupplySettingKey, *volts * 100);
  }
  const char* word = mode == motor::SupplyMode::Given    ? motor_text::kSupplyWordMeasured
                     : mode == motor::SupplyMode::Fitted ? motor_text::kSupplyWordFitted
                                                         : motor_text::kSupplyWordReference;
  s_.settings.save(motor_text::kSupplySettingKey, settingFromText(word));
  // The views that show the fit are drawn again at the new supply.
  if (form_.page == MenuPage::View && (currentView_ == PageView::MotorConstants ||
                                       (currentView_ == PageView::Performance && modelPowerCurve())))
    drawView(currentView_);
  return true;
}

const motor::MotorFit& MotorDataMenuModel::motorFit() {
  motor::FitOptions options;
  options.flywheelGcm2 = source_.flywheelFactor;
  options.supplyMode = supplyMode();
  if (options.supplyMode == motor::SupplyMode::Given) options.supply = measuredSupply();
  // The supply is a setting: another window may have changed it meanwhile.
  if (!motorFit_ || options.supplyMode != motorFitOptions_.supplyMode ||
      options.supply != motorFitOptions_.supply) {
    // A live run's own raw pairs; a recalled one keeps only its curves, which
    // the chain has laid out at the voltage in force.
    motorFit_ = motor::fitLoadedTest(source_.liveRun ? source_ : arrays_, options);
    motorFitOptions_ = options;
  }
  return *motorFit_;
}

MotorPages MotorDataMenuModel::motorPages(PageView view) {
  MotorPages pages;
  pages.powerOverlay = view == PageView::Performance && modelPowerCurve();
  if (view == PageView::MotorConstants || pages.powerOverlay) pages.fit = &motorFit();
  return pages;
}

void MotorDataMenuModel::drawView(PageView view) {
  // A recalled data set has no raw samples: its time graph is always smoothed.
  const TimeDisplay display = source_.liveRun ? display_ : TimeDisplay::Normal;
  const ViewOutcome out = views_.show(view, context(), arrays_, display, motorPages(view));
  if (out.resultCode == static_cast<int>(kCannotDraw)) {
    if (out.refusal) s_.dialogs.inform(MessageIcon::Critical, out.refusal->title, out.refusal->text);
    // Back to the results page, even where a close from a view would close
    // the window: the user has not seen anything yet.
    backToResultsPage();
    return;
  }
  if (!out.drawn) return;  // the surface is busy: nothing changes
  ++revision_;
  previewPage_ = 1;
  twoPages_ = out.twoPages;
  form_.pageChange = out.twoPages;
  form_.surface = true;
  currentView_ = view;
  form_.caption = view == PageView::Performance      ? pt::kPerformanceCaption
                  : view == PageView::Time           ? pt::kTimeCaption
                  : view == PageView::MotorConstants ? pt::kMotorConstantsCaption
                                                     : pt::kSheetsCaption;
  if (view == PageView::Sheets && s_.settings.postExcel()) {
    if (!s_.output) {
      s_.dialogs.inform(MessageIcon::Critical, mt::kOutputFailedTitle, mt::kNoOutput);
    } else {
      report(s_.output->postText(
                 ClipboardText(arrays_, texts_.currentShortDescription, s_.settings.torqueUnit())),
             mt::kClipboardFailed);
    }
  }
}

void MotorDataMenuModel::report(const OutputOutcome& outcome, const char* what) {
  if (outcome.result != OutputResult::Failed) return;
  std::string text = what;
  if (!outcome.error.empty()) text += "\n" + outcome.error;
  s_.dialogs.inform(MessageIcon::Critical, mt::kOutputFailedTitle, text);
}

bool MotorDataMenuModel::pictureButton(int index) {
  switch (index) {
    case 0:
      showView(PageView::Performance);
      return false;
    case 1:
      showView(PageView::Time);
      return false;
    case 2:
      showView(PageView::Sheets);
      return false;
    case 3:
      return false;  // "Specific Amp & RPM Data" has never done anything
    case 4:
      openGearingFrame();
      return false;
    case 5:
      openSaveFrame();
      return false;
    default:
      return leave();
  }
}

void MotorDataMenuModel::voltageButton(int index) {
  if (form_.page != MenuPage::View) return;
  if (index == 1) {
    if (!track_.chosen) {
      atOperatingVoltage_ = false;
      s_.dialogs.inform(MessageIcon::Information, mt::kNoTrackTitle, mt::kNoTrackText);
      return;
    }
    // A second press keeps the operating voltage.
    atOperatingVoltage_ = true;
  } else {
    atOperatingVoltage_ = false;
    baseVoltage_ = 5.0;
  }
  showView(currentView_);
}

void MotorDataMenuModel::chooseTimeDisplay(TimeDisplay display) {
  display_ = display;
  if (form_.page == MenuPage::View && currentView_ == PageView::Time && source_.liveRun) {
    views_.changeTimeDisplay(display, arrays_);
    ++revision_;
  }
}

void MotorDataMenuModel::changePage() {
  if (!twoPages_) return;
  previewPage_ = previewPage_ == 1 ? 2 : 1;
}

std::string MotorDataMenuModel::zoomCaption() const { return mt::kZoomShown + std::to_string(zoom_) + "%"; }

void MotorDataMenuModel::zoomChanged(int percent) {
  if (percent > 0) zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
}

void MotorDataMenuModel::print() {
  if (!form_.mnuPrintEnabled) return;
  if (!s_.output) {
    s_.dialogs.inform(MessageIcon::Critical, mt::kOutputFailedTitle, mt::kNoOutput);
    return;
  }
  if (form_.page == MenuPage::GearingFrame) {
    if (s_.grabWindow) report(s_.output->printImage(s_.grabWindow(), mt::kGearingPdfName), mt::kPrintFailed);
    return;
  }
  if (form_.page != MenuPage::View) return;
  report(s_.output->print(views_.document(), mt::kPdfNames[static_cast<int>(currentView_) - 1]),
         mt::kPrintFailed);
}

void MotorDataMenuModel::backToResultsPage() {
  rebuildResultsPage();
  viewShown_ = false;
  form_.mnuMenuVisible = false;
  form_.caption = mt::kMenuCaption;
  form_.surface = false;
  form_.mnuPrintEnabled = false;
  form_.maximised = false;
}

bool MotorDataMenuModel::leave() {
  if (closed_) return true;
  s_.settings.saveZoomLevel(zoom_);
  rebuildResultsPage();
  // With a go-to view the window is only ever its view: any close closes it.
  if (goto_ != GotoItem::Menu)
    viewShown_ = false;
  else
    form_.mnuMenuVisible = false;
  if (viewShown_) {
    viewShown_ = false;
    form_.maximised = false;
    form_.caption = mt::kMenuCaption;
    form_.surface = false;
    form_.mnuPrintEnabled = false;
    return false;
  }
  closed_ = true;
  if (s_.programTexts) *s_.programTexts = CurrentDataSetTexts{};
  return true;
}

void MotorDataMenuModel::openSaveFrame() {
  if (!source_.liveRun) return;  // a data set from the file is kept already
  form_.page = MenuPage::SaveFrame;
  form_.surface = false;
  form_.dataDisplay = false;
  form_.voltageButtons = false;
  form_.closeButton = false;
  form_.pageChange = false;
  form_.resultFrames = false;
  form_.maximised = false;
  form_.caption = mt::kSaveCaption;
  form_.saveFrame = true;
  form_.gearingFrame = false;
  form_.mnuSaveDataEnabled = false;
  form_.mnuPrintEnabled = false;
  form_.mnuViewVisible = false;
  form_.mnuOvalGearingVisible = false;
  viewShown_ = true;  // a close returns to the results page
  const CurrentDataSetTexts& shared = s_.programTexts ? *s_.programTexts : texts_;
  saveFrame_.open(shared);
}

SaveFrameResult MotorDataMenuModel::saveRun(bool* closes) {
  if (closes) *closes = false;
  if (form_.page != MenuPage::SaveFrame) return {};
  const SaveFrameResult result = saveFrame_.save(arrays_, s_.now ? s_.now() : DateTimeText{});
  if (!result.saved) return result;
  texts_ = saveFrame_.savedTexts();
  if (s_.programTexts) *s_.programTexts = texts_;
  referenceText_ = numberText(result.referenceNumber);
  const bool windowCloses = leave();
  if (closes) *closes = windowCloses;
  return result;
}

void MotorDataMenuModel::openGearingFrame() {
  if (!gearingAvailable_) return;  // a window without the frame (tools, tests)
  form_.page = MenuPage::GearingFrame;
  form_.resultFrames = false;
  form_.surface = false;
  form_.saveFrame = false;
  form_.gearingFrame = true;
  form_.voltageButtons = false;
  form_.closeButton = false;
  form_.dataDisplay = false;
  form_.pageChange = false;
  form_.maximised = false;
  form_.mnuPrintEnabled = s_.grabWindow != nullptr;  // the window itself, as a picture
  form_.caption = mt::kGearingCaption;
  // Its Close comes back to the results page, as the save frame's does.
  viewShown_ = true;
  ++gearingOpenings_;
}

}  // namespace rotalyx
