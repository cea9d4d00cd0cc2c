// tarvek-cli print: the configuration printout of a file written into a PDF
// file, page for page as the configurator's preview prints it.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli_io.h"

#include "command.h"
#include "openable_configuration.h"
#include "print/configuration_printout.h"
#include "print/page_painter.h"
#include "print/value_list_source.h"
#include "text/file_replace.h"
#include "text/system_reason.h"

namespace tarvek::cli {

namespace {

int RunPrint(const std::vector<std::string>& args, CliStreams& io) {
  if (args.size() != 2) return Refuse(io, "print: podaj plik konfiguracji i plik PDF");
  ValueList list;
  if (auto refused = ReadOpenableConfiguration("print", args[0], list, io)) return Refuse(io, *refused);

  // The texts as the editor would show them after opening the file (over
  // a new configuration), computed from the list alone.
  TUniPrinter printer;
  SetUpProgramPages(printer);
  PrintoutTables tables;
  try {
    const ValueListPrintoutSource source(list);
    BuildConfigurationPrintout(printer, source, tables);
  } catch (const std::exception& e) {
    return Refuse(io, std::string("print: ") + e.what());
  }

  // Drawing needs fonts, so a GUI application on the offscreen platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "tarvek-cli";
  static char* argv[] = {name, nullptr};
  QGuiApplication app(argc, argv);
  InstallPrintFontSubstitutes();
  SetPrinterFontFace(QStringLiteral("Courier New"));

  // Written beside the target under a name no other file has, and renamed
  // over it only when complete (a FIFO or a device gets it as a stream).
  const std::string& target = args[1];
  if (!IsStreamTarget(target)) {
    if (const auto problem = OutputPathProblem(target)) return Refuse(io, "print: " + *problem);
  }
  int fd = -1;
  const std::filesystem::path temp = CreateTemporaryBeside(
      IsStreamTarget(target) ? std::filesystem::temp_directory_path() / std::filesystem::path(target).filename()
                             : std::filesystem::path(target),
      fd);
  if (temp.empty()) {
    return Refuse(io, "print: nie można zapisać pliku " + target + ": " + SystemReasonText(errno));
  }
  ::close(fd);
  const QString partial = QString::fromStdString(temp.string());
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  pdf.setPageSize(QPageSize(QPageSize::A4));
  pdf.setPageOrientation(QPageLayout::Landscape);
  pdf.setDocName(QString::fromStdString(printer.Title));
  pdf.setOutputFileName(partial);
  if (!RenderPages(printer, pdf)) {
    QFile::remove(partial);
    return Refuse(io, "print: nie można zapisać pliku " + target);
  }
  if (const auto failed = CommitTemporary(temp, target, FileAccess::Shared)) {
    return Refuse(io, "print: nie można zapisać pliku " + target + ": " + SystemReasonText(failed));
  }
  io.out << "Stron: " << printer.PageCount() << '\n';
  return kExitOk;
}

}  // namespace

extern const Command kPrintCommand{
    "print",
    "PLIK.TVK WYDRUK.pdf",
    "zapisuje wydruk konfiguracji do pliku PDF",
    "Zapisuje wydruk konfiguracji z pliku (.TVK) do pliku PDF: te same strony,\n"
    "które konfigurator drukuje z podglądu wydruku (A4, poziomo). Plik, którego\n"
    "konfigurator by nie otworzył, jest odrzucany z kodem 2.\n",
    RunPrint,
};

}  // namespace tarvek::cli
