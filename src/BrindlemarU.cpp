#include "BrindlemarU.h"

#include "MyImageU.h"
#include "files/PuzzleText.h"
#include "view/JapaneseFonts.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace {

const QString FormCaption = QStringLiteral("ロワナパズル　ブリンドル");
const QString InitialRoomCaption = QStringLiteral("  00分00秒");
const QString TrackBarUnitHint = QStringLiteral("爪を移動すると拡大・縮小します");

constexpr int FormFontPixels = 12;
constexpr int TrackBarUnitWidth = 33;
constexpr int ScrollBarThickness = 17;
constexpr int ScrollBarPageStep = 5;
constexpr int PanelMainWidth = 134;

// The zoom: pixels per world unit.
constexpr int MinUnit = 3;
constexpr int MaxUnit = 40;
constexpr int StartUnit = 20;

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) { FormCreate(); }

TFormMain::~TFormMain() = default;

void TFormMain::FormCreate()
{
    setWindowTitle(FormCaption);
    setFont(JapaneseFont(PGothicName, FormFontPixels));
    resize(925, 469);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CreateBoardArea(central);
    layout->addWidget(PanelImage, 1);

    auto* panelMain = new QWidget(central);
    panelMain->setObjectName(QStringLiteral("PanelMain"));
    panelMain->setFixedWidth(PanelMainWidth);
    auto* mainLayout = new QVBoxLayout(panelMain);
    mainLayout->addStretch(1);
    PanelRoom = new QLabel(InitialRoomCaption, panelMain);
    PanelRoom->setObjectName(QStringLiteral("PanelRoom"));
    PanelRoom->setFixedHeight(35);
    PanelRoom->setStyleSheet(QStringLiteral("color: teal;"));
    mainLayout->addWidget(PanelRoom);
    layout->addWidget(panelMain);

    setCentralWidget(central);

    // The window sees every key before the focused control does.
    qApp->installEventFilter(this);

    Rows = 10;
    Cols = 10;
    MemoMondai = BuiltInSampleLines();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The board area: the zoom bar at the left, the horizontal scroll bar along the whole bottom,
// the vertical one at the right, and the surface (made at the first resize) in the rest.
void TFormMain::CreateBoardArea(QWidget* parent)
{
    PanelImage = new QWidget(parent);
    PanelImage->setObjectName(QStringLiteral("PanelImage"));
    auto* grid = new QGridLayout(PanelImage);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);

    TrackBarUnit = new QSlider(Qt::Vertical, PanelImage);
    TrackBarUnit->setObjectName(QStringLiteral("TrackBarUnit"));
    TrackBarUnit->setRange(MinUnit, MaxUnit);
    TrackBarUnit->setValue(StartUnit);
    TrackBarUnit->setPageStep(1);
    TrackBarUnit->setSingleStep(1);
    TrackBarUnit->setTickInterval(1);
    TrackBarUnit->setTickPosition(QSlider::TicksLeft);
    TrackBarUnit->setInvertedAppearance(true);  // the smallest zoom at the top
    TrackBarUnit->setInvertedControls(true);
    TrackBarUnit->setFixedWidth(TrackBarUnitWidth);
    TrackBarUnit->setToolTip(TrackBarUnitHint);
    TrackBarUnit->setFocusPolicy(Qt::NoFocus);
    connect(TrackBarUnit, &QSlider::valueChanged, this, [this] { TrackBarUnitChange(); });

    ScrollBarYoko = new QScrollBar(Qt::Horizontal, PanelImage);
    ScrollBarYoko->setObjectName(QStringLiteral("ScrollBarYoko"));
    ScrollBarYoko->setFixedHeight(ScrollBarThickness);
    AttachScrollBar(ScrollBarYoko);

    ScrollBarTate = new QScrollBar(Qt::Vertical, PanelImage);
    ScrollBarTate->setObjectName(QStringLiteral("ScrollBarTate"));
    ScrollBarTate->setFixedWidth(ScrollBarThickness);
    AttachScrollBar(ScrollBarTate);

    grid->addWidget(TrackBarUnit, 0, 0);
    grid->addWidget(ScrollBarTate, 0, 2);
    grid->addWidget(ScrollBarYoko, 1, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(0, 1);
}

// Both bars report to ScrollBarTateScroll. The bar's action tells what kind of step it was;
// Qt stores the new position before it says so, and the view takes the positions as they are
// then. A step of an arrow, a page click or the wheel ends its gesture at once; a thumb drag
// ends when the thumb is released.
void TFormMain::AttachScrollBar(QScrollBar* bar)
{
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(ScrollBarPageStep);
    bar->setFocusPolicy(Qt::NoFocus);
    auto lastAction = std::make_shared<TScrollCode>(sbEndScroll);
    connect(bar, &QAbstractSlider::actionTriggered, this, [lastAction](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub:
            *lastAction = sbLineUp;
            break;
        case QAbstractSlider::SliderSingleStepAdd:
            *lastAction = sbLineDown;
            break;
        case QAbstractSlider::SliderPageStepSub:
            *lastAction = sbPageUp;
            break;
        case QAbstractSlider::SliderPageStepAdd:
            *lastAction = sbPageDown;
            break;
        case QAbstractSlider::SliderToMinimum:
            *lastAction = sbTop;
            break;
        case QAbstractSlider::SliderToMaximum:
            *lastAction = sbBottom;
            break;
        default:  // SliderMove: the thumb or the wheel
            *lastAction = sbThumbTrack;
            break;
        }
    });
    connect(bar, &QAbstractSlider::valueChanged, this, [this, bar, lastAction](int value) {
        if (bar->isSliderDown()) {
            ScrollBarTateScroll(bar, sbThumbTrack, value);
            return;
        }
        // The wheel moves the bar like a drag that ends at once.
        if (*lastAction != sbThumbTrack)
            ScrollBarTateScroll(bar, *lastAction, value);
        ScrollBarTateScroll(bar, sbEndScroll, value);
        *lastAction = sbEndScroll;
    });
    connect(bar, &QAbstractSlider::sliderReleased, this,
            [this, bar] { ScrollBarTateScroll(bar, sbThumbPosition, bar->value()); });
}

void TFormMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget->window() != this)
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

void TFormMain::Beep() { QApplication::beep(); }

void TFormMain::SetPanelRoomCaption(const QString& caption) { PanelRoom->setText(caption); }

// The clock panel, the command buttons and the timer come with the full window.
void TFormMain::SetPanelTimeCaption(const QString&) {}
void TFormMain::EnableCommands(std::uint16_t) {}
void TFormMain::SetUndoEnabled(bool) {}
void TFormMain::SetTimerEnabled(bool) {}

void TFormMain::SetFormCaption(const QString& caption) { setWindowTitle(caption); }

void TFormMain::ProcessPendingEvents() { QCoreApplication::processEvents(); }

void TFormMain::ShowMessage(const QString& text)
{
    QMessageBox::information(this, windowTitle(), text);
}

void TFormMain::ShowError(const QString& text) { QMessageBox::warning(this, windowTitle(), text); }
