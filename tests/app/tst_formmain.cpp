// The main window as far as it is built: it is the game core and shows the room counter.

#include "BrindlemarU.h"

#include <QLabel>
#include <QtTest>

namespace {

// The real window with its message boxes answered by the test.
class TScriptedFormMain : public TFormMain {
public:
    QStringList Messages;
    void ShowMessage(const QString& text) override { Messages << text; }
    void ShowError(const QString& text) override { Messages << text; }
};

}  // namespace

class TestFormMain : public QObject {
    Q_OBJECT

private slots:
    void startsWithItsCaptionAndATenByTenSize();
    void showsTheRoomCounterOfTheGame();
};

void TestFormMain::startsWithItsCaptionAndATenByTenSize()
{
    auto form = std::make_unique<TFormMain>();
    QCOMPARE(form->windowTitle(), QStringLiteral("ロワナパズル　ブリンドル"));
    QCOMPARE(int(form->Rows), 10);
    QCOMPARE(int(form->Cols), 10);
    QCOMPARE(form->PanelRoom->text(), QStringLiteral("  00分00秒"));
    // Captions ask for the Windows font first and get a Japanese Gothic font here.
    QCOMPARE(form->PanelRoom->font().families().value(0), QStringLiteral("ＭＳ Ｐゴシック"));
    const QString family = QFontInfo(form->PanelRoom->font()).family();
    QVERIFY2(QStringList({"IPAPGothic", "IPAexGothic", "Noto Sans CJK JP", "VL PGothic"})
                 .contains(family),
             qPrintable(family));
}

void TestFormMain::showsTheRoomCounterOfTheGame()
{
    auto form = std::make_unique<TScriptedFormMain>();
    form->show();
    QVERIFY(form->SetBoardSize(3, 3));
    form->InitBoard();
    form->RegisterStar(3, 3, scWhite);
    form->TakeSnapshot();
    form->RestartPuzzle();
    QCOMPARE(form->PanelRoom->text(), QStringLiteral("   1/1"));

    form->MarkLine(mbLeft, 1, 2);
    form->MarkLine(mbLeft, 2, 1);
    QCOMPARE(form->PanelRoom->text(), QStringLiteral("2/1"));
    QVERIFY(form->Modified);
    // After the first click the whole board is one room, symmetric about its centre star.
    QCOMPARE(form->Messages, QStringList{QStringLiteral("　　お　め　で　と　う　　")});
}

QTEST_MAIN(TestFormMain)
#include "tst_formmain.moc"
