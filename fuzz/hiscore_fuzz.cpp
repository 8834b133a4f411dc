// Fuzz target: a high-score file of any bytes loads without harm, and what it saves loads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/common/text_files.h"
#include "base/framework/hi_score_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = fopen("fuzz.hi", "wb");
  if (!file) return 0;
  fwrite(data, 1, size, file);
  fclose(file);

  uint32_t count = 0, last = 0, scores[9] = {0};
  {
    HiScoreTable table("fuzz.hi", kScrambledText, 9);
    count = table.Count();
    if (count > 9) abort();
    for (uint32_t i = 0; i < count; ++i) {
      scores[i] = table.GetScore(i);
      if (scores[i] == 0 || (i > 0 && scores[i] < scores[i - 1])) abort();
    }
    last = table.Last();
    if (last >= count && last != kNoLastEntry) abort();
  }
  HiScoreTable reread("fuzz.hi", kScrambledText, 9);
  if (reread.Count() != count || reread.Last() != last) abort();
  for (uint32_t i = 0; i < count; ++i)
    if (reread.GetScore(i) != scores[i]) abort();
  return 0;
}
