// The running game's interface: its out-of-line destructor.
#include "base/qv/game/game.h"

Game::~Game() = default;
