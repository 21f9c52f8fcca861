#include "Legibility.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

QList<QWidget *> visibleControls(const QWidget *parent, const QWidget *window)
{
    QList<QWidget *> controls;
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (widget && !widget->isWindow() && widget->isVisibleTo(window))
            controls.append(widget);
    }
    return controls;
}

QStyleOptionButton buttonOption(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return option;
}

// Where the style draws the caption of a button or box.
QRect captionArea(const QAbstractButton *button)
{
    const QStyleOptionButton option = buttonOption(button);
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

// Where the style draws the current row of a pop-up, less the pixel it keeps
// on either side.
QRect rowArea(const QComboBox *popup)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    option.frame = popup->hasFrame();
    return popup->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup)
        .adjusted(1, 0, -1, 0);
}

// A text fits when its ink, from the left bearing of its first glyph to the
// right edge of its last, is no wider than the area, and a line is no taller.
// The ink's edges are rounded outward to whole pixels: its last column may be
// one that the text covers only in part, and a cut there is not counted (the
// self-sizing label truncates its measured width).
bool fits(const QWidget *control, const QString &text, const QRect &area)
{
    const QFontMetricsF metrics(control->font());
    const QRectF ink = metrics.boundingRect(text);
    return ink.right() - std::min(0.0, ink.left()) - 1 <= area.width()
           && metrics.height() <= area.height();
}

// The texts a control shows and the area each must fit in.
QList<std::pair<QString, QRect>> shownTexts(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return {{label->text(), label->contentsRect()}};
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return {{button->text(), captionArea(button)}};
    if (const auto *popup = qobject_cast<const QComboBox *>(control)) {
        QList<std::pair<QString, QRect>> rows;
        for (int row = 0; row < popup->count(); ++row)
            rows.append({popup->itemText(row), rowArea(popup)});
        return rows;
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        return {{group->title(), group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                                QStyle::SC_GroupBoxLabel, group)}};
    }
    return {};
}

void collectClipped(const QWidget *parent, const QWidget *window, QStringList &clipped)
{
    for (QWidget *control : visibleControls(parent, window)) {
        if (!parent->rect().contains(control->geometry()))
            clipped << control->objectName() + QStringLiteral(": cut");
        for (const auto &[text, area] : shownTexts(control)) {
            if (!text.isEmpty() && !fits(control, text, area))
                clipped << control->objectName() + QStringLiteral(": ") + text;
        }
        collectClipped(control, window, clipped);
    }
}

// The part of a control that shows something, in its parent's coordinates.
QRect inked(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty())
            return QRect();
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(), label->alignment(),
            label->fontMetrics().size(Qt::TextSingleLine, label->text()), label->contentsRect());
        return text.translated(label->pos());
    }
    return control->geometry();
}

void collectOverlaps(const QWidget *parent, const QWidget *window, QStringList &overlaps)
{
    const QList<QWidget *> controls = visibleControls(parent, window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (inked(controls[i]).intersects(inked(controls[j])))
                overlaps << controls[i]->objectName() + QLatin1Char('/')
                                + controls[j]->objectName();
        }
        collectOverlaps(controls[i], window, overlaps);
    }
}

} // namespace

QStringList ClippedTexts(const QWidget *window)
{
    QStringList clipped;
    collectClipped(window, window, clipped);
    return clipped;
}

QStringList Overlaps(const QWidget *window)
{
    QStringList overlaps;
    collectOverlaps(window, window, overlaps);
    return overlaps;
}
