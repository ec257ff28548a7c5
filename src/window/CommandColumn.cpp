#include "window/CommandColumn.h"

#include "window/ColumnWidgets.h"

#include "board/GameConstants.h"
#include "control/SessionConstants.h"
#include "surface/JapaneseFonts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <tuple>

namespace {

const QString InitialClockCaption = QStringLiteral("  00分00秒");

// The right-hand column.
constexpr int RadioGroupMenuHeight = 80;
constexpr int PanelMondaiHeight = 128;
constexpr int RadioGroupSizeHeight = 136;
constexpr int PanelPuzzleHeight = 312;
constexpr int PanelCloseHeight = 82;
constexpr int LabelHeight = 27;
constexpr int CounterHeight = 35;
constexpr int PanelSetsumeiHeight = 41;
constexpr int SmallFontPixels = 12;

// The small captions in the top left corner of the clock and the counter: their height, and
// how far the panel's own text moves down to stay clear of them.
constexpr int CornerLabelPixels = 10;
constexpr QRect CornerLabelPlace(4, 1, 80, 12);
constexpr int CornerLabelClearance = 12;

// Colours of the column ($BBGGRR names as the board has them, here as Qt colours).
const QColor InactiveCaptionColour(191, 205, 219);
const QColor WindowTextColour(Qt::black);
const QColor TealColour(0x00, 0x80, 0x80);
const QColor FuchsiaColour(0xFF, 0x00, 0xFF);

const std::array<const char16_t*, 2> MenuItems = {u"問題編集", u"パズルを解く"};

}  // namespace

