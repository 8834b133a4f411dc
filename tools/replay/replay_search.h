// The search for a level's replay over frozen copies of the running game (fork()), and the check that a replay
// found plays the same from the start in a fresh process, pictures and all.
#pragma once
#include <string>

// The first replay found by the deadline, or empty. The way that got furthest is kept at bestPath meanwhile.
std::string FindReplay(const std::string& level, const std::string& hero, int seconds, bool pictures,
                       const std::string& bestPath);
// Whether the replay reaches its goal with what it says it took, played as the tests play it.
bool PlaysAsTheTestsPlayIt(const std::string& text, const std::string& level);
