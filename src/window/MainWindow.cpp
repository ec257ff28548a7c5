#include "window/MainWindow.h"

#include "window/ColumnWidgets.h"

#include "board/PuzzleGame.h"
#include "files/PuzzleText.h"
#include "view/BoardLook.h"
#include "surface/JapaneseFonts.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

const QString InitialClockCaption = QStringLiteral("  00分00秒");

constexpr QSize DesignSize(925, 469);
constexpr int FormFontPixels = 12;

// The right-hand column.
constexpr int PanelMainWidth = 134;
constexpr int RadioGroupMenuHeight = 80;
constexpr int PanelMondaiHeight = 128;
constexpr int RadioGroupSizeHeight = 136;
constexpr int PanelPuzzleHeight = 312;
constexpr int PanelCloseHeight = 82;
constexpr int LabelHeight = 27;
constexpr int CounterHeight = 35;
constexpr int PanelSetsumeiHeight = 41;
constexpr int SmallFontPixels = 12;

constexpr int ClockInterval = 1000;  // ms

// The narrowest board area: the zoom bar, the vertical scroll bar and a surface of some cells.
constexpr int MinBoardAreaWidth = 33 + 17 + 200;

// The small captions in the top left corner of the clock and the counter: their height, and
// how far the panel's own text moves down to stay clear of them.
constexpr int CornerLabelPixels = 10;
constexpr QRect CornerLabelPlace(4, 1, 80, 12);
constexpr int CornerLabelClearance = 12;

// Colours of the window ($BBGGRR names as the board has them, here as Qt colours).
const QColor BtnFaceColour(240, 240, 240);
const QColor InactiveCaptionColour(191, 205, 219);
const QColor WindowTextColour(Qt::black);
const QColor FormFontColour(Qt::yellow);
const QColor TealColour(0x00, 0x80, 0x80);
const QColor FuchsiaColour(0xFF, 0x00, 0xFF);

const std::array<const char16_t*, 2> MenuItems = {u"問題編集", u"パズルを解く"};

}  // namespace

TFormMain::TFormMain(QWidget* parent)
    : QMainWindow(parent), Control(std::make_unique<TGameController>(*this))
{
    Control->Now = [this] { return CurrentDateTime(); };
    Control->Game().RecordDate = [this] { return TodayText(); };
    setWindowTitle(FormCaption);
    setFont(JapaneseFont(PGothicName, FormFontPixels));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BtnFaceColour);
    palette.setColor(QPalette::WindowText, FormFontColour);
    setPalette(palette);
    resize(DesignSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // The menu bar lies above the board area only; the right-hand column beside them keeps the
    // window's full height.
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Board = new TBoardWidget(*Control, central);
    CreateCommandPanel(central);
    CollectCommandButtons();
    CreateMenuBar(central);
    auto* boardColumn = new QVBoxLayout;
    boardColumn->setSpacing(0);
    boardColumn->addWidget(MenuBarMain);
    boardColumn->addWidget(Board, 1);
    layout->addLayout(boardColumn, 1);
    layout->addWidget(PanelMain);
    // The window is as high as the column needs (its layout says so) and at least as wide
    // as every menu heading and some of the board.
    setMinimumWidth(std::max(MenuBarMain->sizeHint().width(), MinBoardAreaWidth) +
                    PanelMainWidth);
    setCentralWidget(central);

    Timer = new QTimer(this);
    Timer->setInterval(ClockInterval);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    CreatePlayerActions();

    // The window sees every key before the focused control does, and the help panel's presses.
    qApp->installEventFilter(this);

    Sheet = std::make_unique<TSheetActions>(
        *this, Game(), *Board,
        TSheetActions::TWindowCalls{
            [this](QPrinter& printer, bool& withSolution) {
                return ChoosePrinter(printer, withSolution);
            },
            [this](bool image, TSheetExport& choice) { return ChooseSheetExport(image, choice); },
            [this](const QString& text) { ShowError(text); }});
    Editor = std::make_unique<TEditorPanel>(
        *this, *Control, *Board, *RadioGroupSize, *RadioGroupSizeItems,
        TEditorPanel::TWindowCalls{
            [this](int& rows, int& cols) { return AskBoardSize(rows, cols); },
            [this](TGenerateRequest& request) { return AskGenerateRequest(request); },
            [this](QString& path, TGenerateRequest& request) {
                return AskPictureRequest(path, request);
            },
            [this](const QString& text) { ShowError(text); },
            [this](TPanel panel) {
                if (RadioGroupMenuItems->checkedId() != panel)
                    RadioGroupMenuItems->button(panel)->setChecked(true);
            },
            [this] { FormResize(); }});
    CreateViewActions();
    // The library's commands sit at the right end of the menu bar while solving (the column has
    // no room left for them); they are not counted in the smallest width.
    Library = std::make_unique<TLibraryActions>(
        *this, MenuBarMain, *Control, *Editor,
        TLibraryActions::TWindowCalls{
            [this] { Beep(); },
            [this](TGenerateRequest& request) { return AskGenerateRequest(request); },
            [this](const QString& current) { return AskLibraryFolder(current); },
            [this](TPanel panel) {
                if (QAbstractButton* item = RadioGroupMenuItems->button(panel); !item->isChecked())
                    item->click();
            }});
    MenuBarMain->setCornerWidget(Library->PanelLibrary, Qt::TopRightCorner);
    InsertActionsIntoMenus();
    FormCreate();
}

