/*
 * Gives the page setup as pixel values at a fixed resolution until a dialog is first shown, and
 * from then on from a QPrinter that the dialog edits. Before any dialog, every query reads m_page
 * at Resolution; once ShowPageSetupDialog has created the printer, every query and SetLandscape go
 * to the printer, and m_page is no longer read. NewPrinterSetup returns the seam's factory product
 * when there is one, otherwise a QtPrinterSetup.
 */
#include "app/PrinterSetup.h"

#include "framework/core/Conversions.h"

#include <QPageSetupDialog>
#include <QPrinter>

fw::Overridable<PrinterSetupFactory> PrinterSetupFactorySeam;

QtPrinterSetup::QtPrinterSetup() = default;
QtPrinterSetup::~QtPrinterSetup() = default;

bool QtPrinterSetup::ShowPageSetupDialog()
{
    // The printer is made once and seeded with Resolution and the orientation chosen so far, so
    // the first dialog opens on that orientation; later dialogs reuse the same printer and so keep
    // the user's earlier choices.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>();
        m_printer->setResolution(Resolution);
        m_printer->setPageOrientation(m_page.orientation());
    }
    QPageSetupDialog dialog(m_printer.get(), nullptr);
    return dialog.exec() == QDialog::Accepted;
}

QPageLayout QtPrinterSetup::layout() const
{
    return m_printer ? m_printer->pageLayout() : m_page;
}

bool QtPrinterSetup::Landscape() const
{
    return layout().orientation() == QPageLayout::Landscape;
}

void QtPrinterSetup::SetLandscape(bool landscape)
{
    const auto orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (m_printer)
        m_printer->setPageOrientation(orientation);
    else
        m_page.setOrientation(orientation);
}

QRectF QtPrinterSetup::paper() const
{
    if (m_printer)
        return m_printer->paperRect(QPrinter::DevicePixel);
    return m_page.fullRectPixels(Resolution);
}

QRectF QtPrinterSetup::printable() const
{
    if (m_printer)
        return m_printer->pageRect(QPrinter::DevicePixel);
    return m_page.paintRectPixels(Resolution);
}

int QtPrinterSetup::PageTop() const
{
    // The difference between the paper's top edge and the printable area's top edge, rounded by
    // fw::RealToInt, in pixels at the current resolution; PageLeft does the same for the left
    // edges.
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
    return m_printer ? m_printer->resolution() : Resolution;
}

int QtPrinterSetup::VerticalResolution() const
{
    // Only one resolution is kept, so the vertical value always equals the horizontal one.
    return HorizontalResolution();
}

std::unique_ptr<PrinterSetup> NewPrinterSetup()
{
    // A factory in the seam that tests false is treated as absent, and the Qt setup is made
    // instead.
    if (const PrinterSetupFactory &factory = PrinterSetupFactorySeam.get())
        return factory();
    return std::make_unique<QtPrinterSetup>();
}
