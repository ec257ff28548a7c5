// The window at its smallest, the captions of the clock and the counter, the help window and
// the line breaks of message boxes.

#include "ViewFixtures.h"
#include "WindowFixtures.h"

#include "surface/JapaneseFonts.h"
#include "window/MessageLines.h"

#include <QAction>
#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextLayout>

#include <memory>

namespace {

// The window as the program shows it, not maximised, at the smallest size it allows.
std::unique_ptr<TScriptedForm> SmallestForm()
{
    auto form = std::make_unique<TScriptedForm>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        return nullptr;
    form->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    form->resize(1, 1);
    QCoreApplication::processEvents();
    return form;
}

// Words that a line break must never split.
const QStringList Words = {"ありません", "シフトJIS", "文字コード", "記録ファイル", "ファイル",
                           "正しく", "BrindlemarG01_game.txt", "やり直してください"};

}  // namespace

class TestWindowLayout : public QObject {
    Q_OBJECT

    QTemporaryDir SettingsFolder;

private slots:
    void initTestCase();

    void smallestWindowShowsTheWholeColumn_data();
    void smallestWindowShowsTheWholeColumn();
    void clockAndCounterAreLabelledInPlace_data();
    void clockAndCounterAreLabelledInPlace();
    void helpWindowOpensOnAClickNotOnAHold();
    void helpCoversEveryControlAndShortcut_data();
    void helpCoversEveryControlAndShortcut();
    void messagesBreakWhereJapaneseTextBreaks_data();
    void messagesBreakWhereJapaneseTextBreaks();
    void statusLineBreaksBetweenPhrases_data();
    void statusLineBreaksBetweenPhrases();
};

void TestWindowLayout::initTestCase()
{
    QVERIFY(KeepWindowSettingsIn(SettingsFolder));
}

void TestWindowLayout::smallestWindowShowsTheWholeColumn_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("start-up") << QStringList{};
    QTest::newRow("problem panel") << QStringList{"edit"};
    QTest::newRow("size choice") << QStringList{"edit", "new"};
    QTest::newRow("solving panel") << QStringList{"solve"};
    // The size choice stays when the solving panel is picked: the window grows to hold both.
    QTest::newRow("size choice and solving panel") << QStringList{"edit", "new", "solve"};
}

void TestWindowLayout::smallestWindowShowsTheWholeColumn()
{
    QFETCH(QStringList, steps);
    auto form = SmallestForm();
    QVERIFY(form);
    const QSize smallest = form->size();
    for (const QString& step : steps) {
        if (step == "edit")
            form->RadioGroupMenuItems->button(0)->click();
        else if (step == "solve")
            form->RadioGroupMenuItems->button(1)->click();
        else if (step == "new")
            Part<QPushButton>(*form, "ButtonNew")->click();
    }
    form->resize(1, 1);
    QCoreApplication::processEvents();
    // Far smaller than before, and no larger than the panels shown need.
    QVERIFY2(smallest.width() < 600 && smallest.height() < 500,
             qPrintable(QStringLiteral("%1 x %2").arg(smallest.width()).arg(smallest.height())));
    QVERIFY(form->height() >= smallest.height());

    QList<QWidget*> parts{Part<QGroupBox>(*form, "RadioGroupMenu"),
                          Part<QFrame>(*form, "PanelMondai"),
                          Part<QGroupBox>(*form, "RadioGroupSize"),
                          Part<QFrame>(*form, "PanelPuzzle"),
                          Part<QWidget>(*form, "PanelClose"),
                          Part<QLabel>(*form, "PanelSetsumei"),
                          Part<QPushButton>(*form, "ButtonClose"),
                          Part<QLabel>(*form, "PanelTime"),
                          Part<QLabel>(*form, "PanelRoom"),
                          Part<QLabel>(*form, "LabelTime"),
                          Part<QLabel>(*form, "LabelRoom"),
                          form->MenuBarMain,
                          form->Board->Image};
    for (QPushButton* button : form->CommandButtons)
        parts << button;
    for (QAbstractButton* item : form->RadioGroupMenuItems->buttons())
        parts << item;
    for (QAbstractButton* item : form->RadioGroupSizeItems->buttons())
        parts << item;
    const QRect window = form->rect();
    QList<QPair<QWidget*, QRect>> shown;
    for (QWidget* part : parts) {
        if (!part->isVisible())
            continue;
        const QRect place(part->mapTo(form.get(), QPoint(0, 0)), part->size());
        QVERIFY2(!place.isEmpty() && window.contains(place), qPrintable(part->objectName()));
        // Inside its own panel too: nothing is cut off by the panel that holds it.
        const QWidget* parent = part->parentWidget();
        QVERIFY2(QRect(QPoint(0, 0), parent->size()).contains(part->geometry()),
                 qPrintable(part->objectName()));
        shown << qMakePair(part, place);
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i].first;
            QWidget* b = shown[j].first;
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            QVERIFY2(!shown[i].second.intersects(shown[j].second),
                     qPrintable(a->objectName() + " / " + b->objectName()));
        }
    // Every menu heading shows in the bar itself, none in its overflow.
    const QList<QAction*> headings = form->MenuBarMain->actions();
    QVERIFY(form->MenuBarMain->rect().contains(
        form->MenuBarMain->actionGeometry(headings.constLast())));
}

