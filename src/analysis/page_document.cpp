#include "analysis/page_document.h"

namespace rotalyx {

std::vector<const TextItem*> Page::texts() const {
  std::vector<const TextItem*> out;
  for (const auto& item : items)
    if (const auto* t = std::get_if<TextItem>(&item)) out.push_back(t);
  return out;
}

std::vector<const LineItem*> Page::lines() const {
  std::vector<const LineItem*> out;
  for (const auto& item : items)
    if (const auto* l = std::get_if<LineItem>(&item)) out.push_back(l);
  return out;
}

}  // namespace rotalyx