// The right-hand column: the menu, the problem panel, the size choice and the solving panel
// from the top, the help button and the close button at the bottom.
void TCommandColumn::BuildCommandColumn(QWidget* parent)
{
    PanelMain = new QWidget(parent);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->setFixedWidth(ColumnWidth);
    PanelMain->setFont(PanelFont());
    SetTextColour(PanelMain, WindowTextColour);
    auto* dock = new TDockLayout(PanelMain);

    QStringList menuItems;
    for (const char16_t* item : MenuItems)
        menuItems << QString::fromUtf16(item);
    RadioGroupMenu = NewRadioGroup(PanelMain, QStringLiteral("RadioGroupMenu"),
                                   QStringLiteral("選んでください"), menuItems,
                                   RadioGroupMenuItems);
    dock->AddDocked(RadioGroupMenu, TDockLayout::Top, RadioGroupMenuHeight);

    PanelMondai = NewPanel(PanelMain, QStringLiteral("PanelMondai"), InactiveCaptionColour);
    auto* mondaiDock = new TDockLayout(PanelMondai);
    LabelMondai = NewLabel(PanelMondai, QStringLiteral("LabelMondai"), QStringLiteral("問題"));
    mondaiDock->AddDocked(LabelMondai, TDockLayout::Top, LabelHeight);
    ButtonOpen = NewButton(PanelMondai, QStringLiteral("ButtonOpen"), QStringLiteral("開く"),
                           {16, 26, 100, 28});
    ButtonNew = NewButton(PanelMondai, QStringLiteral("ButtonNew"), QStringLiteral("新規作成"),
                          {16, 58, 100, 28});
    ButtonSave = NewButton(PanelMondai, QStringLiteral("ButtonSave"), QStringLiteral("保存"),
                           {16, 91, 100, 28});
    dock->AddDocked(PanelMondai, TDockLayout::Top, PanelMondaiHeight);

    QStringList sizeItems;
    for (const TBoardSize& size : BoardSizes)
        sizeItems << QString::fromUtf16(size.Caption);
    RadioGroupSize = NewRadioGroup(PanelMain, QStringLiteral("RadioGroupSize"),
                                   QStringLiteral("サイズ"), sizeItems, RadioGroupSizeItems);
    RadioGroupSize->setFont(JapaneseFont(PGothicName, SmallFontPixels));
    RadioGroupSize->hide();
    dock->AddDocked(RadioGroupSize, TDockLayout::Top, RadioGroupSizeHeight);

    PanelPuzzle = NewPanel(PanelMain, QStringLiteral("PanelPuzzle"), InactiveCaptionColour);
    auto* puzzleDock = new TDockLayout(PanelPuzzle);
    LabelPuzzle =
        NewLabel(PanelPuzzle, QStringLiteral("LabelPuzzle"), QStringLiteral("パズル"));
    puzzleDock->AddDocked(LabelPuzzle, TDockLayout::Top, LabelHeight);
    ButtonOpenAll = NewButton(PanelPuzzle, QStringLiteral("ButtonOpenAll"),
                              QStringLiteral("開く"), {16, 25, 100, 28});
    ButtonStart = NewButton(PanelPuzzle, QStringLiteral("ButtonStart"), QStringLiteral("開始"),
                            {16, 61, 100, 28});
    ButtonContinue = NewButton(PanelPuzzle, QStringLiteral("ButtonContinue"),
                               QStringLiteral("続行"), {16, 97, 100, 28});
    ButtonUndo = NewButton(PanelPuzzle, QStringLiteral("ButtonUndo"),
                           QStringLiteral("一手戻る"), {16, 133, 100, 28});
    ButtonPause = NewButton(PanelPuzzle, QStringLiteral("ButtonPause"), QStringLiteral("中断"),
                            {16, 169, 100, 28});
    ButtonSaveAll = NewButton(PanelPuzzle, QStringLiteral("ButtonSaveAll"),
                              QStringLiteral("保存"), {16, 205, 100, 28});
    PanelRoom = NewCaptionPanel(PanelPuzzle, QStringLiteral("PanelRoom"), InitialClockCaption,
                                TealColour);
    puzzleDock->AddDocked(PanelRoom, TDockLayout::Bottom, CounterHeight);
    PanelTime = NewCaptionPanel(PanelPuzzle, QStringLiteral("PanelTime"), InitialClockCaption,
                                FuchsiaColour);
    puzzleDock->AddDocked(PanelTime, TDockLayout::Bottom, CounterHeight);
    dock->AddDocked(PanelPuzzle, TDockLayout::Top, PanelPuzzleHeight);

    PanelClose = new QWidget(PanelMain);
    PanelClose->setObjectName(QStringLiteral("PanelClose"));
    auto* closeDock = new TDockLayout(PanelClose);
    PanelSetsumei = NewCaptionPanel(PanelClose, QStringLiteral("PanelSetsumei"),
                                    QStringLiteral("説明を見る"), WindowTextColour);
    closeDock->AddDocked(PanelSetsumei, TDockLayout::Top, PanelSetsumeiHeight);
    ButtonClose = NewButton(PanelClose, QStringLiteral("ButtonClose"), QStringLiteral("終了"),
                            {30, 46, 81, 31}, true);
    dock->AddDocked(PanelClose, TDockLayout::Bottom, PanelCloseHeight);
    // The menu with either panel of commands (the problem panel with the size choice below
    // it) above the close panel.
    dock->SetMinimumHeight(RadioGroupMenuHeight + PanelCloseHeight +
                           std::max(PanelMondaiHeight + RadioGroupSizeHeight, PanelPuzzleHeight));

    // The clock and the counter say what they count in a small caption of their own, and
    // their text moves down a little to keep clear of it; the panels keep their places.
    const QFont cornerFont = JapaneseFont(PGothicName, CornerLabelPixels);
    for (auto [panel, label, caption] :
         {std::tuple{PanelTime, &LabelTime, QStringLiteral("時間")},
          std::tuple{PanelRoom, &LabelRoom, QStringLiteral("部屋/星")}}) {
        *label = new QLabel(caption, panel);
        (*label)->setObjectName(panel == PanelTime ? QStringLiteral("LabelTime")
                                                   : QStringLiteral("LabelRoom"));
        (*label)->setFont(cornerFont);
        (*label)->setGeometry(CornerLabelPlace);
        SetTextColour(*label, WindowTextColour);
        panel->setContentsMargins(0, CornerLabelClearance, 0, 0);
    }
    CommandButtons = {ButtonNew,   ButtonOpen,     ButtonSave,    ButtonStart,  ButtonUndo,
                      ButtonPause, ButtonContinue, ButtonSaveAll, ButtonOpenAll};
}
