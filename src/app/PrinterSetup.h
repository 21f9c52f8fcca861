#pragma once

#include "framework/core/Overridable.h"

#include <QPageLayout>

#include <functional>
#include <memory>

class QPrinter;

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

// A page setup at 72 dots per inch on Qt's printing, through QPageSetupDialog.
// Its QPrinter, which loads the system's print support and asks the print
// server for the default printer, is made when the dialog first opens; until
// then the values are those of the page that Qt gives a QPrinter without a
// printer (A4 with margins of 10 points), in the orientation set here.
class QtPrinterSetup : public PrinterSetup
{
public:
    static constexpr int Resolution = 72;

    QtPrinterSetup();
    ~QtPrinterSetup() override;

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

    // Whether the QPrinter has been made (for tests).
    bool HasPrinter() const { return m_printer != nullptr; }

private:
    QPageLayout layout() const;
    QRectF paper() const;
    QRectF printable() const;

    QPageLayout m_page {QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                        QPageLayout::Point};
    std::unique_ptr<QPrinter> m_printer;
};

// Makes the page setups of the program; tests put one in force that makes fakes.
using PrinterSetupFactory = std::function<std::unique_ptr<PrinterSetup>()>;
// The factory in force; an empty one stands for the Qt page setup.
extern fw::Overridable<PrinterSetupFactory> PrinterSetupFactorySeam;
std::unique_ptr<PrinterSetup> NewPrinterSetup();
