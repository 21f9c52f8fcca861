/*
 * Checks the texts and layout that SetGameTexts gives for each language, the guide dialog's stored
 * appearance, and when the guide appears. The language cases set the global AppLanguage, call
 * SetGameTexts, then read the global strings and the single DlgInfos instance. TearDown puts
 * language 0 back so that later tests start in it. The guide tests open the game and set
 * FirstLaunch back to true. They then act from inside the guide's modal showing through whenShown
 * or a zero-delay timer, and check that the guide opens modally, closes only by its button, and
 * counts as shown once closed.
 */
#include "GameFixture.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "game/DlgInfos.h"
#include "game/GameTextsModule.h"
#include "support/FreshProcess.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>

namespace {

class GameTextsTest : public GameFixture
{
protected:
    // AppLanguage is global and outlives a test, so resetting it here keeps a language set by one
    // test from leaking into the next.
    void TearDown() override
    {
        AppLanguage = 0;
        GameFixture::TearDown();
    }
};

} // namespace

TEST_F(GameTextsTest, EachLanguageSetsTheFiveTexts)
{
    startApp();
    // SetGameTexts sets control heights from StdControlHeight, so it is fixed at 20 before the
    // texts are applied.
    StdControlHeight = 20;
    const struct
    {
        int language;
        const char *allCooked;
        const char *numberOfRabbits;
        const char *close;
        const char *title;
        std::vector<const char *> guide;
    } cases[] = {
        {0,
         "All rabbits are cooked !",
         "Number of rabbits",
         "Close",
         "User guide",
         {
             "      This program is designed for small children.",
             "Its purpose is to exercise the children in the use of the mouse.",
             "",
             "- The game starts by pressing the Go button at the bottom of the screen.",
             "- The program then draws the target rabbits.",
             "- By moving the mouse you can select one of the rabbits whose logo is then "
             "surrounded by a red rectangle.",
             "- By clicking on a selected rabbit, this rabbit goes to pot.",
             "- When all the rabbits in the pot, the game is over.",
             "",
             "   We can at any time start a game by clicking on the Go button",
             "   The number of rabbits can be selected between 8 and 25 in Preferences.",
         }},
        {1,
         "Tous les lapins sont cuits !",
         "Nombre de lapins",
         "Fermer",
         "Mode d'emploi",
         {
             "      Ce programme est destiné à de petits enfant.",
             "Son but est d'exercer les enfants au maniement de la souris.",
             "",
             "- La partie commence en appuyant sur le bouton Go en bas de l'écran.",
             "- Le Programme trace alors les lapins cibles.",
             "- En déplaçant la souris on peut sélectionner un des lapins dont le logo est "
             "alors entouré par un rectangle rouge.",
             "- En cliquant sur un lapin sélectionné, ce lapin passe à la marmite.",
             "- Quand tous les lapins sont dans la marmite, la partie est finie.",
             "",
             "   On peut à tout moment recommencer une partie en cliquant sur le bouton Go.",
             "   Le nombre de lapins peut être choisi entre 8 et 25 dans les Préférences.",
         }},
        {2,
         "Alle Kaninchen gekocht werden !",
         "Anzahl der Kaninchen",
         "Schließen",
         "Anleitungen",
         {
             "     Dieses Programm ist für kleine Kinder konzipiert.",
             "Sein Ziel ist es, die Kinder in der Verwendung der Maus üben.",
             "",
             "- Das Spiel beginnt durch Drücken der Start-Taste am unteren Rand des "
             "Bildschirms.",
             "- Das Programm zeichnet dann die Ziel-Kaninchen.",
             "- Durch Bewegen der Maus können Sie eine der Kaninchen deren Logo wird dann von "
             "einem roten Rechteck umgeben.",
             "- Mit einem Klick auf ein ausgewähltes Kaninchen, geht dieses Kaninchen Topf.",
             "- Wenn alle Kaninchen in den Topf geben, ist das Spiel vorbei.",
             "",
             "   Wir können jederzeit ein Spiel starten, indem Sie auf die Go-Taste",
             "   Die Anzahl der Kaninchen kann zwischen 8 und 25 in den Einstellungen "
             "ausgewählt werden.",
         }},
    };
    for (const auto &c : cases) {
        // Languages run in turn on the same application, so each case also proves that it
        // overwrites every text set by the case before it.
        AppLanguage = c.language;
        SetGameTexts();
        DlgInfos &guide = DlgInfos::instance();
        EXPECT_EQ(TxtAllCooked, QString::fromUtf8(c.allCooked));
        EXPECT_EQ(TxtNumberOfRabbits, QString::fromUtf8(c.numberOfRabbits));
        EXPECT_EQ(guide.PBHide()->text(), QString::fromUtf8(c.close));
        EXPECT_EQ(guide.windowTitle(), QString::fromUtf8(c.title));

        // Eleven lines joined by the platform's end of line, none after the last.
        QStringList lines;
        for (const char *line : c.guide)
            lines << QString::fromUtf8(line);
        // Guards the table itself: each language must list exactly eleven guide lines, blank ones
        // included.
        ASSERT_EQ(lines.size(), 11);
        const QString text = guide.TAInfos()->toPlainText();
        EXPECT_EQ(text, lines.join(QLatin1Char('\n'))) << c.language;
        // Equality with the NFC form means accented letters and ß are stored as single precomposed
        // code points, not as a base letter plus a combining mark.
        EXPECT_EQ(text.normalized(QString::NormalizationForm_C), text) << "precomposed";
    }
}

