#include "app/PrinterSetup.h"

#include "framework/Conversions.h"

#include <QPageSetupDialog>

namespace {

PrinterSetupFactory &Factory()
{
    static PrinterSetupFactory factory;
    return factory;
}

} // namespace

QtPrinterSetup::QtPrinterSetup()
{
    m_printer.setResolution(72);
}

bool QtPrinterSetup::ShowPageSetupDialog()
{
    QPageSetupDialog dialog(&m_printer, nullptr);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinterSetup::Landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

void QtPrinterSetup::SetLandscape(bool landscape)
{
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QRectF QtPrinterSetup::paper() const
{
    return m_printer.paperRect(QPrinter::DevicePixel);
}

QRectF QtPrinterSetup::printable() const
{
    return m_printer.pageRect(QPrinter::DevicePixel);
}

int QtPrinterSetup::PageTop() const
{
    return fw::RealToInt(paper().top() - printable().top());
}

int QtPrinterSetup::PageLeft() const
{
    return fw::RealToInt(paper().left() - printable().left());
}

int QtPrinterSetup::PageHeight() const
{
    return fw::RealToInt(paper().height());
}

int QtPrinterSetup::PageWidth() const
{
    return fw::RealToInt(paper().width());
}

int QtPrinterSetup::Height() const
{
    return fw::RealToInt(printable().height());
}

int QtPrinterSetup::Width() const
{
    return fw::RealToInt(printable().width());
}

int QtPrinterSetup::HorizontalResolution() const
{
    return m_printer.resolution();
}

int QtPrinterSetup::VerticalResolution() const
{
    return m_printer.resolution();
}

void SetPrinterSetupFactory(PrinterSetupFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<PrinterSetup> NewPrinterSetup()
{
    if (Factory())
        return Factory()();
    return std::make_unique<QtPrinterSetup>();
}
