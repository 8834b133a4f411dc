// What the running game calls of the other parts of play: the bonus note, the bubbles and the monsters from their
// own units; the boss bar does nothing until its part exists, which then takes its place here.
#pragma once

#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/monsters/monster.h"

class GameObject;

// No boss bar lives yet, so no level is a boss level.
inline bool AllBossesDead() { return true; }
inline void ClearBossBars() {}
inline void DrawFirstBossBar() {}
