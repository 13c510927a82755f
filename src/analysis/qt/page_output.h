#pragma once
// The services the analysis window needs around its pages: the surface's
// real text metrics, the system's date and time texts, printing with the
// printer dialog, and posting the clipboard text.

#include <QString>
#include <string>

#include "analysis/page_document.h"

class QWidget;

namespace rotalyx {

// "short date - short time" as the system shows them.
std::string SystemDateTimeText();

// Shows the printer dialog and prints all pages; false when cancelled or
// the printer fails.
bool PrintWithDialog(const PageDocument& doc, QWidget* parent);

// Clears the clipboard, then sets it to one text.
void PostToClipboard(const std::string& text);

}  // namespace rotalyx
