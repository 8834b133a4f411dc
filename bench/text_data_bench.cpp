// Parse speed of the text data format on a level-like file of many blocks and a large map, at 1 MB and 8 MB.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/common/property_file.h"
#include "bench/median_reporter.h"

namespace {

// About 60 % object blocks and 40 % tile map, as a big level would hold; deterministic.
MiniString LevelText(size_t target) {
  std::string text = "[\nlevel\n]\n{params\nworld = insects\nwater_speed = 12.000000\n}\n";
  static const char* kNames[] = {"monster_bee", "bonus_fruit", "monster_snail", "star_gen", "hero"};
  // Multiplying before dividing keeps the 60 % share exact to the byte; the last block may run
  // past it by less than its own length.
  for (unsigned i = 0; text.size() < target * 6 / 10; ++i) {
    char block[256];
    snprintf(block, sizeof block, "{%s\nx = %u\ny = %u\nspeed = %u.500000\ndir = 'l'\nsprite = %s_walk\n}\n",
             kNames[i % 5], i % 640, i % 97, i % 7, kNames[(i + 2) % 5]);
    text += block;
  }
  text += "#\n";
  // A row adds 201 bytes and the closing "#\n" two more, so requiring size + 202 < target keeps
  // the finished text within target.
  for (unsigned row = 0; text.size() + 202 < target; ++row) {
    for (unsigned col = 0; col < 200; ++col) text += static_cast<char>('0' + (row * 7 + col * 3) % 10);
    text += '\n';
  }
  text += "#\n";
  return MiniString(text.data(), static_cast<uint32_t>(text.size()));
}

void Parse(benchmark::State& state) {
  // Built before the loop, so generating the text is not timed; the loop times both construction
  // and destruction of the file.
  const MiniString text = LevelText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    PropertyFile file(text);
    benchmark::DoNotOptimize(file.BlockCount());
  }
  // Counts the real text length, not the requested size, and yields the bytes_per_second counter
  // that main reads.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.Length());
}
BENCHMARK(Parse)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The key must match the registered argument, 1 << 20 = 1048576; a case filtered out gives 0.
  double small = reporter.Counter("Parse/1048576", "bytes_per_second") / (1 << 20);
  double large = reporter.Counter("Parse/8388608", "bytes_per_second") / (1 << 20);
  printf("parse-mb-per-s-1mb %.1f\n", small);
  // Near 1 means parse time grows linearly with size; 100 MB/s falling to 50 prints 0.50.
  printf("parse-8mb-to-1mb-ratio %.2f\n", small > 0 ? large / small : 0.0);
  printf("parse-mb-per-s %.1f\n", large);
  return 0;
}
