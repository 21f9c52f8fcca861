# Refuses an include that could reach past a layer's include folder: one whose
# path holds ".." or starts at the root. A quoted include is looked for first
# in the including file's own folder, and the include folders hold links to the
# layers' folders, so "../ui/Screens.h" and "framework/core/../ui/Screens.h"
# would both reach a layer that the includer may not use.
#
#   cmake -DSOURCES=<folder> [-DSTAMP=<file>] -P CheckIncludes.cmake
#
# Checks every .cpp and .h file below SOURCES; names each refused include and
# fails, or touches STAMP when there is none.

if(NOT IS_DIRECTORY "${SOURCES}")
    message(FATAL_ERROR "CheckIncludes: SOURCES must name a folder")
endif()

file(GLOB_RECURSE files LIST_DIRECTORIES false "${SOURCES}/*.cpp" "${SOURCES}/*.h")
list(SORT files)
set(refused 0)
foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<][^\">]*[\">])")
            continue()
        endif()
        set(named "${CMAKE_MATCH_1}")
        if(named MATCHES "\\.\\." OR named MATCHES "^.[ \t]*/")
            # The line's number, as a compiler gives it.
            file(READ "${file}" content)
            string(FIND "${content}" "${line}" at)
            string(SUBSTRING "${content}" 0 ${at} before)
            string(REGEX MATCHALL "\n" breaks "${before}")
            list(LENGTH breaks number)
            math(EXPR number "${number} + 1")
            message(NOTICE "${file}:${number}: error: include ${named} may reach past the "
                "layers: name the header by its path below src/, without \"..\"")
            math(EXPR refused "${refused} + 1")
        endif()
    endforeach()
endforeach()

if(refused GREATER 0)
    message(FATAL_ERROR "${refused} include(s) refused")
endif()
if(STAMP)
    file(TOUCH "${STAMP}")
endif()
