#pragma once

#include "framework/io/FolderItem.h"

#include <QFile>
#include <QString>

#include <memory>
#include <sys/types.h>

// A new file that the program created on the user's Desktop, open for
// reading and writing until it is deleted or the object goes. Nothing else is
// ever written over or deleted: the file is created only where no file, folder
// or link of that name exists, and it is deleted only while its name still
// holds the very file created, and only once.
class DesktopFile
{
public:
    // The name of the n-th candidate: base + extension for 0,
    // base + " (" + n + ")" + extension from 1 on.
    static QString CandidateName(const QString &base, const QString &extension, int n);

    // Creates the file under the first candidate name that is free in the
    // Desktop folder. base and extension may come from outside: each counts
    // only from its last "/" on, so that the file lands in the Desktop folder
    // itself, without its control characters (NUL, a line break, a
    // bidirectional override; fw::IsTextControl), and a candidate that is no
    // plain name ("", ".", "..") is passed over. Raises IOException when the
    // folder cannot take the file, and NilObjectException when there is no Desktop folder.
    static std::unique_ptr<DesktopFile> Create(const QString &base, const QString &extension);

    ~DesktopFile();
    DesktopFile(const DesktopFile &) = delete;
    DesktopFile &operator=(const DesktopFile &) = delete;

    fw::FolderItem item() const { return fw::FolderItem(m_path); }
    QString name() const;
    QString path() const { return m_path; }

    // Unbuffered: a write reports the bytes that reached the file.
    QIODevice &stream() { return m_stream; }
    // The file's whole content, read through the open file.
    QByteArray ReadAll();

    // Deletes the file the first time it is called, when the name still holds
    // it; true when it deleted it.
    bool Delete();

private:
    DesktopFile(const QString &path, int descriptor);

    QString m_path;
    QFile m_stream;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    bool m_deleted = false;
};
