#pragma once

#include <QTextBrowser>

namespace fw {

// Shows one local HTML page with Qt's rich-text engine, which runs no
// scripts. It loads nothing but that page: no picture, style sheet or other
// resource, neither from the network nor from any other file, and a click on
// a link goes nowhere.
class HTMLViewer : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HTMLViewer(QWidget *parent = nullptr);

    // Shows the page in the local file at path: DocumentProgressChanged with
    // 100, then DocumentComplete; Error with the file's error when it cannot
    // be read, and the viewer keeps what it showed.
    void LoadURL(const QString &path);

    QVariant loadResource(int type, const QUrl &name) override;

signals:
    void DocumentComplete(const QString &url);
    void Error(int code, const QString &message);
    void DocumentProgressChanged(const QString &url, int percentage);
};

} // namespace fw
