// Release notes on a screen whose pixels are twice as fine as the logical
// ones, where Qt looks for a picture's render at twice its size ("@2x") next
// to it.
#include "FileLookups.h"
#include "NewerVersionNotes.h"

#include "support/AppFixture.h"
#include "support/TwoScreens.h"
#include "updateframework/SUAnswerWindow.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

class ReleaseNotesFiles : public AppFixture
{
};

// Shows the notes as the newer version's, laid out and painted; gives the
// height of their document.
qreal ShowNotes(const QString &notes)
{
    const SUAnswerWindow &answer = ShowNewerVersionNotes(notes);
    EXPECT_EQ(answer.devicePixelRatio(), 2.0);
    answer.notes()->viewport()->grab();
    return answer.notes()->document()->size().height();
}

} // namespace

// Nothing in the notes reaches this computer's files: no picture, background
// picture or style sheet that they name, and no render of a picture at twice
// its size. A picture's alt text stands in its place, and the picture leaves
// no gap.
TEST_F(ReleaseNotesFiles, NotesReachNoFileAndPicturesLeaveNoGap)
{
    const QString folder = QStringLiteral("/tmp/") + FileLookups::Marker;
    // The recorder sees what Qt looks up.
    QFile::exists(folder + "/check.png");
    ASSERT_EQ(FileLookups::take(), std::vector<std::string>({folder.toStdString() + "/check.png"}));

    const QString notes
        = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" + folder
          + "/linked.css\"><style>@import url(" + folder
          + "/imported.css); p { background-image: url(" + folder
          + "/sheet.png) }</style></head><body background=\"" + folder
          + "/body.png\"><p>Bigger <img src=\"" + folder
          + "/rabbit.png\" alt=\"rabbits\" width=128 height=128> and <img src=\"file://" + folder
          + "/carrot.png\"><img src=\"" + FileLookups::Marker
          + ".png\" style=\"float: right\">carrots</p><table background=\"" + folder
          + "/table.png\"><tr><td style=\"background: url(" + folder
          + "/cell.png)\">Pots</td></tr></table></body></html>";
    const qreal height = ShowNotes(notes);
    EXPECT_EQ(FileLookups::take(), std::vector<std::string>());
    EXPECT_EQ(SUAnswerWindow::instance().notes()->toPlainText(),
              "Bigger rabbits and carrots\nPots\n");

    QString withoutPictures = notes;
    withoutPictures.replace(QRegularExpression("<img src=\"[^\"]*\" alt=\"([^\"]*)\"[^>]*>"),
                            "\\1");
    withoutPictures.remove(QRegularExpression("<img [^>]*>"));
    EXPECT_LE(height, ShowNotes(withoutPictures));
}
