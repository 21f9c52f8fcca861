/*
 * Sets up the state shared by the control tests: English as the interface language, US English for
 * number formatting, and a 400 × 300 window. TearDown puts the language and default locale back,
 * and open and showActive raise the window events the controls react to.
 */
#include "controls/ControlsFixture.h"

#include "app/texts/AutoLangModule.h"
#include "framework/ui/WindowEvents.h"

#include <QTest>

void ControlsTest::SetUp()
{
    AppLanguage = 0;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    window.resize(400, 300);
}

void ControlsTest::TearDown()
{
    AppLanguage = 0;
    QLocale::setDefault(savedLocale);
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
