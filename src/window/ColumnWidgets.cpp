/*
 * Builds the pieces of a panel column one widget at a time. Each New function makes its widget a
 * child of the given parent, so Qt deletes it with that parent, and sets an object name. Placing
 * it in the parent's layout and connecting signals is left to the caller.
 */
#include "window/ColumnWidgets.h"

#include "surface/JapaneseFonts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int PanelMainFontPixels = 16;
const QColor WindowTextColour(Qt::black);

}  // namespace

QFont PanelFont() { return JapaneseFont(GothicName, PanelMainFontPixels, true); }

void SetTextColour(QWidget* widget, const QColor& colour)
{
    // Changes one role in a copy of the palette, so the widget's other colours stay as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QFrame* NewPanel(QWidget* parent, const QString& name, const QColor& colour)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    // Without this a child widget does not paint its Window colour and the parent shows through.
    panel->setAutoFillBackground(true);
    // An explicit hide outlasts the showing of the parent, and TDockLayout gives the panel no room
    // until it is shown.
    panel->hide();
    return panel;
}

// A caption panel: text centred both ways in a raised frame.
QLabel* NewCaptionPanel(QWidget* parent, const QString& name, const QString& caption,
                        const QColor& colour)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    label->setFont(PanelFont());
    SetTextColour(label, colour);
    return label;
}

QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(PanelFont());
    SetTextColour(label, WindowTextColour);
    return label;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& place, bool enabled)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setFocusPolicy(Qt::NoFocus);  // no button is a tab stop
    button->setEnabled(enabled);
    return button;
}

// A radio group: a titled box of items, none selected; the item's index is its id.
QGroupBox* NewRadioGroup(QWidget* parent, const QString& name, const QString& caption,
                         const QStringList& items, QButtonGroup*& group)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(8, 2, 4, 4);
    layout->setSpacing(0);
    // Owned by the box, so the pointer handed back through group is valid only while the box
    // lives.
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        item->setObjectName(QStringLiteral("%1Item%2").arg(name).arg(i));
        // Three items get the ids 0, 1 and 2; checkedId() is -1 until one is chosen.
        group->addButton(item, i);
        layout->addWidget(item, 1);
    }
    return box;
}

void ClearRadioSelection(QButtonGroup* group)
{
    QAbstractButton* checked = group->checkedButton();
    if (checked == nullptr)
        return;
    // Silences the group only; the button's own toggled signal still goes out.
    const QSignalBlocker block(group);
    // Must come before the uncheck, which Qt ignores in an exclusive group.
    group->setExclusive(false);
    checked->setChecked(false);
    group->setExclusive(true);
}
