/*
 * Tests the platform helpers against a fake bridge that answers the version query as told and
 * records each presentation and collection call it receives. The fixture puts the fake behind the
 * bridge seam for every test and clears the global FullScreenPresentationSet flag before and after
 * each one. The tests check these rules: full screen is set up only from version 0x1070, the
 * presentation is sent once per run, refusals are swallowed and tried again, and the backing scale
 * comes from the main window or is 1. One test runs with no bridge, and a separate test covers
 * GroupThousands.
 */
#include "app/platform/PlatformBridge.h"
#include "app/platform/PlatformModule.h"
#include "game/MW.h"
#include "support/AppFixture.h"

#include <optional>

namespace {

// Answers the version query as told and records what the helpers send.
class FakeBridge : public PlatformBridge
{
public:
    // An empty version makes SystemVersion fail, which the first test expects to count as not
    // 0x1070 or later.
    std::optional<int> version;
    bool hasApplication = true;
    bool refusePresentation = false;
    bool refuseCollection = false;
    std::function<double()> scale = [] { return 2.0; };

    // Each entry is recorded before any refusal is thrown, so refused calls still show up here, in
    // call order.
    std::vector<std::string> sent;
    QWidget *scaledWindow = nullptr;

    bool SystemVersion(int &value) override
    {
        if (!version)
            return false;
        value = *version;
        return true;
    }
    bool SetPresentationOptions(quint32 options) override
    {
        // With no application object nothing is recorded and false is returned, and the flag must
        // then stay false.
        if (!hasApplication)
            return false;
        sent.push_back("presentation " + std::to_string(options));
        if (refusePresentation)
            throw PlatformException("refused");
        return true;
    }
    void SetCollectionBehavior(QWidget &, quint32 behaviour) override
    {
        sent.push_back("collection " + std::to_string(behaviour));
        if (refuseCollection)
            throw PlatformException("refused");
    }
    double BackingScaleFactor(QWidget &window) override
    {
        scaledWindow = &window;
        return scale();
    }
};

class PlatformTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The flag is global, so it is reset on both sides to keep one test's once-per-run state
        // out of the next.
        FullScreenPresentationSet = false;
    }
    void TearDown() override
    {
        FullScreenPresentationSet = false;
        AppFixture::TearDown();
    }

    using Sent = std::vector<std::string>;
    FakeBridge bridge;
    QWidget window;

private:
    // Declared after bridge, so the override is made after the fake exists and, by reverse
    // destruction order, restores the seam before the fake is destroyed.
    const fw::ScopedOverride<PlatformBridge *> m_bridge {PlatformBridgeSeam, &bridge};
};

} // namespace

TEST_F(PlatformTest, FullScreenNeedsTheVersionFrom0x1070)
{
    const struct
    {
        std::optional<int> version;
        bool later;
    } cases[] = {
        {std::nullopt, false}, {0, false},     {0x1068, false}, {0x106F, false},
        {0x1070, true},        {0x1074, true}, {0x10A0, true},
    };
    for (const auto &c : cases) {
        bridge.version = c.version;
        // Both are reset per case; otherwise the once-per-run presentation would be missing from
        // every case after the first.
        bridge.sent.clear();
        FullScreenPresentationSet = false;
        EXPECT_EQ(IsSystem107OrLater(), c.later) << c.version.value_or(-1);
        EnableFullScreen(&window, true);
        EXPECT_EQ(bridge.sent, c.later ? Sent({"presentation 1024", "collection 128"}) : Sent())
            << c.version.value_or(-1);
        EXPECT_EQ(FullScreenPresentationSet, c.later);
    }
}

TEST_F(PlatformTest, PresentationIsSetOncePerRunAndEachWindowGetsItsBehaviour)
{
    bridge.version = 0x1074;
    EnableFullScreen(&window, true);
    // The second call sends only the window's behaviour, and SetFullScreenPresentation sends
    // nothing, because the flag is already set.
    EnableFullScreen(&window, false);
    SetFullScreenPresentation();
    EXPECT_EQ(bridge.sent, Sent({"presentation 1024", "collection 128", "collection 256"}));
    EXPECT_TRUE(FullScreenPresentationSet);
}

