#pragma once

#include <string>
#include <vector>

// The paths holding a marker that this program hands to the C library to
// look a file up or open it (access, stat, statx, open, fopen and their
// kin): the program's own definitions of those functions stand in front of
// the C library's for every library of the process, record the path, and
// hand on to the function that they stand in front of. The program is linked
// with its symbols exported (ENABLE_EXPORTS), so that libraries loaded later
// find them too.
class FileLookups
{
public:
    static const char Marker[];

    // The paths seen since the last call, in order; clears them.
    static std::vector<std::string> take();
};