void TestWindowLayout::clockAndCounterAreLabelledInPlace_data()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");  // the widest the panel shows
    QTest::addColumn<QRect>("place");      // the panel's place, as before the labels

    QTest::newRow("clock, short") << "PanelTime" << "時間" << "   0分 0秒" << QRect(1, 241, 132, 35);
    QTest::newRow("clock, long") << "PanelTime" << "時間" << "10000分59秒" << QRect(1, 241, 132, 35);
    QTest::newRow("counter") << "PanelRoom" << "部屋/星" << "   1/4" << QRect(1, 276, 132, 35);
    QTest::newRow("counter, big board") << "PanelRoom" << "部屋/星" << "9999/9999"
                                        << QRect(1, 276, 132, 35);
}

void TestWindowLayout::clockAndCounterAreLabelledInPlace()
{
    QFETCH(QString, panel);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QRect, place);

    auto form = ShowForm({420, 520});
    QVERIFY(form);
    form->RadioGroupMenuItems->button(1)->click();
    auto* counter = form->findChild<QLabel*>(panel);
    QVERIFY(counter);
    QCOMPARE(counter->geometry(), place);
    counter->setText(caption);
    const QLabel* small = counter == Part<QLabel>(*form, "PanelTime")
                              ? Part<QLabel>(*form, "LabelTime")
                              : Part<QLabel>(*form, "LabelRoom");
    QVERIFY(small->isVisible());
    QCOMPARE(small->text(), label);
    QCOMPARE(small->parentWidget(), counter);
    // The caption's own text, where the panel draws it, stays clear of the small caption.
    const QRect text = QFontMetrics(counter->font())
                           .boundingRect(counter->contentsRect(), int(counter->alignment()), caption);
    const QRect labelText =
        QFontMetrics(small->font()).boundingRect(small->geometry(), int(small->alignment()), label);
    QVERIFY(counter->rect().contains(labelText));
    QVERIFY(counter->rect().contains(text));
    QVERIFY2(!text.intersects(labelText),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(text.x()).arg(text.y()).arg(text.width()).arg(text.height())));
}