TEST_F(GameTextsTest, OtherLanguageKeepsTheTextsButSetsTheHeights)
{
    // The body runs only when InFreshProcess reports true; otherwise the test returns at once
    // without checking anything.
    if (!InFreshProcess())
        return;
    startApp();
    // Both strings are emptied first, so finding them still empty afterwards shows that language 3
    // set neither of them.
    TxtAllCooked.clear();
    TxtNumberOfRabbits.clear();
    // The Go button is given a height of 31, so that reading 20 later shows SetGameTexts applied
    // StdControlHeight even for a language it has no texts for.
    MW::instance().PBGo()->resize(150, 31);
    StdControlHeight = 20;
    AppLanguage = 3;
    SetGameTexts();
    DlgInfos &guide = DlgInfos::instance();
    EXPECT_TRUE(TxtAllCooked.isEmpty());
    EXPECT_TRUE(TxtNumberOfRabbits.isEmpty());
    // With language 3 the guide keeps its stored title, button text and sample text, while its
    // layout is still updated below.
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("Mode d'emploi"));
    EXPECT_EQ(guide.PBHide()->text(), QString::fromUtf8("Schließen"));
    EXPECT_EQ(guide.TAInfos()->toPlainText(), QStringLiteral("Exemple de Texte"));
    // The Close button is centred in the 600-wide guide, (600 - 80) / 2 = 260, and is
    // StdControlHeight high.
    EXPECT_EQ(guide.PBHide()->geometry(), QRect(260, 480, 80, 20));
    EXPECT_EQ(MW::instance().PBGo()->height(), 20);

    AppLanguage = 1;
    SetGameTexts();
    AppLanguage = -1;
    // After language 1, setting -1 leaves language 1's French texts in place rather than clearing
    // them.
    SetGameTexts();
    EXPECT_EQ(TxtAllCooked, QStringLiteral("Tous les lapins sont cuits !"));
    EXPECT_EQ(guide.windowTitle(), QStringLiteral("Mode d'emploi"));
}

TEST_F(GameTextsTest, GuideHasItsStoredLayout)
{
    startApp();
    DlgInfos &guide = DlgInfos::instance();
    EXPECT_FALSE(guide.isVisible());
    EXPECT_EQ(guide.size(), QSize(600, 520));
    EXPECT_FALSE(guide.windowFlags() & Qt::WindowCloseButtonHint);
    // The guide is 600 x 520 and centred on the fixture's available screen area; it has no close
    // button in its title bar.
    EXPECT_EQ(guide.geometry().center(), available.center());
    // The text area keeps a 20-pixel margin on each side, 600 - 2 * 20 = 560 wide, starting 14
    // from the top.
    EXPECT_EQ(guide.TAInfos()->geometry(), QRect(20, 14, 560, 443));
    EXPECT_TRUE(guide.TAInfos()->isReadOnly());
    EXPECT_EQ(guide.TAInfos()->font().pixelSize(), 20);
    EXPECT_TRUE(guide.TAInfos()->font().bold());
    EXPECT_EQ(guide.TAInfos()->palette().color(QPalette::Base), QColor(0xF1, 0xD1, 0xDE));
    EXPECT_EQ(guide.palette().color(QPalette::Window), QColor(0x4A, 0x17, 0x0F));
    // As the default button, PBHide is what Return presses in the first-move test.
    EXPECT_TRUE(guide.PBHide()->isDefault());
}

