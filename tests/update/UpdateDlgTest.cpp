/*
 * Tests the update dialog against pages served by the loopback server: its stored layout, how it
 * downloads the description page to the desktop and shows it, how it reads the page title, and how
 * it refuses outside resources and oversized pages. Further tests cover the one-second timer that
 * blinks the label and asks after sixteen ticks, the answers that end the search, and the version
 * comparison. The fixture routes /page.html in SetUp and clears the global visibility flag in
 * TearDown, so each test starts with the dialog hidden. activatedOn sets the address and runs
 * activation, and tick fires the timer's timeout directly. Message boxes are recorded in boxes and
 * answered from boxes.answers.
 */
#include "update/UpdateDlg.h"
#include "UpdateRouteFixture.h"
#include "app/App.h"
#include "framework/widgets/HTMLViewer.h"
#include "update/DesktopFile.h"
#include "update/DownloadRules.h"
#include "update/UpdateModule.h"
#include "update/WLoadUpdate.h"

#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The stem ends with the application name that UpdateCheckFixture sets.
const QString PageName = QStringLiteral("DescriptionTumbledrake.html");

// The default body gives the viewer the plain text "The new rabbits".
QByteArray Page(const QByteArray &head, const QByteArray &body = "<p>The new rabbits</p>")
{
    return "<html><head>" + head + "</head><body>" + body + "</body></html>";
}

class UpdateDlgTest : public UpdateRouteFixture
{
protected:
    void SetUp() override
    {
        UpdateRouteFixture::SetUp();
        // Every test may activate on this page; its title holds a well-formed three-field version.
        server.route("/page.html", Body(Page("<title>Version 2.1.3</title>")));
    }
    void TearDown() override
    {
        // UpdateDialogVisible is a global. Clearing it before the base TearDown stops a test that
        // set it from making the next test's dialog visible.
        UpdateDialogVisible = false;
        UpdateRouteFixture::TearDown();
    }

    // The dialog activated on the page at path, as its activation runs.
    UpdateDlg &activatedOn(const QByteArray &path)
    {
        UpdateDlg &dlg = UpdateDlg::instance();
        dlg.WebAdress = server.url(path);
        // Activation finishes before this returns, so callers see the downloaded file and the
        // loaded viewer without waiting.
        dlg.Event_Activate();
        return dlg;
    }

    // One second of the dialog's clock: the timer's tick, through its
    // connection, while it runs.
    static void tick(UpdateDlg &dlg)
    {
        // Invoking timeout on a stopped timer would still run the slot, so the test first proves
        // the timer is running.
        ASSERT_TRUE(dlg.TimerUpdate()->isActive()) << "no tick while the timer is off";
        // Emitting the signal by name calls the connected slot at once; no real second passes.
        QMetaObject::invokeMethod(dlg.TimerUpdate(), "timeout");
    }

    // Uses isHidden rather than isVisible, because the dialog itself stays hidden unless
    // UpdateDialogVisible is set.
    static bool labelShown(UpdateDlg &dlg) { return !dlg.STProgramIsUpdate()->isHidden(); }
};

} // namespace

TEST_F(UpdateDlgTest, StoredLayout)
{
    UpdateDlg &dlg = UpdateDlg::instance();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.size(), QSize(576, 240));
    EXPECT_EQ(dlg.windowTitle(), "Checking update");
    EXPECT_TRUE(dlg.isModal());
    // There is no close box; EachAnswerClosesTheSearch still covers a close request.
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(dlg.HTMLViewer1()->geometry(), QRect(20, 14, 536, 139));
    EXPECT_EQ(dlg.PBNo()->geometry(), QRect(166, 204, 80, 20));
    EXPECT_EQ(dlg.PBYes()->geometry(), QRect(340, 204, 80, 20));
    EXPECT_EQ(dlg.PBOk()->geometry(), QRect(254, 204, 80, 20));
    EXPECT_EQ(dlg.PBAbort()->geometry(), QRect(476, 204, 80, 20));
    EXPECT_EQ(dlg.STProgramIsUpdate()->geometry(), QRect(20, 171, 536, 20));
    EXPECT_EQ(dlg.ProgBarURL()->geometry(), QRect(20, 203, 134, 20));
    EXPECT_EQ(dlg.PBNo()->text(), "No");
    EXPECT_EQ(dlg.PBYes()->text(), "Yes");
    EXPECT_EQ(dlg.PBOk()->text(), "Ok");
    EXPECT_EQ(dlg.PBAbort()->text(), "Abort");
    EXPECT_TRUE(dlg.HTMLViewer1()->isHidden());
    EXPECT_TRUE(dlg.PBAbort()->isHidden());
    EXPECT_TRUE(dlg.ProgBarURL()->isHidden());
    EXPECT_FALSE(dlg.TimerUpdate()->isActive());
    EXPECT_EQ(dlg.TimerUpdate()->interval(), 1000);
    EXPECT_FALSE(dlg.HTMLViewer1()->openLinks()) << "a link leads nowhere";
    EXPECT_EQ(dlg.STProgramIsUpdate()->textFormat(), Qt::PlainText);

    // The viewer follows the window's width; the rest stays.
    dlg.show(); // a hidden window gets its resize events only when shown
    // The width grows by 124 (576 to 700), and the viewer grows by the same amount (536 to 660).
    // The 60 extra pixels of height move nothing.
    dlg.resize(700, 300);
    EXPECT_EQ(dlg.HTMLViewer1()->geometry(), QRect(20, 14, 660, 139));
    EXPECT_EQ(dlg.PBYes()->geometry(), QRect(340, 204, 80, 20));
}

