#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The user guide: a fixed text in a read-only area and one button that
// closes it. It has no close box; its button, or Return, closes it.
class DlgInfos : public QDialog
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static DlgInfos &instance();
    DlgInfos();

    QPushButton *PBHide() const { return m_PBHide; }
    QPlainTextEdit *TAInfos() const { return m_TAInfos; }

    // Shows the guide modally; returns once it is hidden.
    void ShowModal();

    void PBHide_Action();

public slots:
    // Escape does not close the guide.
    void reject() override { }

protected:
    // A close request from the window manager does what the button does.
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();

    QPushButton *m_PBHide = nullptr;
    QPlainTextEdit *m_TAInfos = nullptr;
};
