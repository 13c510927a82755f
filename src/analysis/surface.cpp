#include "analysis/surface.h"

#include <cmath>

namespace rotalyx {

void Surface::StartDoc() {
  doc_ = PageDocument{};
  doc_.width = nextWidth_;
  doc_.height = nextHeight_;
  doc_.background = nextBackground_;
  doc_.pages.emplace_back();
  open_ = true;
  overlay_ = false;
  overlayMarked_ = false;
  x_ = 0;
  y_ = 0;
}

void Surface::setPageSize(double width, double height) {
  nextWidth_ = width;
  nextHeight_ = height;
}

void Surface::setBackground(Rgb colour) { nextBackground_ = colour; }

void Surface::EndDoc() { open_ = false; }

void Surface::StartOverlay() {
  if (open_) EndDoc();
  if (doc_.pages.empty()) return;
  if (!overlayMarked_) {
    overlayStart_ = doc_.pages.front().items.size();
    overlayMarked_ = true;
  }
  overlay_ = true;
}

void Surface::EndOverlay() { overlay_ = false; }

void Surface::ClearOverlay() {
  if (!overlayMarked_ || doc_.pages.empty()) return;
  auto& items = doc_.pages.front().items;
  if (items.size() > overlayStart_) items.resize(overlayStart_);
}

Page* Surface::target() {
  if (doc_.pages.empty()) return nullptr;
  if (overlay_) return &doc_.pages.front();
  if (open_) return &doc_.pages.back();
  return nullptr;
}

void Surface::addText(const std::string& text) {
  if (text.empty()) return;
  if (Page* page = target()) page->items.push_back(TextItem{x_, y_, text, font_, textColour_});
  x_ += textWidth(text);
}

void Surface::print(const std::string& text) {
  std::string run;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      addText(run);
      run.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      x_ = 0;
      y_ += textHeight();
    } else {
      run += c;
    }
  }
  addText(run);
}

void Surface::drawLine(double x1, double y1, double x2, double y2) {
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  if (Page* page = target())
    page->items.push_back(LineItem{x1, y1, x2, y2, penColour_, penWidth_, penStyle_});
}

void Surface::newPage() {
  if (!open_) return;
  doc_.pages.emplace_back();
  x_ = 0;
  y_ = 0;
}

PageDocument Surface::takeDocument() {
  PageDocument out = std::move(doc_);
  doc_ = PageDocument{};
  open_ = overlay_ = overlayMarked_ = false;
  return out;
}

}  // namespace rotalyx