TEST_F(PlatformTest, FailuresAreDroppedSilentlyAndThePresentationIsTriedAgain)
{
    bridge.version = 0x1070;
    bridge.refusePresentation = true;
    bridge.refuseCollection = true;
    EXPECT_NO_THROW(EnableFullScreen(&window, true));
    EXPECT_FALSE(FullScreenPresentationSet);

    bridge.refusePresentation = false;
    bridge.refuseCollection = false;
    bridge.hasApplication = false;
    // This call records only "collection 128", because SetPresentationOptions returns early; the
    // null-window call below records only the presentation, giving four entries.
    EnableFullScreen(&window, true);
    EXPECT_FALSE(FullScreenPresentationSet) << "no application object, nothing set";

    bridge.hasApplication = true;
    EXPECT_NO_THROW(EnableFullScreen(nullptr, true));
    EXPECT_TRUE(FullScreenPresentationSet);
    EXPECT_EQ(bridge.sent,
              Sent({"presentation 1024", "collection 128", "collection 128", "presentation 1024"}))
        << "a missing window gets nothing";
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(PlatformTest, BackingScaleFactorIsTheMainWindowsOrOne)
{
    startApp();
    bridge.scale = [] { return 1.1; };
    // The fake returns the double 1.1, so matching 1.1f shows the result is narrowed to float.
    EXPECT_EQ(GetBackingScaleFactor(), 1.1f) << "single precision";
    EXPECT_EQ(bridge.scaledWindow, &MW::instance());

    bridge.scale = []() -> double { throw PlatformException("no window server"); };
    // A PlatformException yields 1 with no message box, while the NilObjectException below is not
    // caught.
    EXPECT_EQ(GetBackingScaleFactor(), 1.0f);
    EXPECT_TRUE(boxes.shown.empty());

    bridge.scale = []() -> double { throw fw::NilObjectException("other"); };
    EXPECT_THROW(GetBackingScaleFactor(), fw::NilObjectException);
}

TEST_F(PlatformTest, OnLinuxTheVersionQueryAnswersNoAndTheScaleIsTheDevicePixelRatio)
{
    // A null bridge takes the path with no platform bridge, which is the one exercised on Linux.
    const fw::ScopedOverride system(PlatformBridgeSeam, nullptr);
    startApp();
    EXPECT_FALSE(IsSystem107OrLater());
    EnableFullScreen(&MW::instance(), true);
    EXPECT_FALSE(FullScreenPresentationSet);
    // The ratio that the user's scale factor asks for; 1 on an ordinary screen.
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    // An unset variable means a ratio of 1.
    const float expected = factor.isEmpty() ? 1.0f : factor.toFloat();
    EXPECT_EQ(GetBackingScaleFactor(), expected);
}

TEST(GroupThousands, SeparatesGroupsOfThreeCharactersFromTheEnd)
{
    // Groups are counted in code points rather than UTF-16 units, as the four two-unit emoji split
    // 1+3 show. Signs and existing spaces count as characters: "-123" has four, so it becomes "-
    // 123".
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"1", "1"},
        {"123", "123"},
        {"1234", "1 234"},
        {"123456", "123 456"},
        {"1234567", "1 234 567"},
        {"1234567890", "1 234 567 890"},
        {"-123", "- 123"},
        {"-1234", "-1 234"},
        {"12 345", "12  345"},
        {"abcdefg", "a bcd efg"},
        {QString::fromUtf8("ÄÖÜäöü"), QString::fromUtf8("ÄÖÜ äöü")},
        {QString::fromUtf8("😀😀😀😀"), QString::fromUtf8("😀 😀😀😀")},
    };
    for (const auto &[text, grouped] : cases)
        EXPECT_EQ(GroupThousands(text), grouped) << text.toStdString();
}
