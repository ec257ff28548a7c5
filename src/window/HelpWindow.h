#pragma once
// The help: the whole help in a window of its own (F1, or a click on 説明を見る), not modal, and
// the short help that covers the board while 説明を見る is held. Both texts are kept here
// only. Every control of the window is described in the whole help: the buttons of the
// right-hand column, the mouse on the board, the keys and the menus with their shortcuts.

#include <QString>
#include <QWidget>

class QTextBrowser;

class THelpWindow final : public QWidget {
public:
    explicit THelpWindow(QWidget* parent);

    QTextBrowser* HelpBrowser = nullptr;

    // The whole help, as HTML.
    static QString Html();
    // The short help, as plain lines.
    static QString ShortText();
};