// The guide opens at the top of its text, and its scroll bar says so: the
// thumb, drawn darker than the groove, starts at the groove's top. Qt's own
// drawing gives the thumb the light colour of the arrows, so that the groove's
// grey rest below a thumb that covers most of it looked like a thumb at the
// bottom.
TEST_F(GameTextsTest, GuideOpensAtTheTopOfItsTextWithTheThumbAtTheTop)
{
    MW &mw = openGame();
    // openGame clears FirstLaunch, so it is set back as a first launch would have it.
    mw.FirstLaunch = true;
    DlgInfos &guide = DlgInfos::instance();
    QPlainTextEdit &text = *guide.TAInfos();
    QScrollBar &bar = *text.verticalScrollBar();
    bool shown = false;
    whenShown(&guide, [&] {
        shown = true;
        EXPECT_LT(bar.minimum(), bar.maximum()) << "the guide's text is longer than its area";
        EXPECT_EQ(bar.value(), bar.minimum());
        EXPECT_EQ(text.cursorForPosition(QPoint(0, 0)).position(), 0) << "first line shown";

        // The style option copies the bar's range, position and steps by hand, so subControlRect
        // returns the same thumb and groove areas the bar uses when it paints.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.subControls = QStyle::SC_All;
        option.orientation = bar.orientation();
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.sliderPosition = bar.sliderPosition();
        option.sliderValue = bar.value();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        auto area = [&](QStyle::SubControl part) {
            return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
        };
        const QRect thumb = area(QStyle::SC_ScrollBarSlider);
        // The add-page area is the groove below the thumb; it must be non-empty so there is a rest
        // of the groove to compare the thumb's shade against.
        const QRect rest = area(QStyle::SC_ScrollBarAddPage);
        EXPECT_EQ(thumb.top(), area(QStyle::SC_ScrollBarGroove).top());
        ASSERT_FALSE(rest.isEmpty());
        const QImage drawn = bar.grab().toImage();
        EXPECT_LT(qGray(drawn.pixel(thumb.center())), qGray(drawn.pixel(rest.center())))
            << "the thumb is the darker part";
        // Closing the guide from inside ends ShowModal, which lets the test reach its final check.
        guide.PBHide_Action();
    });
    // ShowModal blocks until the guide closes; the polling callback runs inside it.
    guide.ShowModal();
    EXPECT_TRUE(shown);
}

TEST_F(GameTextsTest, FirstMoveOverTheBoardShowsTheGuideOnceBeforeTheSelection)
{
    MW &mw = openGame();
    mw.FirstLaunch = true;
    // Starts a game directly, so PG holds rabbits to move over.
    mw.PBGo_Action();
    const PictureGroup &rabbit = *mw.PG[0];

    // Each flag starts at the opposite of its expected value, so a callback that never runs fails
    // the checks.
    bool selectedWhileShown = true;
    bool modal = false;
    bool escapeClosed = true;
    whenShown(&DlgInfos::instance(), [&] {
        DlgInfos &guide = DlgInfos::instance();
        modal = guide.isVisible() && guide.isModal();
        selectedWhileShown = mw.Selected;
        // Escape must leave the guide open; Return then presses its default Close button.
        QTest::keyClick(&guide, Qt::Key_Escape);
        escapeClosed = !guide.isVisible();
        QTest::keyClick(&guide, Qt::Key_Return);
    });
    // This single move brings up the guide, and the selection happens only after the guide has
    // closed.
    QTest::mouseMove(mw.Canvas1(), QPoint(rabbit.X, rabbit.Y));
    EXPECT_TRUE(modal);
    EXPECT_FALSE(selectedWhileShown);
    EXPECT_FALSE(escapeClosed) << "only its button closes the guide";
    EXPECT_FALSE(DlgInfos::instance().isVisible());
    EXPECT_FALSE(mw.FirstLaunch);
    EXPECT_TRUE(mw.Selected) << "the move goes on once the guide is closed";

    // Later moves leave the guide alone.
    bool shownAgain = false;
    // A zero-delay timer fires during the next move: if the guide opened modally it would record
    // that and close it, so the test cannot hang.
    QTimer::singleShot(0, [&] {
        shownAgain = DlgInfos::instance().isVisible();
        DlgInfos::instance().PBHide_Action();
    });
    QTest::mouseMove(mw.Canvas1(), QPoint(5, 5));
    // The wait lets the timer run even when no modal loop was entered.
    QTest::qWait(10);
    EXPECT_FALSE(shownAgain);
}

TEST_F(GameTextsTest, GuideClosedWithItsButtonCountsAsShown)
{
    MW &mw = openGame();
    mw.FirstLaunch = true;
    // Shown by Help before any move over the board.
    whenShown(&DlgInfos::instance(),
              [] { QTest::mouseClick(DlgInfos::instance().PBHide(), Qt::LeftButton); });
    DlgInfos::instance().ShowModal();
    EXPECT_FALSE(mw.FirstLaunch);
    EXPECT_FALSE(DlgInfos::instance().isVisible());

    // Hiding the already hidden guide again must not set FirstLaunch back.
    DlgInfos::instance().PBHide_Action();
    EXPECT_FALSE(mw.FirstLaunch);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = DlgInfos::instance().isVisible();
        DlgInfos::instance().PBHide_Action();
    });
    // A later move over the board must not bring the guide back once it was closed from Help.
    QTest::mouseMove(mw.Canvas1(), QPoint(30, 30));
    QTest::qWait(10);
    EXPECT_FALSE(shown);
}
