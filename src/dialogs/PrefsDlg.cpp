/*
 * Builds the Preferences dialog's controls once and refreshes them on each opening or activation
 * through Init, which also sets InitWasStarted and lays out the lower part. The caller's values
 * pass through public fields. NbrPictures goes into the rabbit-count field and comes back through
 * StoredRabbitCount only on OK, which also sets Ok. Unit follows the two radio buttons. Picking a
 * language row applies it through FixeLangage, which refreshes every text and re-lays out the
 * number field and the buttons. PlaceBelowLanguage alone computes where the number field, the
 * buttons and the window's bottom go.
 */
#include "dialogs/PrefsDlg.h"

#include "app/App.h"
#include "app/texts/AppTextsModule.h"
#include "app/texts/AutoLangModule.h"
#include "controls/CombiEditNumStd.h"
#include "controls/ControlStyle.h"
#include "framework/core/Conversions.h"
#include "framework/core/Guard.h"
#include "framework/ui/WindowFrame.h"
#include "framework/ui/WindowRegistry.h"
#include "framework/widgets/ImageWell.h"
#include "game/GameRules.h"
#include "game/GameTextsModule.h"
#include "game/Resources.h"
#include "update/UpdateTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The window keeps this width; Init computes its height.
constexpr int DialogWidth = 539;

// The number of rabbits: margin, field width and outline.
constexpr int NumberMargin = 3;
constexpr int NumberFieldWidth = 50;
// Passed with the margin and field width to every Resize of the number field.
constexpr QRgb NumberOutline = 0x7F7F7F;
// The number put back is drawn black, whatever colour a range message left.
constexpr QRgb NumberColour = 0x000000;

} // namespace

PrefsDlg &PrefsDlg::instance()
{
    return fw::Instance<PrefsDlg>();
}

PrefsDlg::PrefsDlg()
{
    setObjectName(QStringLiteral("PrefsDlg"));
    setWindowTitle(QStringLiteral("Préférences"));
    resize(DialogWidth, 282);
    // A movable modal frame; closing it goes through reject, which acts as Cancel.
    fw::SetWindowFrame(*this, {.kind = fw::WindowFrame::MovableModal});
    setModal(true);
    CreateControls();
    ApplyPrefsDlgButtonTexts(*this);
    ApplyPrefsDlgUpdateTexts(*this);
    // The three Apply calls come after CreateControls, as the controls are null until it has run.
    ApplyPrefsDlgCalibration(*this);
}

