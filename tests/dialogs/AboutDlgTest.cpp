/*
 * Tests the About box, which the application's About command shows modally. runAbout passes the
 * command to DialogFixture::whileShown, runs an optional user step while the box is active, then
 * clicks OK to close it. The tests cover the stored layout with and without a network connection,
 * texts in the current language refreshed on each activation, and link cursors with the addresses
 * they hand to the fake opener. They also check that outside strings show as plain text, that
 * Return acts as OK, and that everything stays legible in three languages.
 */
#include "dialogs/AboutDlg.h"
#include "DialogFixture.h"
#include "app/texts/AppTextsModule.h"
#include "framework/widgets/ImageWell.h"

#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTextEdit>

namespace {

class AboutDlgTest : public DialogFixture
{
protected:
    // Shows the box through the About command; while it is open, what the
    // user does, then OK.
    void runAbout(const std::function<void(AboutDlg &)> &user = nullptr)
    {
        AboutDlg &about = AboutDlg::instance();
        whileShown(
            about, [] { EXPECT_TRUE(App::instance()._AideApropos_Action()); },
            [&] {
                if (user)
                    user(about);
                // The click must close the box, because whileShown expects it hidden once the
                // command returns.
                QTest::mouseClick(about.PBOk(), Qt::LeftButton);
            });
    }

    static QRect place(const QWidget *control) { return control->geometry(); }
};

// The stored places and the chain below the web-site link; the window 517 high.
void ExpectStoredLayout(const AboutDlg &about)
{
    // Each control's stored rectangle; the email lines keep their places whether or not the link
    // above them is visible, and the window height of 517 equals OK's bottom (477 + 20) plus 20.
    const struct
    {
        const QWidget *control;
        QRect place;
    } table[] = {
        {about.ImageWell1(), {107, 15, 140, 140}},  {about.STLocalIP(), {20, 155, 302, 20}},
        {about.STVersion(), {20, 178, 302, 20}},    {about.STCopyright(), {20, 200, 302, 20}},
        {about.EFAbout(), {20, 234, 302, 89}},      {about.STUpdate(), {41, 335, 260, 20}},
        {about.STURL(), {41, 357, 260, 20}},        {about.STemailTo(), {20, 377, 302, 20}},
        {about.STmailName(), {41, 395, 260, 20}},   {about.STSystem(), {28, 420, 294, 20}},
        {about.STSystemName(), {20, 445, 302, 20}}, {about.PBOk(), {131, 477, 80, 20}},
    };
    for (const auto &row : table)
        EXPECT_EQ(row.control->geometry(), row.place) << row.control->objectName().toStdString();
    EXPECT_EQ(about.size(), QSize(342, 517));
}

} // namespace

TEST_F(AboutDlgTest, InitHangsTheLowerControlsFromTheLinkConnectedOrNot)
{
    for (const bool connected : {true, false}) {
        // Set before openApp; the local IP label then shows a fixed address when connected and
        // question marks otherwise.
        network.connected = connected;
        openApp();
        runAbout([&](AboutDlg &about) {
            ExpectStoredLayout(about);
            EXPECT_EQ(about.STURL()->isVisible(), connected);
            EXPECT_EQ(about.STUpdate()->isVisible(), connected);
            EXPECT_TRUE(about.STemailTo()->isVisible());
            EXPECT_TRUE(about.STmailName()->isVisible());
            EXPECT_EQ(about.STLocalIP()->text(), connected ? "lokale IP-Adresse:192.168.1.20"
                                                           : "lokale IP-Adresse:???.???.???.???");
            // Calling Init again while the box is shown must leave every control in its stored
            // place.
            about.Init();
            ExpectStoredLayout(about);
        });
        // Restarted between the two states so each pass opens a fresh application.
        restart();
    }
}

