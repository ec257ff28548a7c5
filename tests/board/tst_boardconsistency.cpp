#include <QtTest>
class Tst : public QObject { Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};
QTEST_GUILESS_MAIN(Tst)
#include "tst_boardconsistency.moc"
