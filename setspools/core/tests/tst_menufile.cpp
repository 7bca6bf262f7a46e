#include "setspools/core/MenuFile.h"

#include <QTest>

using namespace menufile;

class TestMenuFile : public QObject
{
    Q_OBJECT
private slots:
    void classify() { QCOMPARE(classifyLine(u"#0,A:[a]b;"), LineKind::Button); }
};

QTEST_GUILESS_MAIN(TestMenuFile)
#include "tst_menufile.moc"
