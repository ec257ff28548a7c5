#include "window/EditorPanel.h"

#include "window/BoardWidget.h"

#include "surface/JapaneseFonts.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int PanelVerdictHeight = 30;
constexpr int VerdictFontPixels = 16;
constexpr int AnySizeItem = 4;  // after the four offered sizes
constexpr int ProgressSteps = 1000;
constexpr qint64 VerdictPatience = 2000;  // ms of checking before the seconds are shown

}  // namespace

TEditorPanel::TEditorPanel(QWidget& window, TBoardWidget& board, QGroupBox& sizeGroup,
                           QButtonGroup& sizeItems)
    : QObject(&window), Window(window), Board(board)
{
    // The panel: under the board area's scroll bar, across the whole board area, so the
    // right-hand column keeps its place.
    PanelVerdict = new QWidget(&Board);
    PanelVerdict->setObjectName(QStringLiteral("PanelVerdict"));
    PanelVerdict->setFixedHeight(PanelVerdictHeight);
    auto* row = new QHBoxLayout(PanelVerdict);
    row->setContentsMargins(6, 2, 6, 2);
    LabelVerdict = new QLabel(PanelVerdict);
    LabelVerdict->setObjectName(QStringLiteral("LabelVerdict"));
    LabelVerdict->setFont(JapaneseFont(GothicName, VerdictFontPixels, true));
    QPalette palette = LabelVerdict->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    LabelVerdict->setPalette(palette);
    row->addWidget(LabelVerdict, 1);
    ButtonDifferences = new QPushButton(QStringLiteral("違いを表示"), PanelVerdict);
    ButtonDifferences->setObjectName(QStringLiteral("ButtonDifferences"));
    ButtonDifferences->setFocusPolicy(Qt::NoFocus);
    ButtonDifferences->setEnabled(false);
    row->addWidget(ButtonDifferences);
    ButtonStopCheck = new QPushButton(QStringLiteral("中止"), PanelVerdict);
    ButtonStopCheck->setObjectName(QStringLiteral("ButtonStopCheck"));
    ButtonStopCheck->setFocusPolicy(Qt::NoFocus);
    ButtonStopCheck->hide();
    row->insertWidget(1, ButtonStopCheck);  // right after the verdict it stops
    connect(ButtonStopCheck, &QPushButton::clicked, this, &TEditorPanel::StopCheckClicked);
    if (auto* grid = qobject_cast<QGridLayout*>(Board.layout()))
        grid->addWidget(PanelVerdict, grid->rowCount(), 0, 1, grid->columnCount());
    PanelVerdict->hide();
    connect(ButtonDifferences, &QPushButton::clicked, this, &TEditorPanel::DifferencesClicked);

    const auto newAction = [this](const QString& name, const QString& text) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        Window.addAction(action);
        return action;
    };
    ActionEditUndo = newAction(QStringLiteral("ActionEditUndo"), QStringLiteral("元に戻す"));
    ActionEditRedo = newAction(QStringLiteral("ActionEditRedo"), QStringLiteral("やり直す"));
    ActionClearStars = newAction(QStringLiteral("ActionClearStars"), QStringLiteral("全消去"));
    ActionTryProblem = newAction(QStringLiteral("ActionTryProblem"), QStringLiteral("問題を試す"));
    ActionGenerate = newAction(QStringLiteral("ActionGenerate"), QStringLiteral("自動生成…"));
    ActionPictureProblem =
        newAction(QStringLiteral("ActionPictureProblem"), QStringLiteral("画像から作る…"));

    // Any size, beside the four offered ones. The size choice's own handler takes the item as
    // no size of its own and hides the choice; this one then asks for the size.
    auto* anySize = new QRadioButton(QStringLiteral("任意の大きさ…"), &sizeGroup);
    anySize->setObjectName(QStringLiteral("RadioGroupSizeItem%1").arg(AnySizeItem));
    sizeItems.addButton(anySize, AnySizeItem);
    if (auto* items = qobject_cast<QVBoxLayout*>(sizeGroup.layout()))
        items->addWidget(anySize, 1);
    connect(&sizeItems, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (id == AnySizeItem && checked)
            emit AnySizePicked();
    });

    VerdictClock = new QTimer(this);
    VerdictClock->setInterval(1000);
    connect(VerdictClock, &QTimer::timeout, this, [this] { ShowVerdict(); });
    ShowEditorCheck(TEditorCheck{}, false, false);
}

void TEditorPanel::ShowEditorCheck(const TEditorCheck& check, bool canUndo, bool canRedo)
{
    Check = check;
    VerdictSince.start();  // an edit or a verdict: a new check, or none
    ShowVerdict();
    ActionEditUndo->setEnabled(canUndo);
    ActionEditRedo->setEnabled(canRedo);
}

void TEditorPanel::ShowVerdict()
{
    QString text = EditorVerdictText(Check);
    bool longCheck = false;
    if (Check.Verdict == evChecking) {
        // A long check shows that it goes on, and can be stopped.
        longCheck = VerdictSince.elapsed() >= VerdictPatience;
        if (longCheck)
            text += QStringLiteral("（%1秒）").arg(VerdictSince.elapsed() / 1000);
        if (!VerdictClock->isActive())
            VerdictClock->start();
    } else {
        VerdictClock->stop();
    }
    ButtonStopCheck->setVisible(longCheck);
    LabelVerdict->setText(text);
    ButtonDifferences->setEnabled(Check.Verdict == evSeveral);
}

namespace {

QProgressDialog* NewProgressDialog(QWidget* parent)
{
    auto* dialog = new QProgressDialog(QStringLiteral("問題を作っています…"),
                                       QStringLiteral("キャンセル"), 0, ProgressSteps, parent);
    dialog->setObjectName(QStringLiteral("GenerateProgressDialog"));
    dialog->setWindowTitle(parent->windowTitle());
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(0);
    dialog->setValue(0);
    return dialog;
}

}  // namespace

void TEditorPanel::OpenGenerateProgress(bool play)
{
    PlayingMadePuzzle = play;
    GenerateProgressDialog = NewProgressDialog(&Window);
    connect(GenerateProgressDialog, &QProgressDialog::canceled, this,
            &TEditorPanel::GenerateCancelled);
    GenerateProgressDialog->show();
}

// The bar stops short of its end until the new problem is there: the last checks of a
// generation come after its last report, and a full bar would say the work is done.
void TEditorPanel::ShowGenerateProgress(double fraction)
{
    if (GenerateProgressDialog != nullptr)
        GenerateProgressDialog->setValue(
            std::clamp(static_cast<int>(fraction * ProgressSteps), 0, ProgressSteps - 1));
}

// A new problem is edited: the problem panel shows; a new puzzle to solve is played in the
// solving panel.
void TEditorPanel::GenerateEnded(bool done)
{
    if (GenerateProgressDialog != nullptr) {
        GenerateProgressDialog->deleteLater();
        GenerateProgressDialog = nullptr;
    }
    const TPanel panel = PlayingMadePuzzle ? pnSolving : pnEditing;
    PlayingMadePuzzle = false;
    if (done)
        emit PanelWanted(panel);
}

// The panel belongs to the editing menu. The surface grows or shrinks by the panel's height:
// it takes its new size now (and a fitted board is fitted again), as after a resize of the
// window.
void TEditorPanel::ShowVerdictPanel(bool shown)
{
    if (PanelVerdict->isVisibleTo(&Board) == shown)
        return;
    PanelVerdict->setVisible(shown);
    Board.layout()->activate();
    if (Board.Image != nullptr)
        emit SurfaceSizeChanged();
}