TEST_F(UpdateDlgTest, ActivationDownloadsThePageAndShowsIt)
{
    UpdateDlg &dlg = activatedOn("/page.html");
    // Activation moves the progress bar up to where the viewer stands and puts Abort below it.
    EXPECT_EQ(dlg.ProgBarURL()->geometry(), QRect(20, 14, 536, 20));
    EXPECT_TRUE(dlg.ProgBarURL()->isHidden());
    EXPECT_EQ(dlg.PBAbort()->pos(), QPoint(248, 39));
    EXPECT_FALSE(dlg.PBAbort()->isHidden());
    EXPECT_FALSE(dlg.isVisible()) << "UpdateDialogVisible is false";
    EXPECT_TRUE(dlg.STProgramIsUpdate()->isHidden());
    // The label is hidden but already holds the searching text that the timer will blink.
    EXPECT_EQ(dlg.STProgramIsUpdate()->text(), TxtSearchingUpdates);
    EXPECT_TRUE(dlg.TimerUpdate()->isActive());
    EXPECT_EQ(dlg.NumberOfTry, 0);

    // Exactly one desktop file, holding the served bytes unchanged.
    EXPECT_EQ(desktopFiles(), QStringList {PageName});
    EXPECT_EQ(read(onDesktop(PageName)), Page("<title>Version 2.1.3</title>"));
    // A page whose title is found sets the program version to the running application's short
    // version.
    EXPECT_EQ(dlg.ActualProgVersion, App::ShortVersion());
    EXPECT_TRUE(dlg.HTMLViewer1()->isHidden()) << "UpdateDialogVisible is false";
    EXPECT_EQ(dlg.HTMLViewer1()->toPlainText(), "The new rabbits");
    EXPECT_EQ(dlg.ProgBarURL()->value(), 100) << "the viewer's progress";
    // The transfer reports into the download window, which stays hidden.
    EXPECT_EQ(WLoadUpdate::instance().PBProgress()->value(), 100);
    EXPECT_EQ(WLoadUpdate::instance().Result()->text(), "100 %");
    EXPECT_FALSE(WLoadUpdate::instance().isVisible());
    // A successful activation raises no message box.
    EXPECT_TRUE(boxes.shown.empty());

    // Were the flag set, the dialog and its viewer would show.
    UpdateDialogVisible = true;
    // Activating again writes under the same name, not a numbered copy, because the existing file
    // is the dialog's own.
    dlg.Event_Activate();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.HTMLViewer1()->isVisible());
    EXPECT_EQ(desktopFiles(), QStringList {PageName}) << "the same file again";
}

