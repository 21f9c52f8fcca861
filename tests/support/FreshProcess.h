#pragma once

// For a test of what a process does only once (a library or plug-in loaded,
// the texts set for the first time): starts this test program again, in a
// process of its own that runs this test alone, checks that the test passes
// there and gives false; in that fresh process it gives true. A test so run
// begins with
//
//     if (!InFreshProcess())
//         return;
bool InFreshProcess();
