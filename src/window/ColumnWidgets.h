#pragma once
// The parts the right-hand column is made of: its dock layout, and the panels, captions,
// buttons and radio groups in the window's look.

#include <QColor>
#include <QLayout>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <vector>

// Children docked to the top or the bottom edge of their panel, each with its own height and
// the panel's full width, stacked in the order they were added; hidden ones take no room.
// The panel is at least as high as the children shown, and at least MinimumHeight, so that
// top and bottom children never overlap.
class TDockLayout final : public QLayout {
public:
    enum TEdge : std::uint8_t { Top, Bottom };

    explicit TDockLayout(QWidget* parent) : QLayout(parent)
    {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
    }
    ~TDockLayout() override
    {
        for (TDocked& docked : Items)
            delete docked.Item;
    }
    TDockLayout(const TDockLayout&) = delete;
    TDockLayout& operator=(const TDockLayout&) = delete;

    void AddDocked(QWidget* widget, TEdge edge, int height)
    {
        addChildWidget(widget);
        Items.push_back({new QWidgetItem(widget), edge, height});
        invalidate();
    }

    void addItem(QLayoutItem* item) override { Items.push_back({item, Top, 0}); }
    int count() const override { return static_cast<int>(Items.size()); }
    QLayoutItem* itemAt(int index) const override
    {
        return index >= 0 && index < count() ? Items[static_cast<std::size_t>(index)].Item
                                             : nullptr;
    }
    QLayoutItem* takeAt(int index) override
    {
        if (index < 0 || index >= count())
            return nullptr;
        QLayoutItem* item = Items[static_cast<std::size_t>(index)].Item;
        Items.erase(Items.begin() + index);
        return item;
    }
    QSize sizeHint() const override
    {
        int height = 0;
        for (const TDocked& docked : Items)
            if (!docked.Item->isEmpty())
                height += docked.Height;
        return {0, height};
    }
    QSize minimumSize() const override { return {0, std::max(MinimumHeight, sizeHint().height())}; }
    // A floor for the height whatever is shown, so that the window does not jump in size when
    // a panel is shown.
    void SetMinimumHeight(int height)
    {
        MinimumHeight = height;
        invalidate();
    }

    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        int top = rect.top();
        int bottom = rect.bottom() + 1;
        for (const TDocked& docked : Items) {
            if (docked.Item->isEmpty())
                continue;
            if (docked.Edge == Top) {
                docked.Item->setGeometry(QRect(rect.left(), top, rect.width(), docked.Height));
                top += docked.Height;
            } else {
                bottom -= docked.Height;
                docked.Item->setGeometry(QRect(rect.left(), bottom, rect.width(), docked.Height));
            }
        }
    }

private:
    struct TDocked {
        QLayoutItem* Item;
        TEdge Edge;
        int Height;
    };
    std::vector<TDocked> Items;
    int MinimumHeight = 0;
};

class QButtonGroup;
class QFont;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// The column's bold Gothic font.
QFont PanelFont();
void SetTextColour(QWidget* widget, const QColor& colour);
// A raised panel in a colour, hidden until shown.
QFrame* NewPanel(QWidget* parent, const QString& name, const QColor& colour);
// A caption panel: text centred both ways in a raised frame.
QLabel* NewCaptionPanel(QWidget* parent, const QString& name, const QString& caption,
                        const QColor& colour);
QLabel* NewLabel(QWidget* parent, const QString& name, const QString& caption);
// A button at a place of its panel, no tab stop.
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption,
                       const QRect& place, bool enabled = false);
// A radio group: a titled box of items, none selected; the item's index is its id.
QGroupBox* NewRadioGroup(QWidget* parent, const QString& name, const QString& caption,
                         const QStringList& items, QButtonGroup*& group);
// Clears a radio group's selection (an exclusive group cannot be unchecked directly), without
// its signals.
void ClearRadioSelection(QButtonGroup* group);
