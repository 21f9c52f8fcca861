/*
 * Checks the splash screen that the application's Open event creates. It stays hidden, takes the
 * dog picture's size, is centred on the available area, lays out its welcome text and icon, and
 * stays hidden after its timer action and a click. With its pictures deleted, it opens empty and
 * no message box is shown.
 */
#include "game/SplashScreen.h"
#include "GameFixture.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ImageWell.h"
#include "game/Resources.h"

#include <QLabel>
#include <QTimer>

namespace {

class SplashScreenTest : public GameFixture
{
};

} // namespace

TEST_F(SplashScreenTest, CreatedAndKeptHiddenByTheOpenEvent)
{
    openApp();
    ASSERT_TRUE(fw::InstanceExists<SplashScreen>());
    SplashScreen &splash = SplashScreen::instance();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(500, 162));
    EXPECT_EQ(splash.geometry().center(), available.center());

    const QStringList welcome = splash.STSplash()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(welcome.size(), 2);
    EXPECT_TRUE(welcome[0].contains(QLatin1String("Tumbledrake")));
    EXPECT_EQ(splash.STSplash()->geometry(), QRect(160, 14, 320, 126));
    EXPECT_TRUE(splash.STSplash()->font().bold());
    EXPECT_TRUE(splash.STSplash()->font().italic());
    EXPECT_EQ(splash.STSplash()->font().pixelSize(), 18);
    EXPECT_TRUE(splash.STInfos()->text().isEmpty());
    EXPECT_EQ(splash.ImageWell1()->image().size(), QSize(128, 128));

    QTimer *timer = splash.TimerSplash();
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 3000);
    splash.TimerSplash_Action();
    QTest::mouseClick(&splash, Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(SplashScreenTest, MissingPicturesLeaveItEmptyWithoutError)
{
    QFile::remove(temp.path() + "/Resources/Icon128.jpg");
    QFile::remove(temp.path() + "/Resources/A Dog.jpg");
    // Caches are cleared after deleting the files, so the accessors cannot hand back pictures
    // loaded earlier.
    ResetResourceCaches();
    openApp();
    EXPECT_TRUE(SplashScreen::instance().ImageWell1()->image().isNull());
    EXPECT_TRUE(boxes.shown.empty());
}
