#include "framework/io/TextOutputStream.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fw {

TextOutputStream::TextOutputStream(FolderItem &file, std::unique_ptr<QSaveFile> out)
    : m_file(file)
    , m_out(std::move(out))
{ }

// Without Close the new file is dropped and the old one stays.
TextOutputStream::~TextOutputStream() = default;

std::unique_ptr<TextOutputStream> TextOutputStream::Create(FolderItem &file)
{
    // What the path leads to, through any links, when it is there: only a
    // plain file that may be written is replaced.
    const QByteArray native = QFile::encodeName(file.path());
    struct stat info;
    if (::stat(native.constData(), &info) == 0
        && (!S_ISREG(info.st_mode)
            || ::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0))
        FailWithFileError(file, FileAccessDenied, "cannot replace");

    auto out = std::make_unique<QSaveFile>(file.path());
    errno = 0;
    if (!out->open(QIODevice::WriteOnly))
        FailWithFileError(file, LastFileError(), "cannot create");
    return std::unique_ptr<TextOutputStream>(new TextOutputStream(file, std::move(out)));
}

void TextOutputStream::WriteLine(const QString &line)
{
    m_out->write(line.toUtf8() + '\n');
}

void TextOutputStream::Close()
{
    if (!m_out->isOpen())
        return;
    errno = 0;
    // QSaveFile notices a failed write while it is given data, but not one
    // of the buffer it writes out on closing: that one is looked for first.
    if (!m_out->flush()) {
        const int code = LastFileError();
        m_out->cancelWriting();
        m_out->commit();
        FailWithFileError(m_file, code, "cannot write");
    }
    if (!m_out->commit())
        FailWithFileError(m_file, LastFileError(), "cannot write");
    m_file.setLastErrorCode(FileNoError);
}

} // namespace fw
