#pragma once

#include <QtGlobal>

#include <ctime>

// Times what this process does, as QElapsedTimer times the clock: the
// processor time that all of its threads have taken since the start, in
// milliseconds. Unlike the clock's time, it does not grow while other
// processes have the processor, so that a test of how fast the program
// answers holds however busy the machine is; the test still waits for the
// answer, whose waits (on a timer, say) it does not count, within a time-out
// of its own.
class ProcessorTimer
{
public:
    ProcessorTimer() { restart(); }

    void restart() { m_start = now(); }
    qint64 elapsed() const { return (now() - m_start) / 1000000; }

private:
    static qint64 now()
    {
        timespec time {};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
        return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
    }

    qint64 m_start = 0;
};
