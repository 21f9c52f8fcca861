#pragma once

#include <QPrinter>

#include <functional>
#include <memory>

// A page setup: a paper size, a printable area and resolutions, which the
// platform's page-setup dialog lets the user change. Sizes are in dots of the
// page setup's resolutions; PageTop and PageLeft place the paper's corner
// relative to the printable area (zero or negative).
class PrinterSetup
{
public:
    virtual ~PrinterSetup() = default;

    // Shows the page-setup dialog, without a parent window; true when the
    // user confirmed it.
    virtual bool ShowPageSetupDialog() = 0;

    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool landscape) = 0;

    virtual int PageTop() const = 0;
    virtual int PageLeft() const = 0;
    // The paper's size.
    virtual int PageHeight() const = 0;
    virtual int PageWidth() const = 0;
    // The printable area's size.
    virtual int Height() const = 0;
    virtual int Width() const = 0;
    // Dots per inch.
    virtual int HorizontalResolution() const = 0;
    virtual int VerticalResolution() const = 0;
};

// A page setup on a QPrinter at 72 dots per inch, through QPageSetupDialog.
class QtPrinterSetup : public PrinterSetup
{
public:
    QtPrinterSetup();

    bool ShowPageSetupDialog() override;
    bool Landscape() const override;
    void SetLandscape(bool landscape) override;
    int PageTop() const override;
    int PageLeft() const override;
    int PageHeight() const override;
    int PageWidth() const override;
    int Height() const override;
    int Width() const override;
    int HorizontalResolution() const override;
    int VerticalResolution() const override;

private:
    QRectF paper() const;
    QRectF printable() const;

    QPrinter m_printer;
};

// Makes the page setups of the program; tests install one that makes fakes.
using PrinterSetupFactory = std::function<std::unique_ptr<PrinterSetup>()>;
// nullptr brings back the Qt page setup.
void SetPrinterSetupFactory(PrinterSetupFactory factory);
std::unique_ptr<PrinterSetup> NewPrinterSetup();
