#pragma once

// Whether start-up runs an update check.
extern bool CheckAtStart;

// Prepares the update service at start-up.
void InitSparkle();
