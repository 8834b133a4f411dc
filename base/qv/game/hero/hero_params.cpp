// Hero parameters: their block form and the table that keeps them by name.
#include "base/qv/game/hero/hero_params.h"

#include <cmath>
#include <cstdint>
#include <new>

#include "base/common/fatal.h"
#include "base/common/mini_vector.h"
#include "base/common/property_block.h"
#include "base/common/text_numbers.h"
#include "base/qv/game/block_keys.h"

namespace {

struct IntField {
  const char* key;
  int32_t HeroParams::*field;
};

struct FloatField {
  const char* key;
  float HeroParams::*field;
};

// "kills" and the twelve counters are written unsigned.
const IntField kCounters[] = {
    {"kills", &HeroParams::kills},
    {"count_acceleration", &HeroParams::count_acceleration},
    {"count_add_rainbow", &HeroParams::count_add_rainbow},
    {"count_fast_rainbows", &HeroParams::count_fast_rainbows},
    {"count_yellow_stars", &HeroParams::count_yellow_stars},
    {"count_red_stars", &HeroParams::count_red_stars},
    {"count_red_diamonds", &HeroParams::count_red_diamonds},
    {"count_orange_diamonds", &HeroParams::count_orange_diamonds},
    {"count_yellow_diamonds", &HeroParams::count_yellow_diamonds},
    {"count_green_diamonds", &HeroParams::count_green_diamonds},
    {"count_blue_diamonds", &HeroParams::count_blue_diamonds},
    {"count_indigo_diamonds", &HeroParams::count_indigo_diamonds},
    {"count_violet_diamonds", &HeroParams::count_violet_diamonds},
};

const FloatField kDurations[] = {
    {"duration_rainbow_create", &HeroParams::duration_rainbow_create},
    {"add_duration_rainbow_create", &HeroParams::add_duration_rainbow_create},
    {"min_duration_rainbow_create", &HeroParams::min_duration_rainbow_create},
};

const IntField kShots[] = {
    {"rainbow_shot_count", &HeroParams::rainbow_shot_count},
    {"rainbow_shot_max", &HeroParams::rainbow_shot_max},
};

const FloatField kSpeed = {"speed", &HeroParams::speed};

void ReadInt(const PropertyBlock& block, const IntField& f, HeroParams& params) {
  const MiniString& value = block.GetValue(f.key);
  if (!value.Empty()) params.*f.field = TextToInt(value.CStr());
}

// The counters are written unsigned: a value above the int range that fits 32 bits reads back as the same bits,
// so writing what was read gives the same text.
void ReadCounter(const PropertyBlock& block, const IntField& f, HeroParams& params) {
  const MiniString& value = block.GetValue(f.key);
  if (!value.Empty()) params.*f.field = TextToIntBits(value.CStr());
}

// A value that is no finite decimal number reads as 0, as every float key of the data files does.
void ReadFloat(const PropertyBlock& block, const FloatField& f, HeroParams& params) {
  const MiniString& value = block.GetValue(f.key);
  if (value.Empty()) return;
  float number = static_cast<float>(TextToDouble(value.CStr()));
  params.*f.field = std::isfinite(number) ? number : 0.0f;
}

struct HeroParamsEntry {
  MiniString name;
  HeroParams params;
};

// Entries are allocated one by one, so growing the index never moves a record; all go when the program ends.
struct EntryTable {
  ~EntryTable() {
    for (HeroParamsEntry* entry : entries) delete entry;
  }
  MiniVector<HeroParamsEntry*> entries;
};

MiniVector<HeroParamsEntry*>& Entries() {
  static EntryTable table;
  return table.entries;
}

}  // namespace

int HeroParams::Write(PropertyBlock& block) const {
  block.Clear();
  block.SetName("hero_params");
  block.SetInt("life", life);
  for (const IntField& f : kCounters) block.SetUInt(f.key, static_cast<uint32_t>(this->*f.field));
  for (const FloatField& f : kDurations) block.SetFloat(f.key, this->*f.field);
  for (const IntField& f : kShots) block.SetInt(f.key, this->*f.field);
  block.SetFloat(kSpeed.key, this->*kSpeed.field);
  return 1;
}

bool HeroParams::Read(const PropertyBlock& block) {
  *this = HeroParams();
  ReadInt(block, IntField{"life", &HeroParams::life}, *this);
  for (const IntField& f : kCounters) ReadCounter(block, f, *this);
  for (const FloatField& f : kDurations) ReadFloat(block, f, *this);
  for (const IntField& f : kShots) ReadInt(block, f, *this);
  ReadSpeedKey(block, kSpeed.key, HeroParams().speed, &(this->*kSpeed.field));
  return true;
}

int HeroParams::RainbowsPerThrow() const {
  if (rainbow_shot_count <= 0) return 0;
  return rainbow_shot_count < kMaxRainbowsPerThrow ? rainbow_shot_count : kMaxRainbowsPerThrow;
}

float HeroParams::RainbowCreateDuration() const { return duration_rainbow_create > 0 ? duration_rainbow_create : 0.0f; }

HeroParams* HeroParamsTable::Find(const char* name) {
  MiniString wanted(name);
  for (HeroParamsEntry* entry : Entries())
    if (entry->name == wanted) return &entry->params;
  return nullptr;
}

HeroParams* HeroParamsTable::Set(const char* name, const HeroParams& params) {
  if (HeroParams* found = Find(name)) {
    *found = params;
    return found;
  }
  HeroParamsEntry* entry = new (std::nothrow) HeroParamsEntry{MiniString(name), params};
  // The entry is a slot of the growable table, whose growth reports this way.
  if (!entry) OutOfMemory("vector_mem_alloc", "base\\common\\mini_vector", 22);
  Entries().PushBack(entry);
  return &entry->params;
}

HeroParams* HeroParamsTable::CreateDefault(const char* name) { return Set(name, HeroParams()); }

uint32_t HeroParamsTable::Count() { return static_cast<uint32_t>(Entries().Size()); }

const MiniString& HeroParamsTable::NameAt(uint32_t i) { return Entries()[i]->name; }

HeroParams* HeroParamsTable::ParamsAt(uint32_t i) { return &Entries()[i]->params; }
