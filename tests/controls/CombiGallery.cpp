// Shows one composite numeric control in each arrangement, for looking at on
// a real display: combi_gallery [picture.png] also saves the window.
#include "controls/CombiEditNumStd.h"
#include "framework/ui/Application.h"
#include "framework/ui/WindowEvents.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

// One legend placement and one arrow side, plus the caption shown above that control.
struct Arrangement
{
    int legend;
    int arrows;
    const char *name;
};

} // namespace

int main(int argc, char **argv)
{
    fw::Application app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Composite numeric controls"));
    window.resize(600, 380);

    const Arrangement arrangements[] = {
        {LegendAbove, ArrowsRight, "above, arrows right"},
        {LegendAbove, ArrowsLeft, "above, arrows left"},
        {LegendLeft, ArrowsRight, "left"},
        {LegendRight, ArrowsRight, "right"},
        {LegendBelow, ArrowsRight, "below, arrows right"},
        {LegendBelow, ArrowsLeft, "below, arrows left"},
    };
    std::vector<CombiEditNumStd *> combis;
    // Controls and captions are created in the same order; each caption gets the object name
    // "caption" so the later loop can find them.
    for (const Arrangement &a : arrangements) {
        auto *combi = new CombiEditNumStd(&window);
        combi->DispoLeg = a.legend;
        combi->DispoArrow = a.arrows;
        combis.push_back(combi);
        auto *caption = new QLabel(QString::fromUtf8(a.name), &window);
        caption->setObjectName(QStringLiteral("caption"));
    }
    // Open is raised on the window before any control receives its text, size or range.
    fw::RaiseOpen(&window);

    int i = 0;
    for (CombiEditNumStd *combi : combis) {
        combi->SetText(QStringLiteral("Number of rabbits"));
        combi->Resize(3, 50, 0x7F7F7F);
        combi->SetValue(15);
        combi->SetMinValue(8);
        combi->SetMaxValue(25);
        combi->SetStep(1);
        // Two columns 300 apart and rows 120 apart: the fourth control (i = 3) goes to x 320, y
        // 160.
        combi->move(20 + (i % 2) * 300, 40 + (i / 2) * 120);
        ++i;
    }
    i = 0;
    for (QLabel *caption :
         window.findChildren<QLabel *>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly)) {
        // Same grid as the controls but 24 pixels higher (16 against 40), each caption taking the
        // slot of its index in the list.
        caption->move(20 + (i % 2) * 300, 16 + (i / 2) * 120);
        ++i;
    }
    window.show();

    // With a path argument, the window is saved to that file and the program exits; without one,
    // it runs until closed.
    if (argc > 1) {
        const QString path = QString::fromLocal8Bit(argv[1]);
        // The single shot fires from the event loop that exec starts, half a second after the
        // window is shown.
        QTimer::singleShot(500, [&window, &app, path] {
            window.grab().save(path);
            app.quit();
        });
    }
    return app.exec();
}
