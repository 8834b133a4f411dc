// The two interface sounds that the menus and the dialog windows share.
#pragma once

// The press of an entry or a button.
void PlayButtonPushSound();
// A change of selection: at most one sound per 100 ms, and none on the first call of a run.
void PlayButtonSelectSound();
