#pragma once

#include <QWidget>

namespace fw {
class ListBox;
}

// The event log: a window whose one list receives a row for each line that
// the updater logs. Nothing shows it; its rows accumulate for the whole run.
class WEventLog : public QWidget
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static WEventLog &instance();
    WEventLog();

    virtual fw::ListBox *List() const { return m_List; }
    // The component's version self-check (2.0.0 against 2.0.0); nothing runs it.
    virtual void CheckVersion();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Layout();
    void CreateControls();

    fw::ListBox *m_List = nullptr;
};
