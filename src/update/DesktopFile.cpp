/*
 * Creates a new file in the Desktop folder under the first free candidate name. It keeps the
 * file's descriptor, device and inode, so that Delete removes only that same file. Create cleans
 * base and extension with PlainPart, tries n = 0, 1, 2 and so on, and lets O_EXCL decide which
 * name is free.
 */
#include "update/DesktopFile.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TextControls.h"
#include "framework/io/SpecialFolder.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The part of a name from outside that can stand inside a folder: what
// follows its last "/", without the characters of fw::IsTextControl (NUL,
// line breaks, tabs, escapes, bidirectional controls).
QString PlainPart(const QString &text)
{
    return fw::WithoutTextControls(text.mid(text.lastIndexOf(QLatin1Char('/')) + 1));
}

bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

QString DesktopFile::CandidateName(const QString &base, const QString &extension, int n)
{
    if (n == 0)
        return base + extension;
    // Example: base "notes", extension ".txt" and n 2 give "notes (2).txt".
    return base + QStringLiteral(" (") + QString::number(n) + QLatin1Char(')') + extension;
}

std::unique_ptr<DesktopFile> DesktopFile::Create(const QString &base, const QString &extension)
{
    const fw::FolderItem desktop = fw::SpecialFolder::desktop();
    if (desktop.isNull())
        throw fw::NilObjectException("Desktop folder");
    const QString plainBase = PlainPart(base);
    const QString plainExtension = PlainPart(extension);
    for (int n = 0;; ++n) {
        const QString name = CandidateName(plainBase, plainExtension, n);
        // An empty or dot name can only occur for n 0, because later candidates add " (n)", so the
        // loop moves on to n 1.
        if (!IsPlainName(name))
            continue;
        const QString path = desktop.path() + QLatin1Char('/') + name;
        // O_EXCL: never an existing file, and never through a link, even a
        // dangling one, at the last step of the path.
        const int descriptor = ::open(QFile::encodeName(path).constData(),
                                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            return std::unique_ptr<DesktopFile>(new DesktopFile(path, descriptor));
        // errno is saved at once. EEXIST, for any existing name, moves on to the next candidate;
        // every other error ends the search.
        const int err = errno;
        if (err != EEXIST)
            throw fw::IOException(fw::FileErrorFromErrno(err), "cannot create " + path.toStdString()
                                                                   + ": " + std::strerror(err));
    }
}

DesktopFile::DesktopFile(const QString &path, int descriptor)
    : m_path(path)
{
    struct stat info;
    // If fstat fails, device and inode stay 0, and Delete only removes a file that matches them.
    if (::fstat(descriptor, &info) == 0) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
    }
    m_stream.open(descriptor, QIODevice::ReadWrite | QIODevice::Unbuffered,
                  QFileDevice::AutoCloseHandle);
}

DesktopFile::~DesktopFile() = default;

QString DesktopFile::name() const
{
    return QFileInfo(m_path).fileName();
}

QByteArray DesktopFile::ReadAll()
{
    if (!m_stream.isOpen() || !m_stream.seek(0))
        return QByteArray();
    return m_stream.readAll();
}

bool DesktopFile::Delete()
{
    if (m_deleted)
        return false;
    m_deleted = true;
    // m_deleted is set before any check, so a second call returns false even when the first one
    // deleted nothing.
    m_stream.close();
    struct stat info;
    const QByteArray native = QFile::encodeName(m_path);
    // lstat does not follow a link standing under the name. Any regular file that is not the one
    // created, and any folder or link, is left in place.
    if (::lstat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != m_device
        || info.st_ino != m_inode)
        return false;
    return ::unlink(native.constData()) == 0;
}
