#pragma once

#include <QProxyStyle>

namespace fw {

// The program's style: the one Qt chose for the desktop, unchanged, except
// that the pictures of the tool bars' and menu bar's extension buttons are
// read when such a button is first drawn. Every menu bar makes that button at
// once, though it only shows when the bar is too narrow for its menus, and
// reading its picture would load every image-format plug-in at start-up.
class ApplicationStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit ApplicationStyle(const QString &baseStyleName);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace fw
