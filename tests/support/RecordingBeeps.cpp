/*
 * While the object lives, the program's beeps go to a counter, and the beeper is cleared when it
 * ends.
 */
#include "support/RecordingBeeps.h"

#include "framework/ui/Beep.h"

RecordingBeeps::RecordingBeeps()
{
    fw::SetBeeper([this] { ++count; });
}

RecordingBeeps::~RecordingBeeps()
{
    fw::SetBeeper(nullptr);
}
