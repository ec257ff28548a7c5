#include "BrindlemarU.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString FormCaption = QStringLiteral("ロワナパズル　ブリンドル");
const QString InitialRoomCaption = QStringLiteral("  00分00秒");

}  // namespace

TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent) { FormCreate(); }

void TFormMain::FormCreate()
{
    setWindowTitle(FormCaption);
    resize(925, 469);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    PanelImage = new QLabel(central);
    PanelImage->setObjectName(QStringLiteral("PanelImage"));
    PanelImage->setAlignment(Qt::AlignCenter);
    layout->addWidget(PanelImage, 1);

    auto* panelMain = new QWidget(central);
    panelMain->setObjectName(QStringLiteral("PanelMain"));
    panelMain->setFixedWidth(134);
    auto* mainLayout = new QVBoxLayout(panelMain);
    mainLayout->addStretch(1);
    PanelRoom = new QLabel(InitialRoomCaption, panelMain);
    PanelRoom->setObjectName(QStringLiteral("PanelRoom"));
    PanelRoom->setFixedHeight(35);
    PanelRoom->setStyleSheet(QStringLiteral("color: teal;"));
    mainLayout->addWidget(PanelRoom);
    layout->addWidget(panelMain);

    setCentralWidget(central);

    Rows = 10;
    Cols = 10;
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TFormMain::Beep() { QApplication::beep(); }

// The board painter draws into the board surface; until that surface exists these have
// nothing to draw on.
void TFormMain::PaintVLine(std::int16_t, std::int16_t, TColor, int, bool) {}
void TFormMain::PaintHLine(std::int16_t, std::int16_t, TColor, int, bool) {}
void TFormMain::RepaintVLine(std::int16_t, std::int16_t) {}
void TFormMain::RepaintHLine(std::int16_t, std::int16_t) {}
void TFormMain::PaintCell(std::int16_t, std::int16_t) {}
void TFormMain::PaintStar(std::int16_t, std::int16_t) {}
void TFormMain::PaintBoard() {}
void TFormMain::FitBoard() {}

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
