#pragma once

#include "app/recent/FileType.h"
#include "framework/core/Overridable.h"
#include "framework/io/FolderItem.h"

#include <QFileDialog>

#include <functional>

// The open-file dialog for one document type: it lists folders and the
// documents of that type only (letter case of the extension ignored), and
// refuses a typed name of another type.
class OpenDocumentDialog : public QFileDialog
{
    Q_OBJECT
public:
    explicit OpenDocumentDialog(const ::FileType &type, QWidget *parent = nullptr);

    void accept() override;

private:
    ::FileType m_type;
};

// Lets the user choose one existing document of the type; a null item when
// the dialog was cancelled.
fw::FolderItem GetOpenFolderItem(const FileType &type);

// Tests answer the open dialog themselves; an empty function stands for the
// dialog.
using OpenDialogAnswer = std::function<fw::FolderItem(const FileType &)>;
extern fw::Overridable<OpenDialogAnswer> OpenDialogSeam;
