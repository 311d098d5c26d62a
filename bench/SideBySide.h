#pragma once
// Our way of doing some work timed beside other ways of doing the same work (the yardsticks), in
// turns inside one benchmark, so that each side sees the same load of a shared machine. Counters:
// each side's time per unit of work in seconds under its name, and "ours/NAME" the ratio of our
// time to that yardstick's. The benchmark's own time is that of a whole turn of all the sides.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct TSide {
  std::string Name;
  std::function<void()> Call;
};

// Each call does aUnits units of the work. Every side is called once before the timing; then
// each iteration calls every side in turn, each as often as brings the fastest to some 20 µs,
// so that reading the clock costs little beside the work.
inline void SideBySide(benchmark::State& aState, const TSide& aOurs, const std::vector<TSide>& aYardsticks,
                       int64_t aUnits = 1) {
  using TClock = std::chrono::steady_clock;
  std::vector<const TSide*> sides{&aOurs};
  for (const TSide& yardstick : aYardsticks) sides.push_back(&yardstick);
  const auto timed = [](const TSide& aSide, int64_t aCalls) {
    const TClock::time_point start = TClock::now();
    for (int64_t call = 0; call < aCalls; ++call) aSide.Call();
    benchmark::ClobberMemory();
    return TClock::now() - start;
  };
  TClock::duration fastest = TClock::duration::max();
  for (const TSide* side : sides) fastest = std::min(fastest, timed(*side, 1));
  const int64_t calls = std::clamp<int64_t>(std::chrono::microseconds(20) / std::max(fastest, TClock::duration(1)), 1, 10000);

  std::vector<TClock::duration> spent(sides.size());
  for (auto _ : aState)
    for (size_t i = 0; i < sides.size(); ++i) spent[i] += timed(*sides[i], calls);

  const auto seconds = [](TClock::duration aSpent) { return std::chrono::duration<double>(aSpent).count(); };
  const double units = static_cast<double>(aState.iterations()) * static_cast<double>(calls * aUnits);
  for (size_t i = 0; i < sides.size(); ++i) aState.counters[sides[i]->Name] = seconds(spent[i]) / units;
  for (size_t i = 1; i < sides.size(); ++i)
    aState.counters[aOurs.Name + "/" + sides[i]->Name] = seconds(spent[0]) / seconds(spent[i]);
}
