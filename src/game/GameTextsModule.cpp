/*
 * Holds the game's strings in English, French and German tables. SetGameTexts chooses one through
 * TextsForLanguage, copies two of its strings into globals and refreshes the guide if it exists.
 * The guide's constructor calls ApplyDlgInfosTexts, so a guide created later gets the same texts.
 * Both functions also set button heights to StdControlHeight, whatever the language.
 */
#include "game/GameTextsModule.h"

#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "framework/core/EndOfLine.h"
#include "framework/ui/WindowRegistry.h"
#include "game/DlgInfos.h"
#include "game/MW.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

// Empty until SetGameTexts meets a language that has texts.
QString TxtAllCooked;
QString TxtNumberOfRabbits;

namespace {

struct GameTexts
{
    const char *allCooked;
    const char *numberOfRabbits;
    const char *close;
    const char *title;
    // Every table fills all eleven lines, with empty strings for blank lines; guideText walks them
    // all in order.
    const char *guide[11];
};

// clang-format off
const GameTexts English = {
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
        "- By moving the mouse you can select one of the rabbits whose logo is then surrounded by a red rectangle.",
        "- By clicking on a selected rabbit, this rabbit goes to pot.",
        "- When all the rabbits in the pot, the game is over.",
        "",
        "   We can at any time start a game by clicking on the Go button",
        "   The number of rabbits can be selected between 8 and 25 in Preferences.",
    },
};

const GameTexts French = {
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
        "- En déplaçant la souris on peut sélectionner un des lapins dont le logo est alors entouré par un rectangle rouge.",
        "- En cliquant sur un lapin sélectionné, ce lapin passe à la marmite.",
        "- Quand tous les lapins sont dans la marmite, la partie est finie.",
        "",
        "   On peut à tout moment recommencer une partie en cliquant sur le bouton Go.",
        "   Le nombre de lapins peut être choisi entre 8 et 25 dans les Préférences.",
    },
};

const GameTexts German = {
    "Alle Kaninchen gekocht werden !",
    "Anzahl der Kaninchen",
    "Schließen",
    "Anleitungen",
    {
        "     Dieses Programm ist für kleine Kinder konzipiert.",
        "Sein Ziel ist es, die Kinder in der Verwendung der Maus üben.",
        "",
        "- Das Spiel beginnt durch Drücken der Start-Taste am unteren Rand des Bildschirms.",
        "- Das Programm zeichnet dann die Ziel-Kaninchen.",
        "- Durch Bewegen der Maus können Sie eine der Kaninchen deren Logo wird dann von einem roten Rechteck umgeben.",
        "- Mit einem Klick auf ein ausgewähltes Kaninchen, geht dieses Kaninchen Topf.",
        "- Wenn alle Kaninchen in den Topf geben, ist das Spiel vorbei.",
        "",
        "   Wir können jederzeit ein Spiel starten, indem Sie auf die Go-Taste",
        "   Die Anzahl der Kaninchen kann zwischen 8 und 25 in den Einstellungen ausgewählt werden.",
    },
};
// clang-format on

QString guideText(const GameTexts &texts)
{
    // The lines are joined by fw::EndOfLine, not ended by it: eleven lines give ten separators and
    // no trailing one.
    QStringList lines;
    for (const char *line : texts.guide)
        lines << QString::fromUtf8(line);
    return lines.join(fw::EndOfLine);
}

// The texts of the language that SetGameTexts last applied, one of the tables
// above: none before the first call whose language has texts.
const GameTexts *g_windowTexts = nullptr;
// True from the first SetGameTexts on, whatever its language.
bool g_gameTextsSet = false;

} // namespace

void ApplyDlgInfosTexts(DlgInfos &guide)
{
    // Before the first SetGameTexts nothing changes, not even the button height, so the guide
    // keeps the texts its constructor set.
    if (!g_gameTextsSet)
        return;
    // After a call whose language had no table, the texts stay as they are, but the height below
    // is still set.
    if (const GameTexts *texts = g_windowTexts) {
        guide.PBHide()->setText(QString::fromUtf8(texts->close));
        guide.setWindowTitle(QString::fromUtf8(texts->title));
        guide.TAInfos()->setPlainText(guideText(*texts));
    }
    QPushButton *hide = guide.PBHide();
    // Only the height changes; the width from CreateControls stays.
    hide->resize(hide->width(), StdControlHeight);
}

void SetGameTexts()
{
    // Set first, so the ApplyDlgInfosTexts call below acts even when this language has no table.
    g_gameTextsSet = true;
    // A null result, where the language has no table, keeps the previous strings and the previous
    // g_windowTexts.
    if (const GameTexts *texts = TextsForLanguage(English, French, German)) {
        TxtAllCooked = QString::fromUtf8(texts->allCooked);
        TxtNumberOfRabbits = QString::fromUtf8(texts->numberOfRabbits);
        g_windowTexts = texts;
    }
    // ExistingInstance never creates the guide; a guide created later takes its texts in its own
    // constructor.
    if (DlgInfos *guide = fw::ExistingInstance<DlgInfos>())
        ApplyDlgInfosTexts(*guide);
    // The Go button's height is set on every call, whatever the language.
    QPushButton *go = MW::instance().PBGo();
    go->resize(go->width(), StdControlHeight);
}
