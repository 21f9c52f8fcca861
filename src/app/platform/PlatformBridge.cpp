#include "app/platform/PlatformBridge.h"

#include <QWidget>

namespace {

// Linux desktops: the system version query does not exist, so the full-screen
// services are never asked for; the backing scale is Qt's device pixel ratio.
class QtPlatformBridge : public PlatformBridge
{
public:
    bool SystemVersion(int &) override { return false; }
    bool SetPresentationOptions(quint32) override { return false; }
    void SetCollectionBehavior(QWidget &, quint32) override { }
    double BackingScaleFactor(QWidget &window) override { return window.devicePixelRatioF(); }
};

} // namespace

fw::Overridable<PlatformBridge *> PlatformBridgeSeam;

PlatformBridge &CurrentPlatformBridge()
{
    static QtPlatformBridge system;
    PlatformBridge *bridge = PlatformBridgeSeam.get();
    return bridge ? *bridge : system;
}
