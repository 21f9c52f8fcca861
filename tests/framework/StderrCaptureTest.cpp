#include "framework/StderrCapture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Points the standard error stream at a file of the test's own while it lives.
class StderrFile
{
public:
    StderrFile()
        : m_file(::memfd_create("test", MFD_CLOEXEC))
        , m_saved(::dup(STDERR_FILENO))
    {
        ::dup2(m_file, STDERR_FILENO);
    }
    ~StderrFile()
    {
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        ::close(m_file);
    }

    std::string text() const
    {
        std::string text;
        char buffer[256];
        ssize_t n = 0;
        for (off_t offset = 0; (n = ::pread(m_file, buffer, sizeof buffer, offset)) > 0;
             offset += n)
            text.append(buffer, std::size_t(n));
        return text;
    }

private:
    int m_file;
    int m_saved;
};

void Say(const std::string &text)
{
    static_cast<void>(::write(STDERR_FILENO, text.data(), text.size()));
}

} // namespace

// What was written while a capture lived is dropped or passed on where it was
// headed, and the stream is the program's again afterwards.
TEST(StderrCapture, WhatWasWrittenIsDroppedOrPassedOn)
{
    for (const auto written :
         {fw::StderrCapture::Written::Dropped, fw::StderrCapture::Written::PassedOn}) {
        const StderrFile file;
        Say("before ");
        {
            fw::StderrCapture capture;
            Say("meanwhile ");
            static_cast<void>(::write(capture.original(), "past ", 5));
            EXPECT_EQ(capture.finish(written), "meanwhile ");
        }
        Say("after");
        EXPECT_EQ(file.text(), written == fw::StderrCapture::Written::PassedOn
                                   ? "before past meanwhile after"
                                   : "before past after");
    }
}

// A capture made while another lives reads what is written meanwhile and
// leaves it, in its place, to the outer one, whatever it is told.
TEST(StderrCapture, ACaptureInsideAnotherLeavesWhatItReadsToThatOne)
{
    const StderrFile file;
    fw::StderrCapture outer;
    Say("a");
    {
        fw::StderrCapture inner;
        Say("b");
        EXPECT_EQ(inner.original(), outer.original());
        EXPECT_EQ(inner.finish(fw::StderrCapture::Written::Dropped), "b");
    }
    Say("c");
    EXPECT_EQ(outer.finish(), "abc");
    EXPECT_EQ(file.text(), "");
}