TFormMain::~TFormMain() = default;

// The controller starts with a board size of 10 x 10.
void TFormMain::FormCreate()
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The right-hand column: the menu, the problem panel, the size choice and the solving panel
// from the top, the help button and the close button at the bottom.
void TFormMain::CreateCommandPanel(QWidget* parent)
{
    PanelMain = new QWidget(parent);
    PanelMain->setObjectName(QStringLiteral("PanelMain"));
    PanelMain->setFixedWidth(PanelMainWidth);
    PanelMain->setFont(PanelFont());
    SetTextColour(PanelMain, WindowTextColour);
    auto* dock = new TDockLayout(PanelMain);

    QStringList menuItems;
    for (const char16_t* item : MenuItems)
        menuItems << QString::fromUtf16(item);
    RadioGroupMenu = NewRadioGroup(PanelMain, QStringLiteral("RadioGroupMenu"),
                                   QStringLiteral("選んでください"), menuItems,
                                   RadioGroupMenuItems);
    connect(RadioGroupMenuItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroupMenuClick();
    });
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
    connect(RadioGroupSizeItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroupSizeClick();
    });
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

    connect(ButtonNew, &QPushButton::clicked, this, [this] { ButtonNewClick(); });
    connect(ButtonOpen, &QPushButton::clicked, this, [this] { ButtonOpenClick(1); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(1); });
    connect(ButtonOpenAll, &QPushButton::clicked, this, [this] { ButtonOpenClick(2); });
    connect(ButtonStart, &QPushButton::clicked, this, [this] { ButtonStartClick(); });
    connect(ButtonContinue, &QPushButton::clicked, this, [this] { ButtonContinueClick(); });
    connect(ButtonUndo, &QPushButton::clicked, this, [this] { ButtonUndoClick(); });
    connect(ButtonPause, &QPushButton::clicked, this, [this] { ButtonPauseClick(); });
    connect(ButtonSaveAll, &QPushButton::clicked, this, [this] { ButtonSaveClick(2); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// The first resize makes the surface, and the game shown when the window first appears starts:
// the built-in sample, loaded as a game so that it can be solved at once.
void TFormMain::FormResize()
{
    if (Board->SurfaceResized())
        Control->StartFirstGame();
}

void TFormMain::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    Board->KeyDown(key, shift);
    key = 0;  // no key press reaches the focused control
}

void TFormMain::FormKeyUp(int& /*key*/, Qt::KeyboardModifiers /*shift*/) { Board->KeyUp(); }

void TFormMain::CreateViewActions()
{
    ActionFit = new QAction(QStringLiteral("盤を画面に合わせる"), this);
    ActionFit->setObjectName(QStringLiteral("ActionFit"));
    ActionFit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(ActionFit, &QAction::triggered, Board, &TBoardWidget::FitBoard);
    ActionZoomIn = new QAction(QStringLiteral("拡大"), this);
    ActionZoomIn->setObjectName(QStringLiteral("ActionZoomIn"));
    ActionZoomIn->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(ActionZoomIn, &QAction::triggered, Board, [this] { Board->ZoomStep(1); });
    ActionZoomOut = new QAction(QStringLiteral("縮小"), this);
    ActionZoomOut->setObjectName(QStringLiteral("ActionZoomOut"));
    ActionZoomOut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    connect(ActionZoomOut, &QAction::triggered, Board, [this] { Board->ZoomStep(-1); });
    addAction(ActionFit);
    addAction(ActionZoomIn);
    addAction(ActionZoomOut);
}

// The close button has asked already; the title bar's close asks here, so that unsaved work is
// never dropped without a question. While an Open is loading, the window stays.
void TFormMain::closeEvent(QCloseEvent* event)
{
    if (OpenLoading) {
        event->ignore();
        return;
    }
    const bool confirmed = CloseConfirmed;
    CloseConfirmed = false;
    if (!confirmed && !Control->ButtonCloseClick()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
        return QMainWindow::eventFilter(watched, event);

    const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
                       type == QEvent::Wheel || type == QEvent::KeyPress;
    if (input) {
        // While an Open replays its moves, presses, clicks, the wheel and keys are dropped;
        // releases still end what an earlier press began.
        if (OpenLoading)
            return true;
    }

    if (watched == PanelSetsumei) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            PanelSetsumeiMouseDown();
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            PanelSetsumeiMouseUp();
            return true;
        }
    }

    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = keyEvent->key();
    if (type == QEvent::KeyPress) {
        FormKeyDown(key, keyEvent->modifiers());
        return key == 0;
    }
    // A held key repeats as pairs of release and press; only the real release ends it.
    if (keyEvent->isAutoRepeat())
        return true;
    FormKeyUp(key, keyEvent->modifiers());
    return true;
}

double TFormMain::CurrentDateTime() const { return SystemNow(); }

QString TFormMain::TodayText() const { return TodayInShortFormat(); }

QString TFormMain::AskLibraryFolder(const QString& current)
{
    return QFileDialog::getExistingDirectory(this, QStringLiteral("自分の問題のフォルダ"), current);
}
