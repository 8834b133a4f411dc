// What the frame benchmarks share: the floor they are measured against and the way each case is run.
#pragma once
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "base/platform/video.h"
#include "bench/median_reporter.h"

// One memcpy of the 640 x 480 x 2 bytes of the back buffer.
inline void BackBufferMemcpy(benchmark::State& state) {
  static std::vector<uint16_t> target(platform::kBackBufferPixels);
  for (auto _ : state) {
    memcpy(target.data(), platform::BackBuffer(), platform::kBackBufferPixels * sizeof(uint16_t));
    benchmark::ClobberMemory();
  }
}

// Nine runs of at least 0.2 s each, so that the median stands on a noisy machine.
inline void RegisterCase(const char* name, void (*run)(benchmark::State&)) {
  benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(9);
}
