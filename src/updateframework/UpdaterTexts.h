#pragma once

#include <QString>
#include <QStringView>

// Why a check found no answer.
enum class CheckFailure {
    Unreachable,
    TimedOut,
    NotFound,
    ServerError,
    Insecure,
    Untrusted,
    TooLarge,
    NotAFeed,
};

// The texts of the updater's own windows in one language. %1, %2 stand for
// what each comment says.
struct UpdaterTexts
{
    QStringView windowTitle;
    // %1 the program's name.
    QStringView checking;
    QStringView cancel;
    // %1 the program's name.
    QStringView upToDateHeading;
    // %1 the program's version, %2 the newest version offered.
    QStringView upToDate;
    // %1 the program's version; the feed offers no version at all.
    QStringView nothingOffered;
    // %1 the program's name.
    QStringView newerHeading;
    // %1 the newer version, %2 the program's version.
    QStringView newerVersion;
    QStringView openPage;
    // %1 the page's address; no browser could be started for it.
    QStringView pageNotOpened;
    QStringView close;
    QStringView failureHeading;
    QStringView unreachable;
    QStringView timedOut;
    QStringView notFound;
    QStringView serverError;
    QStringView insecure;
    QStringView untrusted;
    QStringView tooLarge;
    QStringView notAFeed;

    QString failure(CheckFailure why) const;
};

// The texts in the interface language; English for a language without texts.
const UpdaterTexts &CurrentUpdaterTexts();
