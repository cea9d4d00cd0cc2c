// The configuration printout: laying it out from the editor, drawing a page
// for the preview, and rendering every page into a PDF file.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdlib>

#include "config/builtin_values.h"
#include "print/configuration_printout.h"
#include "print/page_painter.h"
#include "print/value_list_source.h"
#include "print/uni_printer.h"
#include "ui/print/print_configuration.h"
#include "ui/shell/tfdevice.h"

namespace tarvek {
namespace {

// Builds the editor window once, on the first call, so it comes into being only after main has
// made the QApplication. Every benchmark that calls this shares the same window.
TFDevice& Window() {
  static TFDevice* window = [] {
    auto* w = new TFDevice;
    w->LoadConfiguration(nullptr);
    return w;
  }();
  return *window;
}

// Every call gets the same printer object. Each call sets the format, A4 landscape and the file
// name again, so the last name given holds for everyone that kept the reference.
QPrinter& Pdf(const QString& file) {
  static QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setOutputFileName(file);
  return printer;
}

void BM_LayOutPrintout(benchmark::State& state) {
  // The printer outlives the loop, so each iteration lays the document out again into the same
  // printer.
  TUniPrinter printer;
  for (auto _ : state) {
    BuildConfigurationDocument(Window(), printer);
    benchmark::DoNotOptimize(printer.PageCount());
  }
}
BENCHMARK(BM_LayOutPrintout)->Unit(benchmark::kMicrosecond);

void BM_LayOutPrintoutFromValueList(benchmark::State& state) {
  ValueList list = FactoryValues();
  list.Insert(0, "Application=Tarvek2009");
  for (auto _ : state) {
    // A new printer each iteration, so building it and setting up its pages are timed along with
    // the layout.
    TUniPrinter printer;
    SetUpProgramPages(printer);
    PrintoutTables tables;
    BuildConfigurationPrintout(printer, ValueListPrintoutSource(list), tables);
    benchmark::DoNotOptimize(printer.PageCount());
  }
}
BENCHMARK(BM_LayOutPrintoutFromValueList)->Unit(benchmark::kMicrosecond);

void BM_DrawPreviewPage(benchmark::State& state) {
  TUniPrinter printer;
  // The layout is done once, before the loop, so only drawing page 1 is timed. The PDF printer
  // serves here only to supply page metrics.
  BuildConfigurationDocument(Window(), printer);
  QTemporaryDir dir;
  const PageMetrics metrics = MetricsOf(Pdf(dir.filePath("unused.pdf")));
  // 1000 by 707 keeps the shape of A4 landscape, 297 to 210, about 1.414 to 1.
  QImage surface(1000, 707, QImage::Format_RGB32);
  for (auto _ : state) {
    surface.fill(Qt::white);
    QPainter painter(&surface);
    PlayPicture(painter, PagePicture(printer, 1, metrics), PictureSize(metrics), QRectF(surface.rect()));
  }
}
BENCHMARK(BM_DrawPreviewPage)->Unit(benchmark::kMillisecond);

void BM_LayOutAndRenderPdf(benchmark::State& state) {
  QTemporaryDir dir;
  TUniPrinter printer;
  for (auto _ : state) {
    BuildConfigurationDocument(Window(), printer);
    RenderPages(printer, Pdf(dir.filePath("printout.pdf")));
  }
  // Set after the loop, so it holds the page count of the last layout.
  state.counters["pages"] = printer.PageCount();
}
BENCHMARK(BM_LayOutAndRenderPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvek

int main(int argc, char** argv) {
  // Without a display the offscreen platform is used, unless the caller has already chosen a
  // platform.
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