void TestWindowLayout::helpWindowOpensOnAClickNotOnAHold()
{
    auto form = ShowForm({420, 520});
    QVERIFY(form);
    const int dragTime = QApplication::startDragTime();
    QApplication::setStartDragTime(100);

    // Held: the text over the board while held, and no window.
    QTest::mousePress(Part<QLabel>(*form, "PanelSetsumei"), Qt::LeftButton);
    QVERIFY(Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QTest::qWait(250);
    QTest::mouseRelease(Part<QLabel>(*form, "PanelSetsumei"), Qt::LeftButton);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QVERIFY(form->HelpWindow == nullptr || !form->HelpWindow->isVisible());

    // A click: the window, which does not block the main window.
    QTest::mouseClick(Part<QLabel>(*form, "PanelSetsumei"), Qt::LeftButton);
    QApplication::setStartDragTime(dragTime);
    QVERIFY(!Part<QPlainTextEdit>(*form, "MemoSetsumei")->isVisible());
    QVERIFY(form->HelpWindow != nullptr);
    QTRY_VERIFY(form->HelpWindow->isVisible());
    QVERIFY(form->HelpWindow->isWindow());
    QCOMPARE(form->HelpWindow->windowModality(), Qt::NonModal);
    QVERIFY(form->HelpWindow->HelpBrowser->toPlainText().contains(QStringLiteral("矢印キー")));
    form->RadioGroupMenuItems->button(1)->click();  // the main window still takes clicks
    QVERIFY(Part<QFrame>(*form, "PanelPuzzle")->isVisible());
    // Asked again, the same window comes back.
    QWidget* window = form->HelpWindow;
    form->HelpWindow->hide();
    form->ActionHelp->trigger();
    QCOMPARE(form->HelpWindow, window);
    QVERIFY(form->HelpWindow->isVisible());
}

void TestWindowLayout::helpCoversEveryControlAndShortcut_data()
{
    QTest::addColumn<QString>("text");
    // The controls that have no caption of their own in the window, and the commands that
    // other parts of the program add to the menus.
    for (const char* text :
         {"左クリック", "右クリック", "中ボタン", "星をクリック", "SHIFT", "矢印キー", "Ctrl-ドラッグ",
          "ホイール", "トラックバー", "スクロールバー", "時間", "部屋/星", "サイズ", "やり直す",
          "Ctrl+Y", "Ctrl+Shift+Z", "ヒント", "間違いを調べる", "部屋が閉じたら判定する", "Ctrl+0",
          "拡大", "縮小", "Ctrl++", "Ctrl+-", "印刷", "Ctrl+P", "PDF", "画像として保存", "自動生成",
          "画像から作る", "全消去", "問題を試す", "最近使ったファイル",
          // the size choice's own item, and the silver line as the painter draws it
          "任意の大きさ", "×印"})
        QTest::newRow(text) << QString::fromUtf8(text);
    // Every caption of the column and every menu item with its shortcut, as the window has them.
    auto form = std::make_unique<TScriptedForm>();
    QStringList seen;
    for (const QPushButton* button : form->findChildren<QPushButton*>())
        seen << button->text();
    seen << Part<QLabel>(*form, "PanelSetsumei")->text()
         << Part<QGroupBox>(*form, "RadioGroupMenu")->title();
    for (const QAbstractButton* item : form->RadioGroupMenuItems->buttons())
        seen << item->text();
    for (const QAction* heading : form->MenuBarMain->actions()) {
        seen << heading->text();
        for (const QAction* action : heading->menu()->actions()) {
            if (action->isSeparator())
                continue;
            seen << QString(action->text()).remove(QStringLiteral("…"));
            if (!action->shortcut().isEmpty())
                seen << action->shortcut().toString(QKeySequence::PortableText);
        }
    }
    seen.removeDuplicates();
    for (const QString& text : seen)
        QTest::newRow(qPrintable("window: " + text)) << text;
}

void TestWindowLayout::helpCoversEveryControlAndShortcut()
{
    QFETCH(QString, text);
    QTextDocument document;
    document.setHtml(THelpWindow::Html());
    QVERIFY2(document.toPlainText().contains(text), qPrintable(text));
}

void TestWindowLayout::messagesBreakWhereJapaneseTextBreaks_data()
{
    QTest::addColumn<QString>("text");
    const QString path = QStringLiteral("/home/taro/パズル/とても長い名前のフォルダ/BrindlemarG01_game.txt");
    QTest::newRow("not Shift-JIS")
        << QStringLiteral("ファイル「%1」は文字コードが正しくありません（シフトJISではありません）。").arg(path);
    QTest::newRow("record book")
        << QStringLiteral("記録ファイル「RecBrindlemar.txt」は文字コードが正しくありません（シフトJISではありません）。\n"
                          "記録は読み込まず、ファイルもそのままにします。");
    QTest::newRow("a broken puzzle")
        << QStringLiteral("ファイル「%1」の12行目が正しくありません。\n盤の行が短すぎます。51文字必要ですが、49文字しかありません。\n盤はそのままです。").arg(path);
    QTest::newRow("a full move log")
        << QStringLiteral("手順の記録がいっぱい（65535手）のため、一手戻すことができません。\n保存するか、開始からやり直してください。");
    QTest::newRow("short") << QStringLiteral("　　お　め　で　と　う　　");
}

void TestWindowLayout::messagesBreakWhereJapaneseTextBreaks()
{
    QFETCH(QString, text);
    const QFontMetrics metrics(JapaneseFont(PGothicName, 13));
    const int width = 260;
    const QString broken = BreakMessageLines(text, metrics, width);

    QCOMPARE(QString(broken).remove(u'\n'), QString(text).remove(u'\n'));  // nothing lost
    for (const QString& word : Words)
        QCOMPARE(broken.count(word), text.count(word));
    for (const QString& line : broken.split(u'\n')) {
        QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        QVERIFY2(!line.isEmpty() && !QStringLiteral("、。，）」ー").contains(line[0]), qPrintable(line));
    }
    if (metrics.horizontalAdvance(text) <= width)
        QCOMPARE(broken, text);

    // The box shows the lines as they are: Qt has no need to wrap them again.
    auto form = ShowForm({420, 520});
    QVERIFY(form);
    const std::unique_ptr<QMessageBox> box =
        form->View->NewMessageBox(QMessageBox::Warning, text, QMessageBox::Ok);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QVERIFY(!label->wordWrap());
    QCOMPARE(QString(label->text()).remove(u'\n'), QString(text).remove(u'\n'));
    QVERIFY(box->width() <= form->screen()->availableGeometry().width());
    for (const QString& word : Words)
        QCOMPARE(label->text().count(word), text.count(word));
}

namespace {

// The lines in which a label shows its text, as its own layout breaks them: at its line ends
// and, with word wrap, wherever the text layout of its font finds a break within its width.
QStringList ShownLines(const QLabel& label)
{
    QString text = label.text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, label.font());
    QTextOption option;
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        lines << text.mid(line.textStart(), line.textLength()).remove(QChar::LineSeparator);
    }
    layout.endLayout();
    return lines;
}

}  // namespace

