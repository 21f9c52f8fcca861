#pragma once

// Makes the application, with sounds that load from their files as in the
// program and stay silent whatever the machine has, runs every test, and
// ends the program's modules as the program does. Gives RUN_ALL_TESTS's
// result. GoogleTest is initialised already.
int RunAllTestsInApplication(int &argc, char **argv);
