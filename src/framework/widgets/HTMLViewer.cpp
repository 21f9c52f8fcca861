#include "framework/widgets/HTMLViewer.h"

#include <QFile>
#include <QUrl>

namespace fw {

HTMLViewer::HTMLViewer(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

void HTMLViewer::LoadURL(const QString &path)
{
    const QString url = QUrl::fromLocalFile(path).toString();
    QFile page(path);
    if (!page.open(QIODevice::ReadOnly)) {
        emit Error(int(page.error()), page.errorString());
        return;
    }
    setHtml(QString::fromUtf8(page.readAll()));
    emit DocumentProgressChanged(url, 100);
    emit DocumentComplete(url);
}

QVariant HTMLViewer::loadResource(int, const QUrl &)
{
    // An empty resource rather than none: given none, the document would go
    // and read a local file of that name itself.
    return QByteArray();
}

} // namespace fw
