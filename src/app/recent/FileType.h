#pragma once

#include <QString>
#include <QStringList>

// A document file type: its name, its extensions (".bef;.ref") and its
// four-character type and creator codes, which this platform keeps as data.
class FileType
{
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;

    // The extensions without their points: "bef", "ref".
    QStringList Suffixes() const;
    // Whether a file name or path ends with one of the extensions, letter
    // case ignored.
    bool Matches(const QString &fileName) const;
    // The file dialog's filter: "MyBinFiles (*.bef *.ref)".
    QString Filter() const;
};
