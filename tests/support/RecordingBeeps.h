#pragma once

// Counts the beeps the program sounds instead of sounding them.
class RecordingBeeps
{
public:
    RecordingBeeps();
    ~RecordingBeeps();
    RecordingBeeps(const RecordingBeeps &) = delete;
    RecordingBeeps &operator=(const RecordingBeeps &) = delete;

    int count = 0;
};
