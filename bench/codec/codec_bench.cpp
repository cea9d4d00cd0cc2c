// Cost of turning a complete configuration into the device image and back,
// and of reading it as a configuration file.
#include <benchmark/benchmark.h>

#include <string>

#include "config/builtin_values.h"
#include "config/config_file.h"
#include "config/configuration_header.h"
#include "config/image_codec.h"

namespace tarvek {
namespace {

// The factory values with every phone list entry in use and every text field
// filled to its capacity: the largest image the map produces.
ValueList FullConfiguration() {
  ValueList list(FactoryValues().lines());
  for (int n = 1; n <= 36; ++n) {
    const std::string i = std::to_string(n);
    list.SetValue("cmSBOpis" + i, std::to_string(n % 4 + 1));
    list.SetValue("edStacja" + i, "+48" + std::string(16, static_cast<char>('0' + n % 10)));
    list.SetValue("edSBNazwa" + i, "Odbiorca " + i);
  }
  for (const auto& row : ParameterMap()) {
    if (row.Kind == 7 && !row.Name.starts_with("edStacja") && !row.Name.starts_with("edSBNazwa")) {
      list.SetValue(row.Name, std::string(row.Size - 1u, 'x'));
    }
  }
  list.SetValue("edRemoteIP1", "3232235786");
  list.SetValue("edPIN", "1234");
  return list;
}

void BM_EncodeFullConfiguration(benchmark::State& state) {
  const ValueList list = FullConfiguration();
  for (auto _ : state) benchmark::DoNotOptimize(EncodeImage(list));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EncodeFullConfiguration);

void BM_DecodeFullConfiguration(benchmark::State& state) {
  const std::string image = EncodeImage(FullConfiguration());
  for (auto _ : state) {
    ValueList decoded;
    DecodeImage(image, decoded);
    benchmark::DoNotOptimize(decoded);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(image.size()));
}
BENCHMARK(BM_DecodeFullConfiguration);

void BM_ReadFullConfigurationFile(benchmark::State& state) {
  ValueList list = FullConfiguration();
  CompleteStoredConfiguration(list, {"opis"}, "7C3A");
  AddFileHeader(list, true);
  const std::string content = ScrambleConfiguration(list);
  for (auto _ : state) {
    ValueList read;
    benchmark::DoNotOptimize(ReadConfigurationText(content, "bench.TVK", read));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(content.size()));
}
BENCHMARK(BM_ReadFullConfigurationFile);

}  // namespace
}  // namespace tarvek
