# Tests of the data checker's readers and checks.
