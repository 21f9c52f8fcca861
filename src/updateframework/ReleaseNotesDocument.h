#pragma once

#include <QStringView>
#include <QTextDocument>

// Whether release notes are written in HTML: they hold a document type or an
// element of Qt's rich-text subset ("<p>", "</li>", "<br/>"). Notes whose only
// angle brackets are no such element ("press <Enter>", "1 < 2") are plain
// text.
bool ReleaseNotesHaveMarkup(QStringView notes);

// The document of release notes, which reads nothing the notes name: no
// picture or style sheet, from the network, this computer or the notes
// themselves. Each picture stands as an empty box of the size the notes give
// it (one pixel where they give none).
class ReleaseNotesDocument : public QTextDocument
{
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};