void PrefsDlg::CreateControls()
{
    // The calibration group; its controls take the window's places less the group's.
    m_GBScaling = new QGroupBox(QStringLiteral("Étalonnage de l'écran"), this);
    m_GBScaling->setObjectName(QStringLiteral("GBScaling"));
    SetFontSize(m_GBScaling, 11);
    m_GBScaling->setGeometry(14, 149, 512, 81);
    // The negated group position turns window coordinates into group coordinates: the inch button
    // at window (158, 204) lands at (144, 55) inside the group at (14, 149).
    const QPoint inGroup = -m_GBScaling->pos();

    m_RBInch = new QRadioButton(QStringLiteral("Pouces"), m_GBScaling);
    m_RBInch->setObjectName(QStringLiteral("RBInch"));
    SetFontSize(m_RBInch, 11);
    m_RBInch->setGeometry(QRect(158, 204, 100, 20).translated(inGroup));
    // Inches start checked; Unit changes only when a radio handler calls SelectUnit.
    m_RBInch->setChecked(true);
    connect(m_RBInch, &QRadioButton::clicked, this, fw::Guarded([this] { RBInch_Action(); }));

    m_RBmm = new QRadioButton(QStringLiteral("mm"), m_GBScaling);
    m_RBmm->setObjectName(QStringLiteral("RBmm"));
    SetFontSize(m_RBmm, 11);
    m_RBmm->setGeometry(QRect(304, 204, 60, 20).translated(inGroup));
    connect(m_RBmm, &QRadioButton::clicked, this, fw::Guarded([this] { RBmm_Action(); }));
    // The two buttons' handlers keep them opposite.
    for (QRadioButton *unit : {m_RBInch, m_RBmm})
        unit->setAutoExclusive(false);

    // The calibration stroke: a red line 500 pixels long.
    m_Line1 = new QFrame(m_GBScaling);
    m_Line1->setObjectName(QStringLiteral("Line1"));
    m_Line1->setFrameShape(QFrame::HLine);
    m_Line1->setFrameShadow(QFrame::Plain);
    m_Line1->setLineWidth(1);
    SetTextColour(m_Line1, 0xFF0000);
    m_Line1->setGeometry(QRect(20, 200, 500, 1).translated(inGroup));

    m_PBOk = new QPushButton(QStringLiteral("Ok"), this);
    m_PBOk->setObjectName(QStringLiteral("PBOk"));
    SetFontSize(m_PBOk, 11);
    m_PBOk->setGeometry(132, 242, 80, 20);
    m_PBOk->setDefault(true);
    connect(m_PBOk, &QPushButton::clicked, this, fw::Guarded([this] { PBOk_Action(); }));

    m_PBCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_PBCancel->setObjectName(QStringLiteral("PBCancel"));
    SetFontSize(m_PBCancel, 11);
    m_PBCancel->setGeometry(308, 242, 80, 20);
    // Not auto-default, so Enter still triggers OK while Cancel has focus.
    m_PBCancel->setAutoDefault(false);
    connect(m_PBCancel, &QPushButton::clicked, this, fw::Guarded([this] { PBCancel_Action(); }));

    m_PPLangage = new QComboBox(this);
    m_PPLangage->setObjectName(QStringLiteral("PPLangage"));
    SetFontSize(m_PPLangage, 11);
    // Created 80 wide; Init widens it to 120.
    m_PPLangage->setGeometry(245, 68, 80, 20);
    // Only the user's choice counts: a refill by code sends no activated.
    connect(m_PPLangage, &QComboBox::activated, this, fw::Guarded([this] { PPLangage_Change(); }));

    m_STLangage = new QLabel(this);
    m_STLangage->setObjectName(QStringLiteral("STLangage"));
    m_STLangage->setTextFormat(Qt::PlainText);
    m_STLangage->setText(QStringLiteral("Choix du langage"));
    SetFontSize(m_STLangage, 11);
    m_STLangage->setGeometry(214, 44, 143, 20);
    m_STLangage->setAlignment(Qt::AlignCenter);
    SetTextColour(m_STLangage, 0x000000);

    m_ImageWell1 = new fw::ImageWell(this);
    m_ImageWell1->setObjectName(QStringLiteral("ImageWell1"));
    m_ImageWell1->setImageSource(Icon128, Icon128_2x);
    m_ImageWell1->setGeometry(376, 14, 140, 140);

    m_CBUpdAtStart = new QCheckBox(QStringLiteral("Sans_titre"), this);
    m_CBUpdAtStart->setObjectName(QStringLiteral("CBUpdAtStart"));
    // Unlike the other controls, it gets no font size here; Init centres it and keeps its top at
    // 14.
    m_CBUpdAtStart->setGeometry(45, 14, 306, 20);

    // Outside the window until Init places it.
    m_CombiEditNumStd1 = new CombiEditNumStd(this);
    m_CombiEditNumStd1->setObjectName(QStringLiteral("CombiEditNumStd1"));
    // An x of 786 lies beyond the dialog's width of 539.
    m_CombiEditNumStd1->setGeometry(786, 74, 100, 50);
    // Init replaces this legend-above, arrows-right arrangement with LegendBelow and ArrowsLeft.
    m_CombiEditNumStd1->DispoLeg = LegendAbove;
    m_CombiEditNumStd1->DispoArrow = ArrowsRight;
    // Nothing need activate the dialog again when the message closes.
    connect(m_CombiEditNumStd1, &CombiEditNumStd::CRangeMessageClosed, this,
            fw::Guarded([this] { CombiEditNumStd1_RangeMessageClosed(); }));
}

void PrefsDlg::ShowModal()
{
    exec();
}

void PrefsDlg::RBInch_Action()
{
    if (!InitWasStarted)
        return;
    // With auto-exclusion off, each handler sets the other button opposite to its own, so
    // unchecking Pouces checks mm.
    m_RBmm->setChecked(!m_RBInch->isChecked());
    SelectUnit();
}

void PrefsDlg::RBmm_Action()
{
    m_RBInch->setChecked(!m_RBmm->isChecked());
    SelectUnit();
}

void PrefsDlg::SelectUnit()
{
    // A checked mm gives 0 and anything else gives 1.
    Unit = m_RBmm->isChecked() ? 0 : 1;
}

void PrefsDlg::PBOk_Action()
{
    Ok = true;
    // An emptied field reads 0: only a number a game can have goes back.
    NbrPictures = StoredRabbitCount(fw::RealToInt(m_CombiEditNumStd1->GetValue()));
    // Hiding ends the exec in ShowModal; the caller then reads Ok and NbrPictures.
    hide();
}

void PrefsDlg::PBCancel_Action()
{
    // NbrPictures stays as the caller put it, and the field's edits are dropped.
    Ok = false;
    hide();
}

void PrefsDlg::reject()
{
    // Calls PBCancel_Action instead of QDialog::reject; its hide ends the exec and sets Ok to
    // false.
    fw::Guard([this] { PBCancel_Action(); });
}

