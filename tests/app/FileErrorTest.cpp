/*
 * Tests AfficheFileError, which turns a FolderItem's last error code into a warning box in the
 * current interface language. It returns false when it shows a box and true when there is nothing
 * to report. The fixture's boxes recorder captures each box's text, buttons and title. The second
 * test replaces that recorder with a null override, so a real QMessageBox appears and is read from
 * a timer.
 */
#include "app/texts/AppTextsModule.h"
#include "framework/core/Exceptions.h"
#include "support/CoreFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using FileErrorTest = CoreFixture;

} // namespace

TEST_F(FileErrorTest, EachCodeIsReportedInTheInterfaceLanguage)
{
    App &app = openApp();
    boxes.shown.clear();
    // A name that looks like markup is shown as written.
    fw::FolderItem file(temp.path() + "/<b>Notes.bef");
    const struct
    {
        int code;
        int language;
        QString text;
        QString title;
    } cases[] = {
        {100, 0, "<b>Notes.bef\nDestination does not exist.", "Warning !"},
        {101, 0, "<b>Notes.bef\nFile not found.", "Warning !"},
        {102, 1, "<b>Notes.bef\nAccès non autorisé.", "Attention !"},
        {103, 2, "<b>Notes.bef\nNicht genügend Speicher.", "Warnung !"},
        {104, 1, "<b>Notes.bef\nFichier en cours d'utilisation.", "Attention !"},
        {105, 0, "<b>Notes.bef\nInvalid name or file already exist.", "Warning !"},
        {-39, 0, "Error Read/Write. file: <b>Notes.bef\nUnknown error I/O  (-39).", "Warning !"},
        {106, 1, "Erreur Lecture/Ecriture. Fichier: <b>Notes.bef\nErreur inconnue E/S  (106).",
         "Attention !"},
        {99, 2, "Fehler Lesen/Schreiben. Datei: <b>Notes.bef\nUnbekannter Fehler I / O (99).",
         "Warnung !"},
    };
    for (const auto &c : cases) {
        AppLanguage = c.language;
        SetAppTexts();
        file.setLastErrorCode(c.code);
        // Clearing the recorder before each call makes the size check count only this case's box.
        boxes.shown.clear();
        EXPECT_FALSE(app.AfficheFileError(file)) << c.code;
        ASSERT_EQ(boxes.shown.size(), 1u) << c.code;
        EXPECT_EQ(boxes.shown[0].text, c.text) << c.code;
        EXPECT_EQ(boxes.shown[0].buttons, 48) << c.code;
        EXPECT_EQ(boxes.shown[0].title, c.title) << c.code;
    }

    // No error, or the accepted one, says nothing.
    boxes.shown.clear();
    file.setLastErrorCode(0);
    EXPECT_TRUE(app.AfficheFileError(file));
    file.setLastErrorCode(104);
    // The second argument is a code to accept silently. The last error 104 matches it and returns
    // true; 101 does not, so a box is shown and false is returned.
    EXPECT_TRUE(app.AfficheFileError(file, 104));
    EXPECT_FALSE(app.AfficheFileError(file, 101));
    EXPECT_EQ(boxes.shown.size(), 1u);
    // A null FolderItem throws NilObjectException instead of being reported.
    EXPECT_THROW(app.AfficheFileError(fw::FolderItem()), fw::NilObjectException);
}

TEST_F(FileErrorTest, TheRealBoxShowsAMarkupNameAsPlainText)
{
    App &app = openApp();
    fw::FolderItem file(temp.path() + "/<b>Notes.bef");
    file.setLastErrorCode(101);
    QString text;
    Qt::TextFormat format = Qt::RichText;
    // The box is modal, so it is read and accepted from a zero-delay timer that runs inside the
    // box's own event loop.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        format = box->textFormat();
        box->accept();
    });
    {
        // The null service applies only inside these braces, so the real Qt box is used for this
        // one call.
        const fw::ScopedOverride qtBoxes(fw::MessageBoxServiceSeam, nullptr);
        app.AfficheFileError(file);
    }
    // The text is in German, the language openApp leaves, and its format is plain, so "<b>" is
    // shown as written.
    EXPECT_EQ(text, "<b>Notes.bef\nDatei nicht gefunden.");
    EXPECT_EQ(format, Qt::PlainText);
}
