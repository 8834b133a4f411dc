// Test binaries whose tests share single objects that live as long as the process run each test in a child process.
#pragma once

// Set before main by linking one_process_per_test.cpp into a test binary.
bool& TestsNeedAProcessEach();

// Runs every selected test by calling runOneTest in a child process of its own, as CTest does, and returns the exit
// status of the whole run. A run that selects at most one test, lists the tests or is gtest's own child runs here.
int RunEachTestInItsOwnProcess(int (*runOneTest)());