TEST_F(UpdateDlgTest, TitleTable)
{
    const struct
    {
        const char *page;
        std::optional<QString> title;
    } cases[] = {
        {"<title>Version 2.1.3</title>", "Version 2.1.3"},
        {"<Title></Title>", ""},
        {"<TITLE>Upper</TITLE>", "Upper"},
        {"<title>Mixed</TiTlE> <title>second</title>", "Mixed"},
        {"<head>no title</head>", std::nullopt},
        {"<title>unclosed", std::nullopt},
        {"</title>closed before<title>", std::nullopt},
    };
    // Tag names match in any case and the first pair wins. An empty title is found as an empty
    // string, which differs from nullopt.
    for (const auto &c : cases)
        EXPECT_EQ(DescriptionTitle(QString::fromLatin1(c.page)), c.title) << c.page;

    // Through the dialog: a page without a complete title is not shown.
    server.route("/untitled.html", Body(Page("<title>unclosed", "<p>Hidden</p>")));
    server.route("/empty.html", Body(Page("<title></title>", "<p>Shown</p>")));
    // Without a complete title, neither the viewer text nor the version is set; an empty title
    // still counts as found.
    UpdateDlg &dlg = activatedOn("/untitled.html");
    EXPECT_EQ(dlg.HTMLViewer1()->toPlainText(), QString());
    EXPECT_EQ(dlg.ActualProgVersion, QString());
    // activatedOn returns the same singleton, so dlg already refers to it.
    activatedOn("/empty.html");
    EXPECT_EQ(dlg.HTMLViewer1()->toPlainText(), "Shown");
    EXPECT_EQ(dlg.ActualProgVersion, App::ShortVersion());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(UpdateDlgTest, TheViewerLoadsNothingButThePage)
{
    // The relative and file-URL images point at a real file, so an empty resource shows that the
    // viewer refused it, not that the file was missing.
    write(onDesktop("picture.png"), "not really a picture");
    const QByteArray local = QUrl::fromLocalFile(onDesktop("picture.png")).toEncoded();
    const QByteArray remote = server.url("/remote.png").toLatin1();
    server.route("/rich.html",
                 Body(Page("<title>Rich</title><link rel=\"stylesheet\" href=\"" + remote + "\">",
                           "<img src=\"picture.png\"><img src=\"" + local + "\"><img src=\""
                               + remote + "\"><script>document.write('ran')</script><p>Text</p>")));
    UpdateDlg &dlg = activatedOn("/rich.html");
    EXPECT_TRUE(dlg.HTMLViewer1()->toPlainText().endsWith("Text"));
    EXPECT_FALSE(dlg.HTMLViewer1()->toPlainText().contains("ran"));
    // Both the relative name and the absolute file URL must yield no bytes.
    for (const QByteArray &source : {QByteArray("picture.png"), local}) {
        const QVariant picture = dlg.HTMLViewer1()->document()->resource(
            QTextDocument::ImageResource, QUrl::fromEncoded(source));
        EXPECT_TRUE(picture.toByteArray().isEmpty()) << source.constData() << ": read";
    }
    // Checked at the server, so a request that the viewer made and then ignored would still fail
    // the test.
    EXPECT_EQ(server.requests(), std::vector<QByteArray> {"/rich.html"}) << "nothing fetched";
}

TEST_F(UpdateDlgTest, TheLabelBlinksAndTheSixteenthTickAsks)
{
    UpdateDlg &dlg = activatedOn("/page.html");
    // Starting from hidden, odd ticks show the label and even ticks hide it: after tick 3 it is
    // shown, after tick 4 hidden.
    for (int second = 1; second <= 15; ++second) {
        tick(dlg);
        EXPECT_EQ(labelShown(dlg), second % 2 == 1) << "after tick " << second;
    }
    EXPECT_TRUE(boxes.shown.empty());

    // The answer is queued before the tick that asks, because the box is answered inside that
    // tick.
    boxes.answers = {fw::MsgYes};
    tick(dlg);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Research at:\n" + dlg.WebAdress + "\nis unsuccessful. Do you want to continue ?");
    EXPECT_EQ(boxes.shown[0].buttons, 52);
    EXPECT_EQ(boxes.shown[0].title, "Warning !");
    // The 16th tick asks instead of toggling, so the label stays as tick 15 left it.
    EXPECT_TRUE(labelShown(dlg)) << "the label keeps its state";
    EXPECT_EQ(dlg.NumberOfTry, 0);

    // Yes: the blinking resumes, and the question comes 16 ticks later.
    tick(dlg);
    // After Yes the count restarts, and the first tick toggles the shown label off.
    EXPECT_FALSE(labelShown(dlg));
    // Ticks 2 to 15 bring the count back to 15, so the next tick asks again.
    for (int second = 2; second <= 15; ++second)
        tick(dlg);
    EXPECT_EQ(boxes.shown.size(), 1u);
    boxes.answers = {fw::MsgNo};
    // IsOk is set true so the test can see the No answer clear it.
    dlg.IsOk = true;
    tick(dlg);
    EXPECT_EQ(boxes.shown.size(), 2u);

    // No: the search ends.
    EXPECT_FALSE(dlg.TimerUpdate()->isActive());
    EXPECT_FALSE(dlg.IsOk);
    EXPECT_EQ(desktopFiles(), QStringList()) << "the page deleted";
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(UpdateDlgTest, EachAnswerClosesTheSearch)
{
    // Visible, so the dialog shows and its buttons can take clicks.
    UpdateDialogVisible = true;
    UpdateDlg &dlg = UpdateDlg::instance();
    // The button pointers are taken now; each click runs later, after its round's activation.
    const auto click = [](QPushButton *button) {
        return [button] { QTest::mouseClick(button, Qt::LeftButton); };
    };
    const struct
    {
        const char *answer;
        std::function<void()> give;
        bool ok;
    } cases[] = {
        {"Yes", click(dlg.PBYes()), true},
        {"No", click(dlg.PBNo()), false},
        {"Ok", click(dlg.PBOk()), false},
        {"Abort", click(dlg.PBAbort()), false},
        // The dialog has no close box; a window manager's close, where it
        // offers one all the same, aborts.
        {"close request", [&] { dlg.close(); }, false},
    };
    // Each round activates again, so every answer meets a shown dialog with its page on the
    // desktop.
    for (const auto &[answer, give, ok] : cases) {
        SCOPED_TRACE(answer);
        activatedOn("/page.html");
        ASSERT_TRUE(dlg.isVisible());
        ASSERT_EQ(desktopFiles(), QStringList {PageName});
        // IsOk starts opposite to the expected value, so each case proves that its answer set it.
        dlg.IsOk = !ok;
        give();
        EXPECT_EQ(dlg.IsOk, ok);
        EXPECT_FALSE(dlg.TimerUpdate()->isActive());
        EXPECT_EQ(desktopFiles(), QStringList()) << "the page deleted";
        EXPECT_FALSE(dlg.isVisible());
    }
    // Escape is no answer.
    activatedOn("/page.html");
    // After Escape the dialog stays, so only the answers above end the search.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(UpdateDlgTest, ATransferErrorIsReportedOnlyByTheQuestion)
{
    // A port with nothing listening, so the connection is refused.
    const QString refused
        = QStringLiteral("http://127.0.0.1:%1/page.html").arg(LoopbackHttpServer::unusedPort());
    UpdateDlg &dlg = UpdateDlg::instance();
    dlg.WebAdress = refused;
    dlg.Event_Activate();
    // A failed activation shows no box; the only report is the question, which names the address.
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dlg.HTMLViewer1()->toPlainText(), QString());
    EXPECT_EQ(desktopFiles(), QStringList()) << "a failed transfer keeps no file";

    boxes.answers = {fw::MsgNo};
    // Fifteen blinks, then the question on the 16th tick.
    for (int second = 1; second <= 16; ++second)
        tick(dlg);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].text.contains(refused));
    EXPECT_EQ(desktopFiles(), QStringList());
}

