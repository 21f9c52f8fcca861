#pragma once

#include "framework/net/CurlTransfer.h"

class QIODevice;

// The update downloads' transfer: it appends the body to an open stream and
// shows the progress of every transfer in the download window, also when the
// update dialog runs it.
class DownloadCURL : public fw::CurlTransfer
{
public:
    // The open stream that receives the body (not owned); set before Perform.
    void SetBinaryDownLoad(QIODevice *stream) { m_binaryDownLoad = stream; }
    // The download total announced by the last progress event; 0 while the
    // transfer announces none.
    double Size() const { return m_size; }

protected:
    // Appends the chunk; the result is the number of bytes that reached the
    // stream, so that a full disk fails the transfer. Without a stream it
    // raises NilObjectException, which Perform raises again.
    qint64 Event_Write(const char *data, qint64 size) override;
    // Moves the download window's bar and percentage; never aborts.
    bool Event_Progress(qint64 downloadTotal, qint64 downloaded, qint64 uploadTotal,
                        qint64 uploaded, double percentage) override;

private:
    QIODevice *m_binaryDownLoad = nullptr;
    double m_size = 0;
};
