/*
 * Checks DownloadCURL against the loopback HTTP server that UpdateRouteFixture provides. Each test
 * routes a path on that server and points a DownloadCURL at it with SetOptionURL.
 * SetBinaryDownLoad gives the QIODevice that the body is written to, and Perform runs the transfer
 * and returns libcurl's code. The tests cover a write failure, a missing stream and the progress
 * shown in the WLoadUpdate singleton.
 */
#include "update/DownloadCURL.h"
#include "UpdateRouteFixture.h"
#include "framework/core/Exceptions.h"
#include "update/WLoadUpdate.h"

#include <QBuffer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <curl/curl.h>

namespace {

// Adds nothing to UpdateRouteFixture; it only gives these tests their own suite name.
class DownloadCURLTest : public UpdateRouteFixture
{
};

} // namespace

TEST_F(DownloadCURLTest, AFullDiskFailsTheTransfer)
{
    server.route("/file", Body(QByteArray(4096, 'f')));
    // On Linux, /dev/full opens for writing but fails every write for lack of space. Unbuffered
    // makes each write reach the device at once, so the failure shows during the transfer and not
    // at a later flush.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    DownloadCURL transfer;
    transfer.SetBinaryDownLoad(&full);
    transfer.SetOptionURL(server.url("/file"));
    // libcurl reports CURLE_WRITE_ERROR when its write callback accepts fewer bytes than it was
    // handed.
    EXPECT_EQ(transfer.Perform(), CURLE_WRITE_ERROR);
}

TEST_F(DownloadCURLTest, WithoutAStreamPerformRaisesOnceLibcurlHasReturned)
{
    server.route("/file", Body(QByteArray(4096, 'f')));
    DownloadCURL transfer;
    transfer.SetOptionURL(server.url("/file"));
    // No stream was set with SetBinaryDownLoad, so Perform itself is expected to raise.
    EXPECT_THROW(transfer.Perform(), fw::NilObjectException);
}

TEST_F(DownloadCURLTest, ProgressGoesToTheHiddenDownloadWindow)
{
    LoopbackHttpServer::Response unannounced = Body(QByteArray(1000, 'u'));
    // Without a length, libcurl has no total to report, so progress cannot be worked out as a
    // share.
    unannounced.announceLength = false;
    server.route("/unannounced", unannounced);
    server.route("/file", Body(QByteArray(1000, 'f')));
    WLoadUpdate &window = WLoadUpdate::instance();
    // Shown first, so that the test can see whether the transfer hides it.
    window.PBCancel()->show();
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);

    DownloadCURL transfer;
    transfer.SetBinaryDownLoad(&sink);
    transfer.SetOptionURL(server.url("/unannounced"));
    EXPECT_EQ(transfer.Perform(), CURLE_OK);
    // No total was announced, so Size stays 0 and the window stays at 0 %.
    EXPECT_EQ(transfer.Size(), 0.0);
    EXPECT_EQ(window.Result()->text(), "0 %");
    EXPECT_EQ(window.PBProgress()->value(), 0);
    EXPECT_FALSE(window.PBCancel()->isHidden()) << "no total announced";

    // The same transfer and sink are reused, so the second body is appended after the first.
    transfer.SetOptionURL(server.url("/file"));
    EXPECT_EQ(transfer.Perform(), CURLE_OK);
    EXPECT_EQ(transfer.Size(), 1000.0);
    EXPECT_EQ(window.Result()->text(), "100 %");
    EXPECT_EQ(window.PBProgress()->value(), 100);
    // The 1000-byte total was announced, so the progress reaches 100 and the cancel button is
    // hidden.
    EXPECT_TRUE(window.PBCancel()->isHidden()) << "hidden once a total is announced";
    EXPECT_FALSE(window.isVisible());
    // 1000 bytes from each of the two transfers make 2000, which shows the sink was never cleared
    // between Performs.
    EXPECT_EQ(sink.data().size(), 2000);
}
