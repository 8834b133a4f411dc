// IsAnyKeyPressed: ends waits (loading and intro pictures) on any key the player is likely to press.
#pragma once

// True while Enter, Space, Esc, the left or right mouse button, an arrow, a digit or a letter is held.
bool IsAnyKeyPressed();