TEST_F(UpdateDlgTest, APageOverItsBoundIsRefusedAsATransferError)
{
    // A title first, then more than a page may hold.
    QByteArray page = Page("<title>Version 9.9.9</title>");
    // Page() gives 89 bytes here, so MaximumDescriptionSize minus 88 spaces are added, making the
    // page one byte over the bound.
    page += QByteArray(MaximumDescriptionSize + 1 - page.size(), ' ');
    // Run once with the length announced and once without, so the refusal is checked in both forms
    // of the response.
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "announced" : "unannounced");
        LoopbackHttpServer::Response response = Body(page);
        response.announceLength = announced;
        server.route("/long.html", response);
        UpdateDlg &dlg = activatedOn("/long.html");
        // The title comes first, so keeping a partial read would still set a version; an empty
        // version shows the whole page was dropped.
        EXPECT_EQ(dlg.HTMLViewer1()->toPlainText(), QString());
        EXPECT_EQ(dlg.ActualProgVersion, QString());
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(desktopFiles(), QStringList()) << "a failed transfer keeps no file";
    }
}

TEST_F(UpdateDlgTest, ANewDownloadReplacesOnlyItsOwnPage)
{
    UpdateDlg &dlg = activatedOn("/page.html");
    // A foreign file takes the name with (1); the next activation must leave it alone.
    write(onDesktop("DescriptionTumbledrake (1).html"), "someone else's");
    activatedOn("/page.html");
    // The dialog's own file still exists, so it is replaced under the same name.
    EXPECT_EQ(dlg.fOnDesk->name(), PageName) << "its own page replaced";
    EXPECT_EQ(desktopFiles(),
              QStringList({"DescriptionTumbledrake (1).html", "DescriptionTumbledrake.html"}));

    // Something else under the page's name in between stays.
    QFile::remove(onDesktop(PageName));
    // The dialog's file is now a foreign one and (1) is also taken, so the next download falls to
    // (2).
    write(onDesktop(PageName), "replaced");
    activatedOn("/page.html");
    EXPECT_EQ(dlg.fOnDesk->name(), "DescriptionTumbledrake (2).html");
    EXPECT_EQ(read(onDesktop(PageName)), "replaced");
    EXPECT_EQ(read(onDesktop("DescriptionTumbledrake (1).html")), "someone else's");
    // Abort deletes only the dialog's (2) file; both foreign files remain.
    dlg.DoAbort();
    EXPECT_EQ(desktopFiles(),
              QStringList({"DescriptionTumbledrake (1).html", "DescriptionTumbledrake.html"}));
}

