#pragma once

#include "framework/core/Exceptions.h"
#include "framework/core/Overridable.h"

#include <QtGlobal>

class QWidget;

// An error raised by the operating system's window services while the program
// talks to them directly.
class PlatformException : public fw::RuntimeException
{
public:
    explicit PlatformException(const std::string &what = "PlatformException")
        : fw::RuntimeException(what)
    { }
};

// What the platform helpers ask of the operating system beyond Qt: the system
// version and the native full-screen and backing-scale services. The program
// has one bridge; tests put a fake in force.
class PlatformBridge
{
public:
    virtual ~PlatformBridge() = default;

    // The system's version query ("sysv"): true and the version, in the form
    // 0x1074 for 10.7.4, when the system answers it.
    virtual bool SystemVersion(int &version) = 0;
    // Replaces the application's presentation options. Returns false, sending
    // nothing, when the system has no application object to take them; raises
    // PlatformException when the system refuses them.
    virtual bool SetPresentationOptions(quint32 options) = 0;
    // Replaces the native window's full-screen collection behaviour; raises
    // PlatformException when the system refuses it.
    virtual void SetCollectionBehavior(QWidget &window, quint32 behaviour) = 0;
    // The number of device pixels per logical pixel of the window; raises
    // PlatformException when the system cannot tell.
    virtual double BackingScaleFactor(QWidget &window) = 0;
};

// The bridge in force (not owned); nullptr stands for the running system's.
extern fw::Overridable<PlatformBridge *> PlatformBridgeSeam;
PlatformBridge &CurrentPlatformBridge();
