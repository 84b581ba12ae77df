#include "webservice/WebService.h"

#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The web service's address from the environment, and a private certificate
// authority trusted for it: an HTTPS server on loopback whose certificate
// only that authority vouches for.
class TestWebService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void baseAddress_data();
    void baseAddress();
    void privateAuthorityIsTrustedOnlyOnceGiven();

private:
    // Status of one request through the service object, 0 without an answer.
    int statusOf(const QString &url);

    QTemporaryDir m_dir;
    QSslServer m_server;
};

void TestWebService::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A self-signed authority that is also the loopback server's certificate.
    QProcess openssl;
    openssl.start(u"openssl"_s,
                  {u"req"_s, u"-x509"_s, u"-newkey"_s, u"rsa:2048"_s, u"-nodes"_s, u"-days"_s,
                   u"1"_s, u"-subj"_s, u"/CN=Parvane test authority"_s, u"-addext"_s,
                   u"subjectAltName=IP:127.0.0.1"_s, u"-addext"_s,
                   u"basicConstraints=critical,CA:TRUE"_s, u"-keyout"_s,
                   m_dir.filePath(u"key.pem"_s), u"-out"_s, m_dir.filePath(u"ca.pem"_s)});
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);

    QFile keyFile(m_dir.filePath(u"key.pem"_s));
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(
            QSslCertificate::fromPath(m_dir.filePath(u"ca.pem"_s)).value(0));
    configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
    m_server.setSslConfiguration(configuration);
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (auto *socket = qobject_cast<QSslSocket *>(m_server.nextPendingConnection())) {
            connect(socket, &QSslSocket::readyRead, socket, [socket] {
                if (!socket->readAll().contains("\r\n\r\n"))
                    return;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Content-Length: 2\r\nConnection: close\r\n\r\n[]");
                socket->disconnectFromHost();
            });
            connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
}

void TestWebService::baseAddress_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("used");
    const QString fallback = u"http://127.0.0.1:8765/"_s;
    QTest::newRow("unset") << QString() << fallback;
    QTest::newRow("blank") << u"  "_s << fallback;
    QTest::newRow("https with a path")
            << u"https://api.velmora.test/parvane/"_s << u"https://api.velmora.test/parvane/"_s;
    QTest::newRow("slash added") << u"http://127.0.0.1:9000"_s << u"http://127.0.0.1:9000/"_s;
    QTest::newRow("another scheme") << u"ftp://files.velmora.test/"_s << fallback;
    QTest::newRow("a file") << u"file:///etc/"_s << fallback;
    QTest::newRow("credentials") << u"https://user:secret@api.velmora.test/"_s << fallback;
    QTest::newRow("a query") << u"https://api.velmora.test/?x=1"_s << fallback;
    QTest::newRow("no host") << u"https:///api/"_s << fallback;
    QTest::newRow("not an address") << u"velmora"_s << fallback;
}

void TestWebService::baseAddress()
{
    QFETCH(QString, configured);
    QFETCH(QString, used);
    QCOMPARE(WebService::baseUrlFrom(configured), used);
}

int TestWebService::statusOf(const QString &url)
{
    WebService service;
    QObject *reply = service.send(u"POST"_s, url, u"{}"_s, u"token"_s, 20000, 1024 * 1024);
    QSignalSpy finished(reply, SIGNAL(finished(int, QString, QString)));
    if (!finished.wait(30000))
        return -1;
    return finished.first().first().toInt();
}

void TestWebService::privateAuthorityIsTrustedOnlyOnceGiven()
{
    const QString url = u"https://127.0.0.1:%1/api/templates"_s.arg(m_server.serverPort());
    QCOMPARE(statusOf(url), 0); // a certificate nobody vouches for: no answer

    QCOMPARE(WebService::trustAuthorities(m_dir.filePath(u"missing.pem"_s)), 0);
    qputenv("PARVANE_API_CA_FILE", m_dir.filePath(u"ca.pem"_s).toUtf8());
    WebService::applyEnvironment();
    QCOMPARE(statusOf(url), 200);
}

QTEST_GUILESS_MAIN(TestWebService)
#include "tst_webservice.moc"
