#pragma once

#include "updateframework/SUAnswerWindow.h"
#include "updateframework/feed/SUAppcastItemMBS.h"

#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <gtest/gtest.h>

// Shows the notes in the answer window as those of a newer version, laid out
// whole.
inline SUAnswerWindow &ShowNewerVersionNotes(const QString &notes)
{
    SUAppcastItemMBS::Fields fields;
    fields.title = QStringLiteral("Tumbledrake 1.2");
    fields.versionString = QStringLiteral("1.2.0");
    fields.itemDescription = notes;
    SUAnswerWindow &answer = SUAnswerWindow::instance();
    answer.showNewer(SUAppcastItemMBS(fields), QStringLiteral("1.0.0"));
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&answer));
    answer.notes()->document()->size();
    return answer;
}
