// What the running game calls of the parts of play that come later (bosses, monsters, bubbles, the bonus note):
// each does nothing until its part exists, which then takes its place here.
#pragma once

#include "base/qv/game/monsters/bosses.h"
#include "base/qv/game/monsters/monster.h"

class GameObject;

inline void SetBubbleSurface(float) {}
inline void SetBubbleSpeed(float, float) {}
inline void RemoveAllBubbles() {}
inline void ClearBonusNote() {}
inline void SetBonusNoteFromBonus(GameObject*) {}
