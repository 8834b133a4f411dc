// The monsters' tests' world: the running game over the generated data set, playing a small level written by the
// test at a fixed step through Game::Update, with the sound layer recording what it plays.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/framework/sound_manager.h"
#include "base/framework/util_impl.h"
#include "base/qv/game/game_context.h"
#include "base/qv/game/hero/hero.h"
#include "base/qv/game/hero/rainbow.h"
#include "base/qv/game/monsters/monster.h"
#include "base/qv/game/monsters/shooting_monsters.h"
#include "base/qv/game/monsters/walking_monsters.h"
#include "base/qv/game/object_manager.h"
#include "game/hero/hero_fixture.h"
#include "game/level/game_fixture.h"

// Every sound played, with the game clock at the time.
struct PlayedSound {
  uint32_t handle;
  float clock;
};

class RecordingSoundManager : public SoundManagerImpl {
 public:
  bool Play(uint32_t handle, int volume, int pan, bool loop) override {
    played.push_back(PlayedSound{handle, GameClock});
    return SoundManagerImpl::Play(handle, volume, pan, loop);
  }
  int CountOf(uint32_t handle) const {
    int count = 0;
    for (const PlayedSound& sound : played) count += sound.handle == handle;
    return count;
  }
  std::vector<PlayedSound> played;
};

class RecordingSoundsUtil : public UtilImpl {
 public:
  SoundManager* GetSoundManager() override { return &sounds; }
  RecordingSoundManager sounds;
};

// An object block at a place in tiles, with more keys as "key=value" lines.
inline std::string Block(const std::string& type, float tileX, float tileY, const std::string& keys = "") {
  return "{\n" + type + "\nx=" + std::to_string(tileX) + "\ny=" + std::to_string(tileY) + "\n" + keys + "}\n";
}

class MonsterPlay : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GetGraph()->SetUtil(&util);
    game->SetUtil(&util);
    // The shell keeps the rainbow pictures loaded for the whole run; they give a rainbow its radius.
    LoadRainbowFrames();
  }
  void TearDown() override {
    GameTest::TearDown();
    ReleaseRainbowFrames();
    game->SetUtil(GetUtil());
    GetGraph()->SetUtil(GetUtil());
  }

  // The level of one world made of a map and object blocks (the hero's last), played from its first step; the
  // water's keys as "key=value" lines (by default it never comes).
  void Play(const std::string& world, const std::vector<std::string>& rows, const std::string& blocks, float heroX,
            float heroY, const std::string& water = "wait_start=100000\n") {
    std::string text = "[\n" + world + "\n{\nlevel_type\ntype=normal\n}\n{\nwater\n" + water + "}\n" + blocks +
                       Block("hero", heroX, heroY) + "#\n";
    for (const std::string& row : rows) text += row + "\n";
    WriteTestFile("data/levels/01.lev", text + "#\n]\n");
    ASSERT_TRUE(game->NewGame());
    // As a key press would: the loading picture does not wait.
    game->wait_timer = -1;
    game->fade_timer = -1;
    ASSERT_TRUE(PlayFrom());
  }

  // The n-th object of a name, in list order; null when there is none (dead ones count while they are listed).
  template <class T = Monster>
  T* Find(const char* name, int nth = 0) {
    for (GameObject* object : ObjectList)
      if (object && object->vital_status != VITAL_DEAD && object->name == name && nth-- == 0)
        return dynamic_cast<T*>(object);
    return nullptr;
  }
  int Count(const char* name) {
    int count = 0;
    for (GameObject* object : ObjectList) count += object && object->vital_status != VITAL_DEAD && object->name == name;
    return count;
  }
  Hero* TheHero() { return GetHero(0); }

  // A rainbow of the hero's in a phase, centred at a place; its own clock runs from there.
  Rainbow* RainbowAt(float atX, float atY, RainbowState phase, float timer) {
    Rainbow* rainbow = NewGameObject<Rainbow>(atX, atY, 2, TheHero(), 0.01f, 0.4f);
    rainbow->status = phase;
    rainbow->timer = timer;
    rainbow->go_type = GO_RAINBOW;
    rainbow->name = "rainbow";
    return rainbow;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame(kStep);
  }

  // Every object of the class hit once with its last life: the death arcs (and the cargo's explosions) begin.
  template <class T = Monster>
  void KillEvery() {
    std::vector<T*> victims;
    for (GameObject* object : ObjectList)
      if (T* victim = dynamic_cast<T*>(object)) victims.push_back(victim);
    for (T* victim : victims) {
      victim->immunity_timer = -1;
      victim->life = 1;
      victim->Hit();
    }
  }

  static constexpr float kStep = 0.02f;
  RecordingSoundsUtil util;
};
