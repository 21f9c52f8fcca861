#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The rules of the update downloads as plain functions: the progress shown,
// the verdict on a finished transfer, and the title of a description page.

// A completed transfer that announced fewer bytes than this counts as failed.
constexpr double MinimumDownloadSize = 512;

// The most bytes of a description page, which is read whole: a longer one
// ends its transfer as any failed transfer does.
constexpr qint64 MaximumDescriptionSize = 1024 * 1024;

// The percentage of a transfer that announced a total: downloaded / total x
// 100, truncated; 0 without a total.
int ProgressPercent(qint64 downloaded, qint64 total);

// A byte count for the verdict: decimal digits in groups of three, each group
// after a blank; 0 reads "0".
QString SizeText(double size);

struct DownloadVerdict
{
    enum Outcome {
        TransferError, // libcurl reported an error
        TooSmall, // completed below MinimumDownloadSize: a beep
        Succeeded, // the only outcome that keeps the file
    };
    Outcome outcome;
    QString text;
};

// The verdict on a transfer into the file fileName that ended with libcurl's
// result code and announced size bytes (0 when it announced none), in the
// current language's texts.
DownloadVerdict JudgeDownload(int code, double size, const QString &fileName);

// The text of a page's title element: what stands between the first "<Title>"
// and the next "</Title>", in any letter case; nothing when either is missing.
std::optional<QString> DescriptionTitle(const QString &page);
