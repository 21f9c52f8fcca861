// What start-up leaves until it is first needed: the values that it computes
// are the same as when everything was asked for at once.
#include "app/App.h"
#include "app/NetworkInterfaces.h"
#include "dialogs/AboutDlg.h"
#include "dialogs/PrefsDlg.h"
#include "framework/core/Guard.h"
#include "framework/net/NetworkModule.h"
#include "framework/widgets/ImageWell.h"
#include "game/GameRules.h"
#include "game/MW.h"
#include "game/Resources.h"
#include "game/SplashScreen.h"
#include "support/AppFixture.h"
#include "support/FreshProcess.h"
#include "support/ProcessMaps.h"

#include <QFile>
#include <QFileInfo>

namespace {

class DeferredStartupTest : public AppFixture
{
};

} // namespace

TEST_F(DeferredStartupTest, PicturesAreDecodedWhenFirstNeeded)
{
    useGameResources();
    openApp();
    MW &mw = MW::instance();
    // Right after opening, none of these pictures is decoded; each accessor decodes its picture on
    // first call, as the assertions below rely on.
    for (auto accessor : {ADog, Icon128, Lapin_AA_293x293})
        EXPECT_FALSE(PictureIsLoaded(accessor));

    // The picture scale is the one that the decoded rabbit gives.
    const QImage *rabbit = Lapin_AA_293x293();
    ASSERT_NE(rabbit, nullptr);
    // The scale computed at start-up must equal the one the decoded rabbit's width gives for the
    // available width and the picture count.
    EXPECT_EQ(mw.Factor, PictureFactor(available.width(), rabbit->width(), mw.NbrPictures));

    // The hidden windows' wells show the picture once asked for it.
    EXPECT_EQ(AboutDlg::instance().ImageWell1()->image(), *Icon128());
    EXPECT_EQ(PrefsDlg::instance().ImageWell1()->image(), *Icon128());
    EXPECT_EQ(SplashScreen::instance().ImageWell1()->image(), *Icon128());
    // Filling the wells with Icon128 does not decode ADog. Only painting the splash window,
    // through grab(), needs its backdrop.
    EXPECT_FALSE(PictureIsLoaded(ADog));
    SplashScreen::instance().grab();
    EXPECT_TRUE(PictureIsLoaded(ADog)) << "the splash window's backdrop, once painted";
}

TEST_F(DeferredStartupTest, ARabbitPictureThatCannotBeReadStillStopsTheOpenEvent)
{
    const QString folder = useTestResources();
    // Overwriting the rabbit picture with text makes its decode fail at the point where the Open
    // event needs it for the scale.
    QFile rabbit(folder + "/Lapin-AA_293x293.png");
    ASSERT_TRUE(rabbit.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rabbit.write("not a picture");
    rabbit.close();
    App &app = startApp();
    // The Open event must not complete normally: Factor keeps 0 and exactly one box is shown.
    EXPECT_FALSE(fw::Guard([&] { app.Event_Open(); }));
    EXPECT_EQ(MW::instance().Factor, 0.0);
    EXPECT_EQ(boxes.shown.size(), 1u) << "the fatal-error box";
}

TEST_F(DeferredStartupTest, LibrariesOfLaterCommandsAreNotLoadedAtStart)
{
    // Mapped libraries say something only in a fresh process, so elsewhere the test returns at
    // once.
    if (!InFreshProcess())
        return;
    useTestResources();
    openApp();
    EXPECT_FALSE(IsMapped("libcurl")) << "loaded by the first download";
    EXPECT_FALSE(IsMapped("libxml2")) << "loaded by the first release notes in HTML";
    EXPECT_FALSE(IsMapped("printsupport/")) << "loaded by the page-setup dialog";
    // Only where no system bus may answer must the network module stay unmapped. Checking that the
    // file exists shows the module is absent from the maps by deferral, not because it is missing.
    if (!SystemBusMayBeThere(qgetenv("DBUS_SYSTEM_BUS_ADDRESS"))) {
        EXPECT_FALSE(IsMapped("networkinformation/")) << "nothing there to answer";
        EXPECT_FALSE(IsMapped("/" + fw::NetworkModuleFileName().toUtf8()))
            << "the network module, there beside the program";
        EXPECT_TRUE(QFileInfo::exists(networkModulePath()));
    }
}

TEST_F(DeferredStartupTest, NoImageFormatPlugInIsLoadedBeforeTheFirstGame)
{
    if (!InFreshProcess())
        return;
    // The program's own pictures, as the build made them.
    useResources(TUMBLEDRAKE_BUILT_RESOURCES);
    openApp();
    MW &mw = MW::instance();
    mw.grab();
    // A 64 by 64 cursor and a positive Factor show that pictures were read and scaled, yet no
    // image-format plug-in is mapped.
    EXPECT_EQ(mw.cursor().pixmap().size(), QSize(64, 64)) << "the crosshair, read";
    EXPECT_GT(mw.Factor, 0.0);
    EXPECT_FALSE(IsMapped("imageformats/"));
}
