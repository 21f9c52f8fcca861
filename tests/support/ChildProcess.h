#pragma once

#include <QProcess>

// Makes the process, once started, end with the test process however that
// ends (a death test ends without destructors): left over, a server would
// hold the test's pipes.
void EndWithTestProcess(QProcess &process, int signal);

// Ends a running process: asks it to end, then kills it if it has not ended
// within a few seconds.
void EndProcess(QProcess &process);