void TestWindowLayout::statusLineBreaksBetweenPhrases_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");  // of the board area
    QTest::addColumn<QStringList>("words");  // each on one line
    const QStringList hints = {
        QStringLiteral("12行10列は星ABの部屋で、12行11列とのあいだの線は境界ではないので、12行11列は星ABの部屋です。"),
        QStringLiteral("この局面には誤りがあります。2行3列と2行4列のあいだの線は境界ではありません（ほかに3本）。"),
        QStringLiteral("間違った線が 12 本あります。「間違いを調べる」で確かめられます。"),
        QStringLiteral("この問題には解が複数あります。")};
    const QStringList words = {"12行10列", "12行11列", "2行3列", "2行4列", "星AB", "あります",
                               "ありません", "部屋です", "境界では", "確かめられます", "複数"};
    for (int width = 170; width <= 470; width += 25)
        for (int i = 0; i < hints.size(); ++i)
            QTest::addRow("hint %d at %d pixels", i, width) << hints[i] << width << words;
}

// The status line over the board breaks hint and check messages between phrases, never inside
// a cell's name or a word, and stays within the board area.
void TestWindowLayout::statusLineBreaksBetweenPhrases()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, words);
    auto form = ShowForm({width, 300});
    QVERIFY(form);
    form->View->ShowStatus(text);
    const QLabel* label = Part<QLabel>(*form, "LabelStatus");
    QVERIFY(label != nullptr && label->isVisible());
    const QStringList lines = ShownLines(*label);
    QCOMPARE(lines.join(QString()).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    for (const QString& word : words)
        QCOMPARE(lines.join(QLatin1Char('|')).count(word), text.count(word));
    for (const QString& line : lines)
        QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(),
                 qPrintable(line));
    QVERIFY(label->width() <= form->Board->Image->width());
}

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
