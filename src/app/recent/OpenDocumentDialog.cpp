/*
 * Runs the open-file dialog for one document type, unless a test has put an answer in
 * OpenDialogSeam, which then decides the result alone.
 */
#include "app/recent/OpenDocumentDialog.h"

#include <QApplication>

fw::Overridable<OpenDialogAnswer> OpenDialogSeam;

OpenDocumentDialog::OpenDocumentDialog(const ::FileType &type, QWidget *parent)
    : QFileDialog(parent)
    , m_type(type)
{
    setObjectName(QStringLiteral("OpenDocumentDialog"));
    // Qt's own dialog matches the filter without regard to letter case on
    // every platform; native dialogs may not.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setNameFilter(type.Filter());
}

void OpenDocumentDialog::accept()
{
    const QStringList chosen = selectedFiles();
    // Folders and names that do not exist fall through to QFileDialog, which navigates into them
    // or refuses them itself; an existing file of another type is refused with a beep and the
    // dialog stays open.
    if (chosen.size() == 1 && QFileInfo(chosen.first()).isFile()
        && !m_type.Matches(chosen.first())) {
        QApplication::beep();
        return;
    }
    QFileDialog::accept();
}

fw::FolderItem GetOpenFolderItem(const FileType &type)
{
    if (const OpenDialogAnswer &answer = OpenDialogSeam.get())
        return answer(type);
    OpenDocumentDialog dialog(type);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return fw::FolderItem();
    return fw::FolderItem(dialog.selectedFiles().first());
}