void PrefsDlg::PPLangage_Change()
{
    // Row 0 is the automatic choice and row n is language n - 1. For example, row 3 sets
    // AppLanguage to 2 and turns LanguageIsAutomatic off.
    const int row = m_PPLangage->currentIndex();
    if (row == 0) {
        // Row 0 takes the language AutoLanguage reports and leaves LanguageIsAutomatic as it was.
        AppLanguage = AutoLanguage();
    } else {
        LanguageIsAutomatic = false;
        AppLanguage = row - 1;
    }
    FixeLangage();
}

void PrefsDlg::CombiEditNumStd1_RangeMessageClosed()
{
    PutNumberBack();
}

void PrefsDlg::PutNumberBack()
{
    // Drops whatever the user typed in favour of the caller's value.
    m_CombiEditNumStd1->SetValue(NbrPictures);
    m_CombiEditNumStd1->SetTextColor(NumberColour);
}

void PrefsDlg::FixeLangage()
{
    // This comes first, because the lines after it read the Txt texts in the new language.
    SetAppTexts();
    setWindowTitle(TxtPreferences);
    m_GBScaling->setTitle(TxtScreenCalibration);
    m_RBmm->setText(TxtMm);
    m_RBInch->setText(TxtInches);
    // The pop-up is refilled in the new language. A refill by code sends no activated, so
    // PPLangage_Change does not run again.
    FillLanguagePopup();
    m_STLangage->setText(TxtLangageChoice);
    m_CombiEditNumStd1->SetText(TxtNumberOfRabbits);
    // The legend has its new width: the number and the buttons follow it.
    m_CombiEditNumStd1->Resize(NumberMargin, NumberFieldWidth, NumberOutline);
    // The field's width may have changed with its legend, so its centring and everything below it
    // are recomputed.
    PlaceBelowLanguage();
}

void PrefsDlg::Event_Open()
{
    Init();
}

void PrefsDlg::Event_Activate()
{
    Init();
}

void PrefsDlg::Init()
{
    // Set first so that the inch button's handler works from the first showing on.
    InitWasStarted = true;
    // Only the heights change here; the pop-up's width is set to 120 below.
    for (QWidget *control : {static_cast<QWidget *>(m_PPLangage), static_cast<QWidget *>(m_PBOk),
                             static_cast<QWidget *>(m_PBCancel)})
        control->resize(control->width(), StdControlHeight);
    // Refilled each time, so a language chosen elsewhere shows in the pop-up.
    FillLanguagePopup();
    setWindowTitle(TxtPreferences);
    m_GBScaling->setTitle(TxtScreenCalibration);
    m_STLangage->setText(TxtLangageChoice);

    // The language label, its pop-up and the check box centred between the
    // window's left edge and the picture.
    m_PPLangage->resize(120, m_PPLangage->height());
    // Centred in the space left of the picture. With the picture at x 376 and the pop-up 120 wide,
    // the pop-up goes to x = (376 - 120) / 2 = 128.
    for (QWidget *control :
         {static_cast<QWidget *>(m_STLangage), static_cast<QWidget *>(m_PPLangage),
          static_cast<QWidget *>(m_CBUpdAtStart)})
        control->move(fw::RealToInt((m_ImageWell1->x() - control->width()) / 2.0), control->y());
    m_CBUpdAtStart->move(m_CBUpdAtStart->x(), 14);
    m_CBUpdAtStart->setVisible(true);

    // The number of rabbits, from 8 to 25, the value put in before the limits.
    CombiEditNumStd &number = *m_CombiEditNumStd1;
    // Replaces the legend-above, arrows-right arrangement set at creation.
    number.DispoLeg = LegendBelow;
    number.DispoArrow = ArrowsLeft;
    number.SetText(TxtNumberOfRabbits);
    number.Resize(NumberMargin, NumberFieldWidth, NumberOutline);
    PutNumberBack();
    number.SetMinValue(MinRabbits);
    number.SetMaxValue(MaxRabbits);
    number.SetStep(1);
    // Runs last, once the field's legend and size are final.
    PlaceBelowLanguage();
}

void PrefsDlg::PlaceBelowLanguage()
{
    CombiEditNumStd &number = *m_CombiEditNumStd1;
    const QRect language = m_PPLangage->geometry();
    // Centred on the pop-up and 5 below it. With the pop-up at x 128 and 120 wide, a field 100
    // wide goes to 128 + (120 - 100) / 2 = 138.
    number.move(fw::RealToInt(language.left() + (language.width() - number.width()) / 2.0),
                language.top() + language.height() + 5);
    // OK sits at x 30, 20 below the field, and Cancel is aligned right with a 30 margin. In the
    // 539-wide window, an 80-wide Cancel sits at x 429.
    m_PBOk->move(30, number.y() + number.height() + 20);
    m_PBCancel->move(width() - 30 - m_PBCancel->width(), m_PBOk->y());
    // The height follows the buttons, 20 below them; the width stays DialogWidth.
    setFixedSize(DialogWidth, m_PBOk->y() + m_PBOk->height() + 20);
}
