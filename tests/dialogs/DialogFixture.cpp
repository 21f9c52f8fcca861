#include "DialogFixture.h"

#include "app/texts/AppTextsModule.h"
#include "game/MW.h"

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
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(dialog.isModal());
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        ran = true;
        user();
    });
    command();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(dialog.isVisible());
}

void DialogFixture::useLanguage(int language)
{
    LanguageIsAutomatic = false;
    AppLanguage = language;
    SetAppTexts();
}
