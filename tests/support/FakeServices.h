#pragma once

#include "app/NetworkInterfaces.h"
#include "app/PrinterSetup.h"
#include "framework/core/Exceptions.h"

#include <vector>

// A page setup whose values the test sets; the dialog answers as told. In
// landscape it reports the paper turned, as a real one does.
class FakePrinterSetup : public PrinterSetup
{
public:
    struct Values
    {
        int pageTop = -12, pageLeft = -18;
        int pageHeight = 842, pageWidth = 595;
        int height = 818, width = 559;
        int hRes = 300, vRes = 600;
    };

    Values values;
    bool landscape = false;
    // What the dialog does: confirm, cancel, or fail.
    enum Answer { Confirm, Cancel, Fail } answer = Confirm;
    // The landscape flag that the user picks in the dialog.
    bool landscapeChosen = false;
    bool failOnValues = false;
    int dialogs = 0;

    bool ShowPageSetupDialog() override
    {
        ++dialogs;
        if (answer == Fail)
            throw fw::RuntimeException("page setup failed");
        if (answer == Confirm)
            landscape = landscapeChosen;
        return answer == Confirm;
    }
    bool Landscape() const override { return landscape; }
    void SetLandscape(bool on) override { landscape = on; }
    int PageTop() const override { return value(landscape ? values.pageLeft : values.pageTop); }
    int PageLeft() const override { return value(landscape ? values.pageTop : values.pageLeft); }
    int PageHeight() const override
    {
        return value(landscape ? values.pageWidth : values.pageHeight);
    }
    int PageWidth() const override
    {
        return value(landscape ? values.pageHeight : values.pageWidth);
    }
    int Height() const override { return value(landscape ? values.width : values.height); }
    int Width() const override { return value(landscape ? values.height : values.width); }
    int HorizontalResolution() const override { return value(values.hRes); }
    int VerticalResolution() const override { return value(values.vRes); }

private:
    int value(int v) const
    {
        if (failOnValues)
            throw fw::RuntimeException("page setup failed");
        return v;
    }
};

// A factory in force for its lifetime that hands out fake page setups, the
// last one made kept here.
class FakePrinterSetupFactory
{
public:
    FakePrinterSetup::Values values;
    FakePrinterSetup::Answer answer = FakePrinterSetup::Confirm;
    bool landscapeChosen = false;
    bool failOnValues = false;
    int made = 0;
    FakePrinterSetup *last = nullptr;

private:
    std::unique_ptr<PrinterSetup> make()
    {
        ++made;
        auto setup = std::make_unique<FakePrinterSetup>();
        setup->values = values;
        setup->answer = answer;
        setup->landscapeChosen = landscapeChosen;
        setup->failOnValues = failOnValues;
        last = setup.get();
        return setup;
    }

    const fw::ScopedOverride<PrinterSetupFactory> m_inForce {PrinterSetupFactorySeam,
                                                             [this] { return make(); }};
};

// Network interfaces and a connected state that the test sets; in force for
// its lifetime.
class FakeNetwork : public NetworkService
{
public:
    std::vector<NetworkInterfaceInfo> interfaces;
    bool connected = true;
    bool failInterfaces = false;

    int InterfaceCount() override
    {
        if (failInterfaces)
            throw fw::RuntimeException("no interfaces");
        return int(interfaces.size());
    }
    NetworkInterfaceInfo Interface(int index) override { return interfaces.at(size_t(index)); }
    bool IsConnected() override { return connected; }

private:
    const fw::ScopedOverride<NetworkService *> m_inForce {NetworkServiceSeam, this};
};
