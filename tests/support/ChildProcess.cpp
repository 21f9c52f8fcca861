/*
 * Ties child processes to the test: the child asks the kernel for a death signal when its parent
 * ends, and ending a process means asking first, then killing it after five seconds.
 */
#include "support/ChildProcess.h"

#include <sys/prctl.h>

void EndWithTestProcess(QProcess &process, int signal)
{
    process.setChildProcessModifier([signal] { ::prctl(PR_SET_PDEATHSIG, signal); });
}

void EndProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
