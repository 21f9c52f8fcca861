// The least Qt Widgets program of the game's shape: a main window over the
// available screen with a four-menu bar, a green board and a button. The
// start-up benchmark measures the game against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

class Board : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 160, 0)); }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char *title : {"File", "Edit", "Help", "Tools"}) {
        QMenu *menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        menu->addAction(QStringLiteral("Item"));
    }
    auto *board = new Board;
    auto *go = new QPushButton(QStringLiteral("Go"), board);
    go->move(10, 10);
    window.setCentralWidget(board);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 20, 0, 0));
    window.show();
    return app.exec();
}
