/*
 * Reads and writes the preferences file line by line, in the fixed order the layout defines. Read
 * and Write must change together, because a line added or dropped in one shifts every later value
 * in the other. Read skips the key lines without checking them and reads the tail lines only when
 * the file's version says they are there; Write always writes every line.
 */
#include "app/PrefsLayout.h"

#include "framework/core/Conversions.h"
#include "framework/io/TextInputStream.h"
#include "framework/io/TextOutputStream.h"
#include "update/UpdateModule.h"

namespace {

int ReadInt(fw::TextInputStream &in)
{
    return fw::ValInt(in.ReadLine());
}

void Skip(fw::TextInputStream &in)
{
    in.ReadLine();
}

} // namespace

QString PrefsLayout::FormatLength(double length, const QLocale &locale)
{
    return fw::Format(length, QStringLiteral("###.00000"), locale);
}

PrefsValues PrefsLayout::Read(fw::TextInputStream &in, const QLocale &locale)
{
    PrefsValues v;
    Skip(in);
    v.version = ReadInt(in);
    Skip(in);
    v.longueur = fw::CDbl(in.ReadLine(), locale);
    Skip(in);
    v.unit = ReadInt(in);
    Skip(in);
    v.language = ReadInt(in);
    Skip(in);
    v.orientation = ReadInt(in);
    Skip(in);
    v.top = ReadInt(in);
    v.left = ReadInt(in);
    Skip(in);
    // recentCount keeps the count as written even when fewer paths follow: a count of 5 with only
    // 3 lines left gives recentCount 5 and three paths.
    v.recentCount = ReadInt(in);
    // A count larger than the file stops at its end: every further line would
    // read as the empty text anyway.
    for (int i = 0; i < v.recentCount && !in.EndOfFile(); ++i)
        v.recentPaths.append(in.ReadLine());
    // The stored index has no key line and follows the paths directly; a version 3 file goes
    // straight from the paths to the update lines.
    if (v.version > 3)
        v.storedIndex = ReadInt(in);
    // The update lines are read at this position in every version, between the index and the
    // language flag.
    ReadCheckAtStart(in);
    if (v.version > 2)
        v.automaticLanguage = fw::Val(in.ReadLine()) == 1.0;
    if (v.version > 4) {
        Skip(in);
        v.nbrPictures = ReadInt(in);
    }
    return v;
}

void PrefsLayout::Write(fw::TextOutputStream &out, const PrefsValues &v, const QLocale &locale)
{
    out.WriteLine(QStringLiteral("PrefsVersion"));
    out.WriteLine(fw::Str(v.version));
    out.WriteLine(QStringLiteral("Ref Length"));
    out.WriteLine(FormatLength(v.longueur, locale));
    out.WriteLine(QStringLiteral("Units"));
    out.WriteLine(fw::Str(v.unit));
    out.WriteLine(QStringLiteral("Langage"));
    out.WriteLine(fw::Str(v.language));
    out.WriteLine(QStringLiteral("Orientation"));
    out.WriteLine(fw::Str(v.orientation));
    out.WriteLine(QStringLiteral("Old MW position"));
    out.WriteLine(fw::Str(v.top));
    out.WriteLine(fw::Str(v.left));
    out.WriteLine(QStringLiteral("NbrRecents"));
    // The count is taken from the list rather than from recentCount, so the number written always
    // matches the path lines that follow.
    out.WriteLine(fw::Str(int(v.recentPaths.size())));
    for (const QString &path : v.recentPaths)
        out.WriteLine(path);
    // Missing optional values are written as -1, false and 0, so every file written here carries
    // all the tail lines.
    out.WriteLine(fw::Str(v.storedIndex.value_or(-1)));
    WriteCheckAtStart(out);
    out.WriteLine(v.automaticLanguage.value_or(false) ? QStringLiteral("1") : QStringLiteral("0"));
    out.WriteLine(QStringLiteral("NbrPictures"));
    out.WriteLine(fw::Str(v.nbrPictures.value_or(0)));
}
