#pragma once

#include <QApplication>

namespace fw {

// The QApplication of the program. Any exception that escapes an event
// handler despite its guard is caught here and reported, never let through.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace fw