TEST_F(AboutDlgTest, ShowsTheTextsOfTheCurrentLanguageEachTimeItComesToTheFront)
{
    openApp();
    useLanguage(1);
    runAbout([](AboutDlg &about) {
        EXPECT_EQ(about.windowTitle(), "À propos de Tumbledrake...");
        EXPECT_EQ(about.STVersion()->text(), "Version " + App::instance().MyLongVersion);
        EXPECT_EQ(about.STUpdate()->text(), "Pour les mises à jour visiter le site:");
        EXPECT_EQ(about.STemailTo()->text(), "Suggestions et remarques, écrivez à:");
        EXPECT_EQ(about.STmailName()->text(), "The Tumbledrake authors");
        EXPECT_EQ(about.STCopyright()->text(), TxtCopyright);
        EXPECT_EQ(about.EFAbout()->toPlainText(), TxtAboutText);
        EXPECT_EQ(about.PBOk()->text(), "Ok");

        // The user edits the text, goes to another window and comes back.
        QTest::keyClicks(about.EFAbout(), "scribble");
        EXPECT_NE(about.EFAbout()->toPlainText(), TxtAboutText);
        reactivate(about);
        EXPECT_EQ(about.EFAbout()->toPlainText(), TxtAboutText);
    });

    // A language chosen while the box is hidden shows at the next opening.
    useLanguage(0);
    runAbout([](AboutDlg &about) {
        EXPECT_EQ(about.windowTitle(), "About Tumbledrake...");
        EXPECT_EQ(about.STLocalIP()->text(), "Local IP adress:192.168.1.20");
        EXPECT_EQ(about.STemailTo()->text(), "Suggestions and comments, write to:");
        EXPECT_EQ(about.PBOk()->text(), "Ok");
    });
}

TEST_F(AboutDlgTest, TheLinksOpenTheirAddressesAndShowThePointingHand)
{
    openApp();
    runAbout([this](AboutDlg &about) {
        for (QLabel *link : {about.STURL(), about.STmailName()}) {
            // Enter and leave events are sent straight to the label; the hand cursor must show on
            // enter and turn back to the arrow on leave.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(link, &enter);
            EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(link, &leave);
            EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
            // Clicking hands the address to the fake opener and leaves the box open.
            QTest::mouseClick(link, Qt::LeftButton);
            EXPECT_TRUE(about.isVisible()) << "the box stays open";
        }
        // Text that only looks like a link opens nothing.
        QTest::mouseClick(about.STUpdate(), Qt::LeftButton);
    });
    // Exactly these two addresses in this order, which shows the update text's click added none.
    EXPECT_EQ(urls.opened, std::vector<QString>({"https://tumbledrake.example.org/index.html",
                                                 "mailto:tumbledrake@example.org"}));
}

TEST_F(AboutDlgTest, OutsideTextIsShownAsPlainText)
{
    App &app = openApp();
    // Markup in the IP string must appear literally, which is why every label is expected to use
    // the plain-text format.
    app.IPAdress = "<b>10.0.0.1</b>";
    runAbout([](AboutDlg &about) {
        EXPECT_EQ(about.STLocalIP()->text(), "lokale IP-Adresse:<b>10.0.0.1</b>");
        for (const QLabel *label : about.findChildren<QLabel *>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        EXPECT_EQ(about.STSystemName()->text(), QSysInfo::prettyProductName());
        EXPECT_EQ(about.STSystem()->text(),
                  QSysInfo::kernelType() + ' ' + QSysInfo::kernelVersion());
    });
}

TEST_F(AboutDlgTest, ReturnPressesOk)
{
    openApp();
    AboutDlg &about = AboutDlg::instance();
    whileShown(
        about, [] { App::instance()._AideApropos_Action(); },
        [&] { QTest::keyClick(&about, Qt::Key_Return); });
}

TEST_F(AboutDlgTest, EveryTextFitsInEachLanguage)
{
    // Loads the program's picture so the well can be compared with Icon128.
    useGameResources();
    openApp();
    // The box is reopened for each of the three languages.
    for (const int language : {0, 1, 2}) {
        useLanguage(language);
        runAbout([&](AboutDlg &about) { expectLegible(&about, about.ImageWell1()); });
    }
}
