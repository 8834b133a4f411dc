// What the running game calls of the other parts of play from their own units: the bonus note, the bubbles, the
// monsters and the boss bar.
#pragma once

#include "base/qv/game/bonuses/bonus.h"
#include "base/qv/game/effects/bubble.h"
#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/monsters/monster.h"

class GameObject;

