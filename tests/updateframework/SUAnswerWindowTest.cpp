#include "updateframework/SUAnswerWindow.h"
#include "support/AppFixture.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <QLabel>

namespace {

class AnswerWindow : public AppFixture
{
};

} // namespace

// A feed passes over a release whose version holds anything but digits,
// points and letters; the window keeps to its rule for the version all the
// same.
TEST_F(AnswerWindow, ShowsTitleAndVersionWithoutTextControls)
{
    SUAppcastItemMBS::Fields fields;
    fields.title = QString::fromUtf8("Tumbledrake\u2028 1.2 \u202Eexe.txt\u200F");
    fields.versionString = QString::fromUtf8("1.2\u202E\u0007");
    SUAnswerWindow &answer = SUAnswerWindow::instance();
    answer.showNewer(SUAppcastItemMBS(fields), QStringLiteral("1.0.0"));
    EXPECT_EQ(answer.title()->text(), "Tumbledrake 1.2 exe.txt");
    EXPECT_EQ(answer.message()->text(), "Version 1.2 (you have version 1.0.0)");
}
