#include "window/MainWindow.h"

#include "board/PuzzleGame.h"
#include "control/PlayerAids.h"
#include "surface/JapaneseFonts.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {

// The record book and the answer files are kept in the working folder.
const QString WorkingFolder = QStringLiteral(".");

constexpr QSize DesignSize(925, 469);
constexpr int FormFontPixels = 12;
constexpr int ClockInterval = 1000;  // ms

// The narrowest board area: the zoom bar, the vertical scroll bar and a surface of some cells.
constexpr int MinBoardAreaWidth = 33 + 17 + 200;

// Colours of the window ($BBGGRR names as the board has them, here as Qt colours).
const QColor BtnFaceColour(240, 240, 240);
const QColor FormFontColour(Qt::yellow);

}  // namespace

TFormMain::TFormMain(QWidget* parent)
    : TFormMain(std::make_unique<TWindowView>(), std::make_unique<TWindowQuestions>(), parent)
{
}

TFormMain::TFormMain(std::unique_ptr<TWindowView> view,
                     std::unique_ptr<TWindowQuestions> questions, QWidget* parent)
    : QMainWindow(parent),
      View(std::move(view)),
      Control(std::make_unique<TGameController>(*View, WorkingFolder)),
      WindowQuestions(std::move(questions))
{
    WindowQuestions->Parent = this;
    WindowQuestions->Files = View.get();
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
    Board = new TBoardWidget(Game(), central);
    BuildCommandColumn(central);
    CommandStates = new TCommandStates(*this, this);
    ConnectCommandPanel();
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
                    ColumnWidth);
    setCentralWidget(central);

    Timer = new QTimer(this);
    Timer->setInterval(ClockInterval);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
    Player = std::make_unique<TPlayerActions>(*this);

    // The window sees every key before the focused control does, and the help panel's presses.
    qApp->installEventFilter(this);

    Sheet = std::make_unique<TSheetActions>(*this, Game(), *Board, *WindowQuestions, *View);
    Editor = std::make_unique<TEditorPanel>(*this, *Board, *RadioGroupSize, *RadioGroupSizeItems);
    EditorCommands =
        std::make_unique<TEditorCommands>(this, *Control, *Editor, *WindowQuestions, *View);
    const auto showPanel = [this](TPanel panel) { ShowPanel(panel); };
    connect(Editor.get(), &TEditorPanel::PanelWanted, this, showPanel);
    connect(EditorCommands.get(), &TEditorCommands::PanelWanted, this, showPanel);
    connect(Editor.get(), &TEditorPanel::SurfaceSizeChanged, this, [this] { FormResize(); });
    Board->CreateViewActions(*this);
    // The library's commands sit at the right end of the menu bar while solving (the column has
    // no room left for them); they are not counted in the smallest width.
    Library = std::make_unique<TLibraryActions>(
        *this, MenuBarMain, *Control, *Editor, *WindowQuestions, *View);
    connect(Library.get(), &TLibraryActions::PanelWanted, this, showPanel);
    MenuBarMain->setCornerWidget(Library->PanelLibrary, Qt::TopRightCorner);
    InsertActionsIntoMenus();
    // The view sets the widgets from now on (the controller first speaks at the first resize).
    View->Parts = {this,          PanelMain,    Board,  PanelRoom,   PanelTime, Timer,
                   CommandStates, Player.get(), Recent, Editor.get()};
    ConnectToController();
    FormCreate();
}

TFormMain::~TFormMain() = default;

void TFormMain::FormCreate() { setWindowState(windowState() | Qt::WindowMaximized); }

// A use of the menu picked as a click on its item picks it.
void TFormMain::ShowPanel(TPanel panel)
{
    if (QAbstractButton* item = RadioGroupMenuItems->button(panel); !item->isChecked())
        item->click();
}

// The column's buttons call their handlers.
void TFormMain::ConnectCommandPanel()
{
    connect(RadioGroupMenuItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroupMenuClick();
    });
    connect(RadioGroupSizeItems, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RadioGroupSizeClick();
    });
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

void TFormMain::ConnectToController()
{
    connect(Board, &TBoardWidget::BoardPressed, this,
            [this](std::uint8_t button, bool shift, const TBoardPress& press) {
                Control->BoardMouseDown(button, shift, press);
            });
    connect(Board, &TBoardWidget::BoardReleased, this, [this] { Control->BoardMouseUp(); });
    connect(Board, &TBoardWidget::LineClicked, this,
            [this](std::uint8_t button, std::int16_t row, std::int16_t col) {
                Control->ClickLine(button, row, col);
            });

    connect(Player->ActionRedo, &QAction::triggered, this, [this] { Control->ButtonRedoClick(); });
    connect(Player->ActionHint, &QAction::triggered, this,
            [this] { Control->ButtonHintClick(); });
    connect(Player->ActionCheckLines, &QAction::triggered, this,
            [this] { Control->ButtonCheckLinesClick(); });
    Control->Aids().SetAutoJudge(Player->ActionAutoJudge->isChecked());
    connect(Player->ActionAutoJudge, &QAction::toggled, this,
            [this](bool on) { Control->Aids().SetAutoJudge(on); });
    Player->Enable(Control->PlayerCommands());

    // The library's buttons follow the mask, and whether the game is solved.
    connect(CommandStates, &TCommandStates::MaskShown, this,
            [this](std::uint16_t mask) { Library->UpdateButtons(mask); });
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


// The close button has asked already; the title bar's close asks here, so that unsaved work is
// never dropped without a question. While an Open is loading, the window stays.
void TFormMain::closeEvent(QCloseEvent* event)
{
    if (CommandStates->OpenLoading()) {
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
        if (CommandStates->OpenLoading())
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
