// The usual benchmark table without colours, keeping each case's median run for the summary lines scripts read.
#pragma once
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class MedianReporter : public benchmark::ConsoleReporter {
 public:
  MedianReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") medians[CaseName(run)] = run;
  }
  // A case is named by its function and its arguments: "dirty", "UpdatePass/2000".
  static std::string CaseName(const Run& run) {
    return run.run_name.args.empty() ? run.run_name.function_name
                                     : run.run_name.function_name + "/" + run.run_name.args;
  }
  bool Has(const std::string& name) const { return medians.count(name) != 0; }
  // The median's real time in the case's unit; 0 for a case that did not run.
  double Time(const std::string& name) const {
    auto it = medians.find(name);
    return it == medians.end() ? 0.0 : it->second.GetAdjustedRealTime();
  }
  double Counter(const std::string& name, const std::string& counter) const {
    auto it = medians.find(name);
    if (it == medians.end()) return 0.0;
    auto value = it->second.counters.find(counter);
    return value == it->second.counters.end() ? 0.0 : value->second.value;
  }

 private:
  std::map<std::string, Run> medians;
};
