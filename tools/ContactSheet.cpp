// Draws every picture of the game the way the game shows it, into one PNG, so
// that the pictures can be judged at a glance: the rabbits and their pots on
// the green board at the sizes of 25, 15 and 8 rabbits on a screen 1024 pixels
// wide (scaled as the game scales them), the crosshair on the board and on the
// window's brown, the splash window, the congratulation window and the icon.
// Usage: tumbledrake_contact_sheet RESOURCES_FOLDER OUTPUT.png

#include "framework/core/Conversions.h"
#include "framework/graphics/Graphics.h"
#include "game/Resources.h"

#include <QApplication>
#include <QPainter>

#include <cstdio>

namespace {

const QColor Board(0x00, 0xFF, 0x00);
const QColor WindowBrown(0x58, 0x30, 0x00);
const QColor Paper(0xEE, 0xEE, 0xEE);
constexpr int SheetWidth = 1660;

QImage scaled(const QImage &picture, double factor)
{
    const int w = fw::RealToInt(picture.width() * factor);
    const int h = fw::RealToInt(picture.height() * factor);
    QImage copy(w, h, QImage::Format_ARGB32_Premultiplied);
    copy.fill(Qt::transparent);
    fw::Graphics(&copy).DrawPicture(picture, 0, 0, w, h, 0, 0, picture.width(), picture.height());
    return copy;
}

void label(QPainter &p, int x, int y, const QString &text)
{
    p.setPen(Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    p.setFont(font);
    p.drawText(x, y, text);
}

// The six rabbit pictures in a row on a strip of board, with the game's red
// frame around the second live rabbit. Returns the strip's height.
int boardStrip(QPainter &p, int top, int rabbits)
{
    const QImage *reference = Lapin_AA_293x293();
    const double factor = ((1024 - 40) / double(reference->width() * rabbits)) * 0.9;
    label(p, 10, top + 16,
          QStringLiteral("%1 rabbits on a screen 1024 pixels wide: factor %2")
              .arg(rabbits)
              .arg(factor, 0, 'f', 4));
    const QImage *pictures[]
        = {Lapin_AA_293x293(),        Lapin_A_Marmite_293x416(), Lapin_BB_293x211(),
           Lapin_B_Marmie_293x372(),  Lapin_CC_293x283(),        Lapin_C_Marmite_293x429(),
           Lapin_A_Marmite_293x416(), Lapin_BB_293x211()};
    const int height = fw::RealToInt(429 * factor) + 30;
    const int boardTop = top + 24;
    p.fillRect(0, boardTop, SheetWidth, height, Board);
    const int centreY = boardTop + height / 2;
    int x = 20;
    int index = 0;
    for (const QImage *picture : pictures) {
        const QImage copy = scaled(*picture, factor);
        const int left = x;
        const int topY = centreY - copy.height() / 2;
        p.drawImage(left, topY, copy);
        if (index == 2 || index == 7) {
            // The frame of a selected rabbit (3 x 3 pen, corner arcs of 10).
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(left + 1.5, topY + 1.5, copy.width() - 3, copy.height() - 3),
                              5, 5);
        }
        x += copy.width() + std::max(12, copy.width() / 3);
        ++index;
    }
    // A crowd: the same pictures overlapping as they may on a full board.
    int cx = x + 10;
    for (int i = 0; i < 6; ++i) {
        const QImage copy = scaled(*pictures[(i * 5) % 6], factor);
        p.drawImage(cx + i * copy.width() / 2, centreY - copy.height() / 2 + (i % 2 ? 12 : -12),
                    copy);
    }
    return height + 30;
}

int crosshairStrip(QPainter &p, int top)
{
    label(p, 10, top + 16,
          QStringLiteral("Crosshair at its size and four times larger (hot spot 32, 32 marked)"));
    const QImage cross = *Viseur_64x64();
    const QColor grounds[] = {Board, WindowBrown, Qt::white};
    int x = 10;
    const int y = top + 24;
    for (const QColor &ground : grounds) {
        p.fillRect(x, y, 96, 96, ground);
        p.drawImage(x + 16, y + 16, cross);
        x += 110;
    }
    for (const QColor &ground : grounds) {
        p.fillRect(x, y, 256, 256, ground);
        p.drawImage(QRect(x, y, 256, 256), cross);
        // Ticks at the edges point at row and column 32.
        p.fillRect(x + 32 * 4, y - 8, 4, 8, Qt::magenta);
        p.fillRect(x - 8, y + 32 * 4, 8, 4, Qt::magenta);
        x += 270;
    }
    return 24 + 256 + 20;
}

int windowsStrip(QPainter &p, int top)
{
    label(p, 10, top + 16,
          QStringLiteral("Splash window, congratulation window, icon at 128, 64, 32 and 16"));
    const int y = top + 24;
    // The splash window: backdrop, the icon's well at 20, 14 and the text at 160.
    p.drawImage(10, y, *ADog());
    const QImage *icon = Icon128();
    p.drawImage(10 + 20 + (140 - icon->width()) / 2, y + 14 + (140 - icon->height()) / 2, *icon);
    QFont welcome(QStringLiteral("Arial"));
    welcome.setPixelSize(18);
    welcome.setBold(true);
    welcome.setItalic(true);
    p.setFont(welcome);
    p.setPen(Qt::black);
    p.drawText(QRect(10 + 160, y + 14, 320, 126), Qt::AlignHCenter | Qt::TextWordWrap,
               QStringLiteral("Bienvenue dans Tumbledrake\nle jeu des lapins"));

    // The congratulation window: cyan, its label, the picture's canvas, OK.
    const int wx = 530;
    p.fillRect(wx, y, 494, 312, QColor(0x00, 0xFF, 0xFF));
    QFont big(QStringLiteral("Arial"));
    big.setPixelSize(30);
    p.setFont(big);
    p.drawText(QRect(wx + 20, y + 14, 454, 38), Qt::AlignHCenter,
               QStringLiteral("All rabbits are cooked !"));
    p.drawImage(wx + 114, y + 64, *SuperWomenMan());
    p.fillRect(wx + 157, y + 257, 180, 20, QColor(0xDD, 0xDD, 0xDD));
    label(p, wx + 237, y + 272, QStringLiteral("OK"));

    int ix = 10;
    const int iy = y + 180;
    for (int size : {128, 64, 32, 16}) {
        p.drawImage(QRect(ix, iy, size, size),
                    icon->scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ix += size + 16;
    }
    return 24 + 312 + 20;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tumbledrake_contact_sheet RESOURCES_FOLDER OUTPUT.png\n");
        return 1;
    }
    qputenv("TUMBLEDRAKE_RESOURCES", argv[1]);
    const QImage *all[] = {ADog(),
                           Viseur_64x64(),
                           SuperWomenMan(),
                           Lapin_AA_293x293(),
                           Lapin_A_Marmite_293x416(),
                           Lapin_BB_293x211(),
                           Lapin_B_Marmie_293x372(),
                           Lapin_CC_293x283(),
                           Lapin_C_Marmite_293x429(),
                           Icon128()};
    for (const QImage *picture : all) {
        if (!picture) {
            std::fprintf(stderr, "tumbledrake_contact_sheet: a picture is missing in %s\n",
                         argv[1]);
            return 1;
        }
    }

    QImage sheet(SheetWidth, 1400, QImage::Format_RGB32);
    sheet.fill(Paper);
    int y = 0;
    {
        QPainter p(&sheet);
        for (int rabbits : {25, 15, 8})
            y += boardStrip(p, y, rabbits);
        y += crosshairStrip(p, y);
        y += windowsStrip(p, y);
    }
    if (!sheet.copy(0, 0, SheetWidth, y).save(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "tumbledrake_contact_sheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
