#pragma once

#include <string>

namespace fw {

// Takes in what is written to the standard error stream while it lives, from
// any thread and without limit (libxcb writes an X server's refusal there
// itself), then gives the stream back. What was taken and not asked for is
// dropped.
class StderrCapture
{
public:
    StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;
    ~StderrCapture();

    // Gives the stream back and returns what was written to it.
    std::string finish();
    // The stream as it was before, for words that must pass the capture.
    int original() const;

private:
    void restore();

    int m_saved = -1;
    int m_file = -1;
};

} // namespace fw
