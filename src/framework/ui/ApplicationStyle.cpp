/*
 * Defers the icons of the extension buttons. For those two pictures, standardIcon returns an icon
 * whose engine, DeferredIconEngine, calls a stored function the first time the icon is drawn,
 * measured or added to. From then on the engine forwards every request to the icon that function
 * returned. Every other standard icon comes straight from the base style.
 */
#include "framework/ui/ApplicationStyle.h"

#include <QIconEngine>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <functional>

namespace fw {

namespace {

// An icon that is made when it is first drawn or measured.
class DeferredIconEngine : public QIconEngine
{
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : m_make(std::move(make))
    { }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap &pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        icon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString &fileName, const QSize &size, QIcon::Mode mode,
                 QIcon::State state) override
    {
        icon().addFile(fileName, size, mode, state);
    }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A copy made before the icon is built carries the function and builds its own icon; a copy
    // made after carries the finished icon.
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }

private:
    QIcon &icon()
    {
        // m_make runs only once; clearing it marks the icon as built.
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

} // namespace

ApplicationStyle::ApplicationStyle(const QString &baseStyleName)
    : QProxyStyle(baseStyleName)
{ }

QIcon ApplicationStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                     const QWidget *widget) const
{
    if (standardIcon != SP_ToolBarHorizontalExtensionButton
        && standardIcon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The option is the caller's only for the duration of this call.
    const bool hasOption = option != nullptr;
    const Qt::LayoutDirection direction = hasOption ? option->direction : Qt::LeftToRight;
    // These are guarded pointers: the widget or the base style may be gone by the time the icon is
    // first drawn, and they then read as null instead of dangling.
    const QPointer<QWidget> target(const_cast<QWidget *>(widget));
    const QPointer<QStyle> base(baseStyle());
    return QIcon(new DeferredIconEngine([=] {
        // With the base style gone there is nothing to ask, and the icon is empty.
        if (!base)
            return QIcon();
        QStyleOption copy;
        copy.direction = direction;
        return base->standardIcon(standardIcon, hasOption ? &copy : nullptr, target.data());
    }));
}

} // namespace fw
