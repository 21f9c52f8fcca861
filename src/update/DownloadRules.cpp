/*
 * The update downloads' rules as stateless functions: the progress percentage, the size text, the
 * verdict on a transfer and the title search.
 */
#include "update/DownloadRules.h"

#include "app/platform/PlatformModule.h"
#include "framework/core/Conversions.h"
#include "update/UpdateModule.h"

int ProgressPercent(qint64 downloaded, qint64 total)
{
    if (total == 0)
        return 0;
    // Example: 1 byte of 3 gives 33.33, shown as 33.
    return fw::RealToInt(double(downloaded) / double(total) * 100.0);
}

QString SizeText(double size)
{
    // Digits without separators; the last place always shows one, so that a
    // transfer that announced no size reads 0.
    return GroupThousands(fw::Format(size, QStringLiteral("#########0")));
}

DownloadVerdict JudgeDownload(int code, double size, const QString &fileName)
{
    // Any nonzero libcurl code decides the verdict regardless of size, and the text gives only the
    // code.
    if (code != 0)
        return {DownloadVerdict::TransferError, QStringLiteral("Result: error # ") + fw::Str(code)};
    // A size of 511 is TooSmall and 512 succeeds; a transfer that announced no size (0) also
    // counts as too small.
    const bool tooSmall = size < MinimumDownloadSize;
    const QString text = (tooSmall ? TxtDownloadFailed : TxtDownloadSucceeded)
                         + QStringLiteral(" (") + fileName + QStringLiteral(", ") + SizeText(size)
                         + QStringLiteral(" octets)");
    return {tooSmall ? DownloadVerdict::TooSmall : DownloadVerdict::Succeeded, text};
}

std::optional<QString> DescriptionTitle(const QString &page)
{
    static const QString open = QStringLiteral("<Title>");
    static const QString close = QStringLiteral("</Title>");
    const qsizetype start = page.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    // The search for the closing tag starts after the opening one, so a "</Title>" that comes
    // before "<Title>" is ignored.
    const qsizetype end = page.indexOf(close, from, Qt::CaseInsensitive);
    if (end < 0)
        return std::nullopt;
    return page.mid(from, end - from);
}
