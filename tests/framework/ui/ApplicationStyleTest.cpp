/*
 * Checks that the menu bar's extension button picture is not read when the bar is built, because
 * no imageformats plugin is mapped yet. Once the picture is drawn at 16 and 32 pixels, it must
 * equal the base style's standard icon for that button.
 */
#include "framework/ui/ApplicationStyle.h"
#include "support/FreshProcess.h"
#include "support/ProcessMaps.h"

#include <QApplication>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(ApplicationStyleTest, TheMenuBarsExtensionPictureIsReadWhenFirstDrawn)
{
    // The mapping check needs a process in which nothing has read images yet, so elsewhere the
    // test returns and passes unchecked.
    if (!InFreshProcess())
        return;
    auto *style = qobject_cast<fw::ApplicationStyle *>(QApplication::style());
    ASSERT_NE(style, nullptr) << "installed by the application";
    QMenuBar bar;
    bar.addMenu(QStringLiteral("File"));
    auto *extension = bar.findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    ASSERT_NE(extension, nullptr);
    EXPECT_FALSE(IsMapped("imageformats/")) << "nothing read yet";

    for (const int side : {16, 32}) {
        const QImage shown = extension->icon().pixmap(side, side).toImage();
        const QImage own
            = style->baseStyle()
                  ->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, &bar)
                  .pixmap(side, side)
                  .toImage();
        EXPECT_FALSE(shown.isNull());
        EXPECT_EQ(shown, own) << side;
    }
}
