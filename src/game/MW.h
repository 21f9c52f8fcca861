#pragma once

#include "game/PictureGroup.h"

#include <QCursor>
#include <QMainWindow>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QPushButton;

namespace fw {
class Canvas;
class Graphics;
class ListBox;
} // namespace fw

// The main window: the green board, the Go button under it, and the hidden
// list that holds the recent files. It also carries the game in progress.
class MW : public QMainWindow
{
    Q_OBJECT
public:
    // The single instance, created hidden on first use.
    static MW &instance();
    MW();
    ~MW() override;

    // Controls
    fw::ListBox *LBRecents() const { return m_LBRecents; }
    fw::Canvas *Canvas1() const { return m_Canvas1; }
    QPushButton *PBGo() const { return m_PBGo; }

    // The content area under the menu bar, where the controls live.
    QWidget *content() const { return centralWidget(); }

    // Game state
    QCursor Viseur;
    PictureGroups PG;
    int NbrPictures = 0;
    bool Created = false;
    bool Selected = false;
    int SelectedElement = 0;
    double Factor = 0.0;
    bool FirstLaunch = true;
    int NumCooking = 0;

    static constexpr QRgb BoardColour = 0x00FF00;
    static constexpr QRgb FrameColour = 0xFF0000;

    // Lays out the board and the Go button for the content area's size.
    void DoResize();
    // Clears the board's own surface to colour, frames it and draws the count.
    void Cls(QRgb colour);
    // Empties the board of its rabbits and clears it.
    void Init();
    // Draws the board for a repaint: Cls on the board's own surface, then the
    // pots, the live rabbits and the frame on g.
    void RedrawIt(fw::Graphics &g);

    // Recounts the rabbits for the window's width and makes each one, of a
    // random kind, with its live and pot pictures scaled by Factor for the
    // board's device pixel ratio.
    void InitPictures();
    // Places each rabbit at a random spot that keeps its distance from those
    // placed before it, and draws it on the board's own surface.
    void DrawPictures();
    // Whether rabbit n at (x, y) keeps its distance from rabbits 0 to n - 1.
    bool IsLogoFarEnough(int n, int x, int y) const;

    // Handlers
    void Canvas1_MouseMove(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_Paint(fw::Graphics &g);
    void PBGo_Action();

    // Window events
    void Event_Open();
    void Event_MouseEnter();
    bool Event_CancelClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    // The framed rabbit, or nullptr when none is framed or the framed index
    // is not a rabbit of this game.
    PictureGroup *selectedRabbit() const;
    // Ends the game once no live rabbit is left: applause and congratulation.
    enum class InvalidateArea { Board, Window };
    void EndOfGameCheck(InvalidateArea area);
    // The whole of source scaled to w x h for the device pixel ratio ratio,
    // made once per game.
    QImage Scaled(const QImage &source, int w, int h, qreal ratio);
    // Makes rabbit's pictures again from their sources when they were made for
    // another device pixel ratio than ratio.
    void FitToRatio(PictureGroup &rabbit, qreal ratio);

    fw::ListBox *m_LBRecents = nullptr;
    fw::Canvas *m_Canvas1 = nullptr;
    QPushButton *m_PBGo = nullptr;
    bool m_opened = false;
    // The pictures of the game in progress, by source, size and device pixel
    // ratio: rabbits of one kind share their pixels, and each screen that the
    // board is drawn on gets pictures made for its pixels.
    std::map<std::tuple<qint64, int, int, qreal>, QImage> m_scaled;
};
