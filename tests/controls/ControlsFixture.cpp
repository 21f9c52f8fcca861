#include "controls/ControlsFixture.h"

#include "app/texts/AutoLangModule.h"
#include "framework/WindowEvents.h"

#include <QTest>

void ControlsTest::SetUp()
{
    AppLanguage = 0;
    window.resize(400, 300);
}

void ControlsTest::TearDown()
{
    AppLanguage = 0;
}

void ControlsTest::open()
{
    fw::RaiseOpen(&window);
}

void ControlsTest::showActive()
{
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}