TEST_F(UpdateDlgTest, ViewerEvents)
{
    UpdateDlg &dlg = UpdateDlg::instance();
    // Progress values go straight to the bar; -1 is ignored and the bar keeps 37.
    dlg.HTMLViewer1_DocumentProgressChanged(QString(), 37);
    EXPECT_EQ(dlg.ProgBarURL()->value(), 37);
    dlg.HTMLViewer1_DocumentProgressChanged(QString(), -1);
    EXPECT_EQ(dlg.ProgBarURL()->value(), 37);

    // NoError is set so the test can see the failure clear it. The box shows the system's error
    // text with an empty title.
    dlg.NoError = true;
    dlg.HTMLViewer1()->LoadURL(temp.path() + "/missing.html");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "No such file or directory");
    EXPECT_EQ(boxes.shown[0].title, QString());
    EXPECT_FALSE(dlg.NoError);
}

TEST_F(UpdateDlgTest, VersionTable)
{
    UpdateDlg &dlg = UpdateDlg::instance();
    const struct
    {
        const char *prog;
        const char *web;
        bool less;
    } wellFormed[] = {
        {"1.2.3", "1.2.4", true},    {"1.2.4", "1.2.4", false},
        {"1.10.0", "2.0.0", false}, // 1100 against 200
        {"1.2.3", "1.2.3.7", false}, // 123 against 123
        {"0.9.9", "1.0.0", true},
    };
    for (const auto &c : wellFormed)
        EXPECT_EQ(dlg.IsProgVersionLessThanWebVersion(c.prog, c.web), c.less)
            << c.prog << " against " << c.web;
    EXPECT_TRUE(boxes.shown.empty());

    // Visible, so a malformed version is reported; the report also clears this flag.
    UpdateDialogVisible = true;
    // "1.2" has only two fields, so it is malformed and the comparison answers false.
    EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion("1.2", "1.2.3"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "Warging ! The version numbers 1.2 or \"1.2.3\" are not well formatted");
    EXPECT_FALSE(UpdateDialogVisible);
    // One message per dialog.
    EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion("1.2.3.4", "1.2.3.4"));
    // Non-numeric text is malformed too and also answers false.
    EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion("1", "Not Found"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(UpdateDlgTest, APageNotFoundClosesTheDialog)
{
    UpdateDlg &dlg = activatedOn("/page.html");
    dlg.IsOk = true;
    // "Not Found" in the web version ends the search even with UpdateDialogVisible false: a box is
    // shown, IsOk is cleared, the timer stops and the page is deleted.
    EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion("1.2.3", "404 Not Found"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "The description file:\n was not found.");
    EXPECT_FALSE(dlg.IsOk);
    EXPECT_FALSE(dlg.TimerUpdate()->isActive());
    EXPECT_EQ(desktopFiles(), QStringList());

    // Two four-field versions, after that, show nothing more.
    EXPECT_FALSE(dlg.IsProgVersionLessThanWebVersion("1.2.3.4", "1.2.3.5"));
    EXPECT_EQ(boxes.shown.size(), 1u);
}
