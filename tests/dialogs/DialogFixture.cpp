/*
 * Provides helpers for the dialog tests. whileShown first activates the main window, then queues a
 * zero-delay timer before running the command. That timer fires inside the modal dialog's event
 * loop, where it checks that the dialog is visible, modal and active before running the user step.
 * reactivate moves focus away from the dialog and back, expectLegible checks clipping, overlaps
 * and the centred picture, and useLanguage switches the interface texts.
 */
#include "DialogFixture.h"

#include "Legibility.h"
#include "app/texts/AppTextsModule.h"
#include "framework/widgets/ImageWell.h"
#include "game/MW.h"
#include "game/Resources.h"

#include <QTest>
#include <QTimer>

void DialogFixture::whileShown(QDialog &dialog, const std::function<void()> &command,
                               const std::function<void()> &user)
{
    // The user works in the main window when the command comes.
    MW &main = MW::instance();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
    bool ran = false;
    // A zero-delay timer runs only once an event loop spins, and command starts the modal loop, so
    // this runs while the dialog is open; ran shows that it fired at all.
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ran = true;
        user();
    });
    command();
    EXPECT_TRUE(ran);
    // The user step must have closed the dialog by the time command returns.
    EXPECT_FALSE(dialog.isVisible());
}

void DialogFixture::reactivate(QWidget &dialog)
{
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

void DialogFixture::expectLegible(const QWidget *window, const fw::ImageWell *well)
{
    EXPECT_EQ(ClippedTexts(window), QStringList()) << AppLanguage;
    EXPECT_EQ(Overlaps(window), QStringList()) << AppLanguage;
    const QImage *icon = Icon128();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(well->image(), *icon);
    const QRect inside = well->contentsRect();
    // The icon placed at the centre of the well's inside; for example, an inside 140 wide and an
    // icon 128 wide give an offset of (140 − 128) / 2 = 6.
    const QRect centred(
        inside.topLeft()
            + QPoint((inside.width() - icon->width()) / 2, (inside.height() - icon->height()) / 2),
        icon->size());
    EXPECT_TRUE(inside.contains(centred));
}

void DialogFixture::useLanguage(int language)
{
    // The automatic flag is cleared and the language set before SetAppTexts runs.
    LanguageIsAutomatic = false;
    AppLanguage = language;
    SetAppTexts();
}
