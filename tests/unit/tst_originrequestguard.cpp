#include "preview/OriginRequestGuard.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// What the template preview's web view may load: the web service's own site
// and inline content, nothing else.
class TestOriginRequestGuard : public QObject
{
    Q_OBJECT

private slots:
    void decisions_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the page") << u"http://127.0.0.1:8765/templates/a/?lang=en&preview=true"_s
                                  << true;
        QTest::newRow("its image") << u"http://127.0.0.1:8765/templates/a/images/x.png"_s << true;
        QTest::newRow("host in capitals") << u"HTTP://127.0.0.1:8765/x"_s << true;
        QTest::newRow("inline image") << u"data:image/png;base64,AAAA"_s << true;
        QTest::newRow("another port") << u"http://127.0.0.1:8766/x"_s << false;
        QTest::newRow("another scheme") << u"https://127.0.0.1:8765/x"_s << false;
        QTest::newRow("another host") << u"http://tracker.example/pixel.gif"_s << false;
        QTest::newRow("credentials trick") << u"http://127.0.0.1:8765@tracker.example/x"_s << false;
        QTest::newRow("a file") << u"file:///etc/passwd"_s << false;
        QTest::newRow("ftp") << u"ftp://127.0.0.1:8765/x"_s << false;
    }

    void decisions()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(OriginRequestGuard::isAllowed(QUrl(url), QUrl(u"http://127.0.0.1:8765/"_s)),
                 allowed);
    }

    void defaultPortsCompareAsWritten()
    {
        const QUrl origin(u"https://api.velmora.test/"_s);
        QVERIFY(OriginRequestGuard::isAllowed(QUrl(u"https://api.velmora.test:443/t/"_s), origin));
        QVERIFY(!OriginRequestGuard::isAllowed(QUrl(u"https://api.velmora.test:8443/t/"_s), origin));
    }

    void nothingWithoutAnOrigin()
    {
        QVERIFY(!OriginRequestGuard::isAllowed(QUrl(u"http://127.0.0.1:8765/x"_s), QUrl()));
    }
};

QTEST_GUILESS_MAIN(TestOriginRequestGuard)
#include "tst_originrequestguard.moc"
