/*
 * Connects the curl transfer's events to the update download. Written chunks go to the stream that
 * was set beforehand. Progress events update the download window and keep the announced total for
 * Size.
 */
#include "update/DownloadCURL.h"

#include "framework/core/Conversions.h"
#include "framework/core/Exceptions.h"
#include "update/DownloadRules.h"
#include "update/WLoadUpdate.h"

#include <QIODevice>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

qint64 DownloadCURL::Event_Write(const char *data, qint64 size)
{
    return fw::Deref(m_binaryDownLoad, "BinaryDownLoad").write(data, size);
}

bool DownloadCURL::Event_Progress(qint64 downloadTotal, qint64 downloaded, qint64, qint64, double)
{
    WLoadUpdate &window = WLoadUpdate::instance();
    const int percentage = ProgressPercent(downloaded, downloadTotal);
    // Only a transfer that announced its total moves the bar and hides Cancel; otherwise the text
    // reads "0 %".
    if (downloadTotal != 0) {
        window.PBProgress()->setValue(percentage);
        window.PBProgress()->repaint();
        m_size = double(downloadTotal);
        window.PBCancel()->hide();
    } else {
        m_size = 0;
    }
    window.Result()->setText(fw::Str(percentage) + QStringLiteral(" %"));
    window.Result()->repaint();
    return false;
}
