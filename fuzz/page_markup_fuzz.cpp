// Fuzzes the page-markup reader and cell wrapping: any page text (values of
// a configuration end up in it) is read to its end without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "print/page_layout.h"
#include "print/uni_printer.h"
#include "print/wrap_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string markup(reinterpret_cast<const char*>(data), size);
  (void)tarvek::LayoutPage(markup, 40, [](const std::string& text, const tarvek::FontSpec& font) {
    return static_cast<int>(text.size()) * font.width;
  });
  // The same bytes written as text and as a table cell.
  tarvek::TUniPrinter printer;
  printer.BeginDoc();
  printer.WriteText(markup);
  tarvek::TMemTable table;
  table.SetFields({{"A", markup, 1 + static_cast<int>(size % 7)}});
  table.Open();
  table.Append({markup});
  printer.PrintTableHeader(table, true, true);
  printer.PrintTable(table, true, true);
  printer.EndDoc();
  for (const std::string& page : printer.Pages()) {
    (void)tarvek::LayoutPage(page, 40, [](const std::string& text, const tarvek::FontSpec& font) {
      return static_cast<int>(text.size()) * font.width;
    });
  }
  return 0;
}
