#pragma once

#include <string>

namespace fw {

// Takes in what is written to the standard error stream while it lives, from
// any thread and without limit (libxcb writes an X server's refusal there
// itself), then gives the stream back.
//
// A capture made while another lives does not move the stream again: it
// reads what is written meanwhile and leaves it to the outer one, so that
// what other threads write keeps its order. It must end before that one.
class StderrCapture
{
public:
    // What becomes of what was written once the stream is given back.
    enum class Written { Dropped, PassedOn };

    StderrCapture();
    StderrCapture(const StderrCapture &) = delete;
    StderrCapture &operator=(const StderrCapture &) = delete;
    ~StderrCapture();

    // Gives the stream back and returns what was written to it. What is
    // passed on goes where it was headed, ahead of whatever is written there
    // afterwards; a capture inside another leaves both to that one.
    std::string finish(Written written = Written::Dropped);
    // The stream as it was before, for words that must pass the capture.
    int original() const;

private:
    void restore();

    StderrCapture *m_outer = nullptr;
    long m_start = 0;
    int m_saved = -1;
    int m_file = -1;
};

} // namespace fw
