/*
 * Tests how WindowEvents participants get Open and Activate. Instance builds a window once and
 * raises Open on it, RaiseOpen and RaiseActivate walk a widget tree, and activating a window
 * raises Activate. Every handler appends to the shared g_log, which each test clears first and
 * then compares with an expected order. TearDown destroys all registered windows, so the next
 * Instance builds a new Dialog.
 */
#include "framework/ui/WindowEvents.h"
#include "framework/core/Guard.h"
#include "framework/ui/WindowRegistry.h"

#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Shared record of handler calls, each entry written as "name open" or "name activate".
QStringList g_log;

// A control that takes part in Open and Activate and records them.
class Part : public QWidget, public fw::WindowEvents
{
public:
    Part(const QString &name, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(name);
    }
    void Event_Open() override { g_log << objectName() + QStringLiteral(" open"); }
    void Event_Activate() override { g_log << objectName() + QStringLiteral(" activate"); }
};

// A dialog holding a composite (two parts, one of them hidden), a plain
// field, and a second part; its Open reaches the dialog through the accessor.
class Dialog : public QDialog, public fw::WindowEvents
{
public:
    // The tree is a composite holding legend and a hidden field, a QLineEdit that does not take
    // part, and button. The expected Open order is legend, field, composite, button, then the
    // dialog.
    Dialog()
    {
        ++constructed;
        auto *composite = new Part(QStringLiteral("composite"), this);
        new Part(QStringLiteral("legend"), composite);
        (new Part(QStringLiteral("field"), composite))->hide();
        new QLineEdit(this);
        new Part(QStringLiteral("button"), this);
    }
    void Event_Open() override
    {
        g_log << QStringLiteral("dialog open");
        // This is true only if Instance already returns this dialog while its Open runs.
        accessorGaveThis = &fw::Instance<Dialog>() == this;
    }
    void Event_Activate() override { g_log << QStringLiteral("dialog activate"); }

    // Counts constructions so tests can tell whether Instance or ExistingInstance built a dialog;
    // tests reset it first.
    static inline int constructed = 0;
    bool accessorGaveThis = false;
};

class WindowEvents : public ::testing::Test
{
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { fw::WindowRegistry::destroyAll(); }
};

void activate(QWidget &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

} // namespace

TEST_F(WindowEvents, OpenRunsOnceChildrenFirstAndTheWindowLastWhileTheAccessorHasIt)
{
    Dialog::constructed = 0;
    Dialog &dialog = fw::Instance<Dialog>();
    EXPECT_EQ(g_log, QStringList({"legend open", "field open", "composite open", "button open",
                                  "dialog open"}));
    EXPECT_TRUE(dialog.accessorGaveThis);
    EXPECT_EQ(Dialog::constructed, 1);

    // A second RaiseOpen and a second Instance must add nothing, so the log stays at five entries.
    fw::RaiseOpen(&dialog);
    fw::Instance<Dialog>();
    EXPECT_EQ(g_log.size(), 5) << "Open runs once";
}

TEST_F(WindowEvents, EveryActivationRaisesActivateOnceInTheOrderOfOpen)
{
    Dialog &dialog = fw::Instance<Dialog>();
    fw::RaiseOpen(&dialog);
    QWidget other;
    fw::RaiseOpen(&other);
    g_log.clear();

    dialog.show();
    activate(dialog);
    const QStringList once = {"legend activate", "field activate", "composite activate",
                              "button activate", "dialog activate"};
    EXPECT_EQ(g_log, once) << "hidden controls too, and each once despite Qt passing the "
                              "activation on to the visible children";

    g_log.clear();
    other.show();
    activate(other);
    EXPECT_TRUE(g_log.isEmpty()) << "a window without participants";
    activate(dialog);
    EXPECT_EQ(g_log, once);
}

TEST_F(WindowEvents, AControlAddedLaterTakesPartOnlyOnceOpened)
{
    Dialog &dialog = fw::Instance<Dialog>();
    // Added after Instance raised Open, so it must get no Activate until RaiseOpen reaches it.
    auto *late = new Part(QStringLiteral("late"), &dialog);
    dialog.show();
    activate(dialog);
    EXPECT_FALSE(g_log.contains("late activate")) << "no Activate before Open";

    g_log.clear();
    fw::RaiseOpen(late);
    EXPECT_EQ(g_log, QStringList({"late open"}));
    g_log.clear();
    fw::RaiseActivate(&dialog);
    // Six entries: the four earlier parts, then late at index 4 as the dialog's last child, then
    // the dialog itself.
    EXPECT_EQ(g_log.size(), 6);
    EXPECT_EQ(g_log.at(4), QStringLiteral("late activate"));
}

TEST_F(WindowEvents, AFailingHandlerIsReportedAndTheOthersStillRun)
{
    class Failing : public Part
    {
    public:
        using Part::Part;
        void Event_Open() override { throw std::runtime_error("open failed"); }
    };
    QWidget window;
    new Failing(QStringLiteral("failing"), &window);
    new Part(QStringLiteral("after"), &window);
    int reports = 0;
    {
        // Counts each report of an escaped exception in place of the normal handler, which returns
        // when the scope ends.
        const fw::ScopedOverride counting(fw::UnhandledExceptionHandlerSeam,
                                          [&](std::exception_ptr) { ++reports; });
        fw::RaiseOpen(&window);
    }
    EXPECT_EQ(reports, 1);
    // failing logs nothing because it throws, yet after still gets its Open.
    EXPECT_EQ(g_log, QStringList({"after open"}));
}

TEST_F(WindowEvents, TheExistingInstanceIsNeverMadeByAskingForIt)
{
    Dialog::constructed = 0;
    // Asking for a dialog that was never made gives null and constructs nothing.
    EXPECT_EQ(fw::ExistingInstance<Dialog>(), nullptr);
    EXPECT_EQ(Dialog::constructed, 0);

    Dialog &dialog = fw::Instance<Dialog>();
    EXPECT_EQ(fw::ExistingInstance<Dialog>(), &dialog);

    fw::WindowRegistry::destroyAll();
    EXPECT_EQ(fw::ExistingInstance<Dialog>(), nullptr) << "gone with the windows";
    EXPECT_EQ(Dialog::constructed, 1);
}
