// GMime's headers must come before Qt's: GLib uses "signals" as a field name.
#include <gmime/gmime.h>

#include "LoopbackServers.h"
#include "app/QmlCppBridge.h"
#include "mail/HtmlReferences.h"
#include "mail/HtmlText.h"
#include "mail/OutgoingMail.h"
#include "mail/SenderDomainCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Part
{
    QString type;
    QString disposition;
    QString filename;
    QString name;
    QString contentId;
    QString charset;
    QString encoding;
    QByteArray data; // decoded
};

// One message as the SMTP server stored it, parsed with GMime.
struct Received
{
    QByteArray raw;
    QJsonObject envelope;
    QString subject, fromName, fromAddress, toName, toAddress, topType;
    // The MIME tree, as "multipart/mixed(text/plain,application/pdf)".
    QString structure;
    QStringList headerNames;
    QList<Part> parts; // the leaves, in order
    // Header names of every part, lower case.
    QStringList partHeaderNames;
};

QString owned(char *text)
{
    const QString result = QString::fromUtf8(text);
    g_free(text);
    return result;
}

Part readPart(GMimeObject *object)
{
    Part part;
    part.type = owned(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
    part.disposition = QString::fromUtf8(g_mime_object_get_disposition(object));
    part.name = QString::fromUtf8(g_mime_object_get_content_type_parameter(object, "name"));
    part.charset = QString::fromUtf8(g_mime_object_get_content_type_parameter(object, "charset"));
    part.contentId = QString::fromUtf8(g_mime_object_get_content_id(object));
    if (GMIME_IS_PART(object)) {
        GMimePart *leaf = GMIME_PART(object);
        part.filename = QString::fromUtf8(g_mime_part_get_filename(leaf));
        part.encoding = QString::fromUtf8(
                g_mime_content_encoding_to_string(g_mime_part_get_content_encoding(leaf)));
        GMimeStream *out = g_mime_stream_mem_new();
        g_mime_data_wrapper_write_to_stream(g_mime_part_get_content(leaf), out);
        GByteArray *bytes = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(out));
        part.data = QByteArray(reinterpret_cast<const char *>(bytes->data), bytes->len);
        g_object_unref(out);
    }
    return part;
}

Received parse(const QByteArray &raw)
{
    Received mail;
    mail.raw = raw;
    GMimeStream *stream = g_mime_stream_mem_new_with_buffer(raw.constData(), raw.size());
    GMimeParser *parser = g_mime_parser_new_with_stream(stream);
    GMimeMessage *message = g_mime_parser_construct_message(parser, nullptr);
    g_object_unref(parser);
    g_object_unref(stream);
    if (!message)
        return mail;

    mail.subject = QString::fromUtf8(g_mime_message_get_subject(message));
    auto mailbox = [](InternetAddressList *list, QString &name, QString &address) {
        if (!list || internet_address_list_length(list) < 1)
            return;
        InternetAddress *first = internet_address_list_get_address(list, 0);
        name = QString::fromUtf8(internet_address_get_name(first));
        if (INTERNET_ADDRESS_IS_MAILBOX(first))
            address = QString::fromUtf8(
                    internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(first)));
    };
    mailbox(g_mime_message_get_from(message), mail.fromName, mail.fromAddress);
    mailbox(g_mime_message_get_to(message), mail.toName, mail.toAddress);

    GMimeHeaderList *headers = g_mime_object_get_header_list(GMIME_OBJECT(message));
    for (int i = 0; i < g_mime_header_list_get_count(headers); ++i)
        mail.headerNames << QString::fromUtf8(g_mime_header_get_name(
                                                      g_mime_header_list_get_header_at(headers, i)))
                                    .toLower();

    GMimeObject *top = g_mime_message_get_mime_part(message);
    mail.topType = owned(g_mime_content_type_get_mime_type(g_mime_object_get_content_type(top)));
    std::function<QString(GMimeObject *)> walk = [&](GMimeObject *object) {
        GMimeHeaderList *partHeaders = g_mime_object_get_header_list(object);
        for (int i = 0; i < g_mime_header_list_get_count(partHeaders); ++i)
            mail.partHeaderNames << QString::fromUtf8(
                                            g_mime_header_get_name(
                                                    g_mime_header_list_get_header_at(partHeaders,
                                                                                     i)))
                                            .toLower();
        QString shape = owned(
                g_mime_content_type_get_mime_type(g_mime_object_get_content_type(object)));
        if (!GMIME_IS_MULTIPART(object)) {
            mail.parts << readPart(object);
            return shape;
        }
        GMimeMultipart *multipart = GMIME_MULTIPART(object);
        QStringList children;
        for (int i = 0; i < g_mime_multipart_get_count(multipart); ++i)
            children << walk(g_mime_multipart_get_part(multipart, i));
        return shape + u"("_s + children.join(QLatin1Char(',')) + u")"_s;
    };
    mail.structure = walk(top);
    g_object_unref(message);
    return mail;
}

// Every line of the message ends with CR LF and holds at most 998 octets.
void verifyWireFormat(const QByteArray &raw)
{
    QVERIFY(!raw.isEmpty());
    qsizetype start = 0;
    while (start < raw.size()) {
        qsizetype end = raw.indexOf('\n', start);
        QVERIFY2(end >= 0, "the message does not end with a line break");
        QVERIFY2(end > start && raw.at(end - 1) == '\r', "a line ends with a bare LF");
        QVERIFY2(raw.indexOf('\r', start) == end - 1, "a bare CR inside a line");
        QVERIFY2(end - 1 - start <= 998, qPrintable(u"a line of %1 octets"_s.arg(end - 1 - start)));
        start = end + 1;
    }
}

QByteArray pngBytes(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QList<Part> partsWith(const Received &mail, const QString &disposition)
{
    QList<Part> found;
    for (const Part &part : mail.parts) {
        if (part.disposition == disposition)
            found << part;
    }
    return found;
}

Part htmlPart(const Received &mail)
{
    for (const Part &part : mail.parts) {
        if (part.type == "text/html"_L1)
            return part;
    }
    return {};
}

// The text/plain alternative of an HTML message.
QString textVersion(const Received &mail)
{
    for (const Part &part : mail.parts) {
        if (part.type == "text/plain"_L1 && part.disposition.isEmpty()) {
            QString text = QString::fromUtf8(part.data);
            return text.replace("\r\n"_L1, "\n"_L1);
        }
    }
    return {};
}

// Content ids: one per inline part, unique, valid as RFC 5322 message ids,
// and telling nothing of the sender's folders.
void verifyContentIds(const Received &mail, const QString &folder)
{
    static const QRegularExpression msgId(
            u"^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*"
            u"@[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$"_s);
    QSet<QString> seen;
    const QStringList folderNames = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const Part &part : mail.parts) {
        if (part.disposition != "inline"_L1)
            continue;
        QVERIFY2(msgId.match(part.contentId).hasMatch(), qPrintable(part.contentId));
        QVERIFY2(!seen.contains(part.contentId), qPrintable(part.contentId));
        seen.insert(part.contentId);
        for (const QString &name : folderNames)
            QVERIFY2(!part.contentId.contains(name, Qt::CaseInsensitive),
                     qPrintable(part.contentId + u" holds "_s + name));
    }
}

// Every cid: address in the HTML part names an inline part.
void verifyImagesResolve(const Received &mail)
{
    QSet<QString> ids;
    for (const Part &part : partsWith(mail, u"inline"_s))
        ids.insert(part.contentId);
    for (const QString &reference : HtmlReferences::all(htmlPart(mail).data)) {
        if (reference.startsWith("cid:"_L1))
            QVERIFY2(ids.contains(reference.mid(4)), qPrintable(reference));
    }
}

// The inline part an image's src names, found through the received HTML.
QList<Part> imagesInOrder(const Received &mail)
{
    QList<Part> images;
    const QList<Part> inlines = partsWith(mail, u"inline"_s);
    for (const QString &reference : HtmlReferences::all(htmlPart(mail).data)) {
        if (!reference.startsWith("cid:"_L1))
            continue;
        for (const Part &part : inlines) {
            if (part.contentId == reference.mid(4))
                images << part;
        }
    }
    return images;
}

} // namespace

class TestMailDelivery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void connectionRows_data();
    void connectionRows();
    void silentServerTimesOut();
    void rejectedRecipient();
    void addressInjectionRefused_data();
    void addressInjectionRefused();
    void headerInjectionFolded();
    void plainTextMessage();
    void htmlMessage();
    void longSingleLineHtml();
    void onlyFilesInsideTheHtmlFolderAreEmbedded();
    void referencesRewrittenInPlace();
    void lookalikeNamesGetTheirOwnParts();
    void styleAndSrcsetImagesEmbedded();
    void nothingWrittenBesideTheHtml();
    void fileNamesCannotAddHeaders();
    void addressVerdicts_data();
    void addressVerdicts();
    void senderDomainChecks();
    void longHeadersStayWithinLineLimit();
    void placeholdersEscapedInHtmlOnly();
    void personalisedAsWritten_data();
    void personalisedAsWritten();
    void htmlCharsets_data();
    void htmlCharsets();

private:
    quint16 port(const QString &listener) const
    {
        return static_cast<quint16>(m_info.value("ports"_L1).toObject().value(listener).toInt());
    }
    OutgoingMail job(const QString &listener, const QString &connection,
                     const QString &password) const;
    QList<Received> inbox() const;
    // How many AUTH commands the listener has received so far.
    int authAttempts(const QString &listener) const;
    // Sends the HTML file with the references the interface finds in it; the
    // one message received, or an empty one.
    Received sendHtml(const QString &path, const QJsonObject &to = {},
                      const QStringList &attachments = {});

    QTemporaryDir m_work;
    LoopbackServers m_servers;
    QJsonObject m_info;
    QString m_password;
    MailLimits m_limits;
};

void TestMailDelivery::initTestCase()
{
    g_mime_init();
    QVERIFY(m_work.isValid());
    QDir().mkpath(m_work.path() + u"/servers"_s);
    const QString trouble = m_servers.start(m_work.path() + u"/servers"_s);
    QVERIFY2(trouble.isEmpty(), qPrintable(trouble));
    m_info = m_servers.info;
    m_password = m_info.value("password"_L1).toString();
    qputenv("PARVANE_SMTP_CA_FILE", m_info.value("ca"_L1).toString().toLocal8Bit());

    // Short limits keep the failure cases quick; nothing here is slow otherwise.
    m_limits.connectTimeoutMs = 2000;
    m_limits.idleTimeoutMs = 1000;
    m_limits.totalTimeoutMs = 2000;
    m_limits.downloadTimeoutMs = 1500;
    m_limits.downloadMaxBytes = 64 * 1024;
}

void TestMailDelivery::cleanupTestCase()
{
    m_servers.stop();
}

void TestMailDelivery::init()
{
    QDir folder(m_info.value("inbox"_L1).toString());
    for (const QString &name : folder.entryList(QDir::Files))
        folder.remove(name);
}

OutgoingMail TestMailDelivery::job(const QString &listener, const QString &connection,
                                   const QString &password) const
{
    OutgoingMail job;
    job.host = u"127.0.0.1"_s;
    job.port = port(listener);
    job.connection = connection;
    job.username = m_info.value("user"_L1).toString();
    job.password = password;
    job.senderName = u"Parvane test"_s;
    job.to = QJsonObject{{u"email"_s, u"bob@example.org"_s}, {u"fullname"_s, u"Bob"_s}};
    job.subject = u"Hello"_s;
    job.content = u"Hello Bob"_s;
    return job;
}

int TestMailDelivery::authAttempts(const QString &listener) const
{
    QFile log(m_info.value("inbox"_L1).toString() + u"/auth-attempts"_s);
    if (!log.open(QIODevice::ReadOnly))
        return 0;
    return int(log.readAll().split('\n').count(listener.toUtf8()));
}

QList<Received> TestMailDelivery::inbox() const
{
    QList<Received> mails;
    QDir folder(m_info.value("inbox"_L1).toString());
    for (const QString &name : folder.entryList({u"*.eml"_s}, QDir::Files, QDir::Name)) {
        QFile raw(folder.filePath(name));
        QFile meta(folder.filePath(name.chopped(4) + u".json"_s));
        if (!raw.open(QIODevice::ReadOnly) || !meta.open(QIODevice::ReadOnly))
            continue;
        Received mail = parse(raw.readAll());
        mail.envelope = QJsonDocument::fromJson(meta.readAll()).object();
        mails << mail;
    }
    return mails;
}

Received TestMailDelivery::sendHtml(const QString &path, const QJsonObject &to,
                                    const QStringList &attachments)
{
    OutgoingMail rich = job(u"plain"_s, u"None"_s, QString());
    if (!to.isEmpty())
        rich.to = to;
    rich.html = path;
    rich.contentLocalUrls = HtmlReferences::localInFile(path);
    rich.attachments = attachments;
    const QJsonObject verdict = Outgoing::send(rich, m_limits);
    if (verdict.value("error"_L1).toBool()) {
        qWarning().noquote() << verdict.value("text"_L1).toString();
        return {};
    }
    const QList<Received> mails = inbox();
    return mails.size() == 1 ? mails.first() : Received();
}

void TestMailDelivery::connectionRows_data()
{
    QTest::addColumn<QString>("listener");
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("password"); // "good", "bad" or ""
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("textPart");

    const QString queued = u"250 2.0.0 Ok: queued as"_s;
    const QString badLogin = u"535 5.7.8 Authentication credentials invalid"_s;
    // plain listener: no STARTTLS on offer
    QTest::newRow("None, password given: no login") << "plain"
                                                    << "None"
                                                    << "good" << true << false << false << queued;
    // Without STARTTLS on offer "Auto" never logs in: the password would travel in clear.
    QTest::newRow("Auto on a plain port: no login")
            << "plain"
            << "Auto"
            << "good" << false << false << false << "STARTTLS";
    QTest::newRow("Auto, empty password: no login") << "plain"
                                                    << "Auto"
                                                    << "" << true << false << false << queued;
    QTest::newRow("Auto, wrong password") << "starttls"
                                          << "Auto"
                                          << "bad" << false << false << true << badLogin;
    QTest::newRow("TLS without STARTTLS on offer")
            << "plain"
            << "TLS"
            << "good" << false << false << false << "STARTTLS";
    // STARTTLS listener: AUTH only after the upgrade
    QTest::newRow("TLS: STARTTLS then login") << "starttls"
                                              << "TLS"
                                              << "good" << true << true << true << queued;
    QTest::newRow("TLS, empty password: no login") << "starttls"
                                                   << "TLS"
                                                   << "" << true << false << true << queued;
    QTest::newRow("TLS, wrong password") << "starttls"
                                         << "TLS"
                                         << "bad" << false << false << true << badLogin;
    QTest::newRow("Auto upgrades when offered") << "starttls"
                                                << "Auto"
                                                << "good" << true << true << true << queued;
    QTest::newRow("unknown choice upgrades too") << "starttls"
                                                 << ""
                                                 << "good" << true << true << true << queued;
    QTest::newRow("None stays plain") << "starttls"
                                      << "None"
                                      << "good" << true << false << false << queued;
    // implicit TLS listener
    QTest::newRow("SSL: implicit TLS and login") << "smtps"
                                                 << "SSL"
                                                 << "good" << true << true << true << queued;
    QTest::newRow("SSL, wrong password") << "smtps"
                                         << "SSL"
                                         << "bad" << false << false << true << badLogin;
    // certificates that must not be trusted
    QTest::newRow("TLS, untrusted certificate")
            << "badstarttls"
            << "TLS"
            << "good" << false << false << false << "is not trusted, so nothing was sent";
    QTest::newRow("Auto, untrusted certificate")
            << "badstarttls"
            << "Auto"
            << "good" << false << false << false << "is not trusted, so nothing was sent";
    QTest::newRow("SSL, untrusted certificate")
            << "badsmtps"
            << "SSL"
            << "good" << false << false << false << "is not trusted, so nothing was sent";
    QTest::newRow("SSL, certificate for another host")
            << "wrongname"
            << "SSL"
            << "good" << false << false << false << "is not trusted, so nothing was sent";
    // the wrong connection type for the port
    QTest::newRow("SSL on a STARTTLS port")
            << "starttls"
            << "SSL"
            << "good" << false << false << false << "No secure connection could be made with";
    // nobody listening
    QTest::newRow("refused port") << "refused"
                                  << "None"
                                  << "" << false << false << false
                                  << "Connection refused by 127.0.0.1:";
}

void TestMailDelivery::connectionRows()
{
    QFETCH(QString, listener);
    QFETCH(QString, connection);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    QFETCH(bool, loggedIn);
    QFETCH(bool, tls);
    QFETCH(QString, textPart);

    const QString secret = password == "good"_L1  ? m_password
                           : password == "bad"_L1 ? u"wrong"_s
                                                  : QString();
    const int attemptsBefore = authAttempts(listener);
    const QJsonObject verdict = Outgoing::send(job(listener, connection, secret), m_limits);
    QCOMPARE(verdict.value("error"_L1).toBool(), !accepted);
    const QString text = verdict.value("text"_L1).toString();
    QVERIFY2(text.contains(textPart, Qt::CaseInsensitive), qPrintable(text));
    // Refused for want of TLS: no AUTH command reached the server.
    if (textPart == "STARTTLS"_L1)
        QCOMPARE(authAttempts(listener), attemptsBefore);

    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), accepted ? 1 : 0);
    if (!accepted)
        return;
    QVERIFY2(text.startsWith(u"250 2.0.0 Ok: queued as Q"_s), qPrintable(text));
    const QJsonObject envelope = mails.first().envelope;
    QCOMPARE(envelope.value("listener"_L1).toString(), listener);
    QCOMPARE(envelope.value("tls"_L1).toBool(), tls);
    QCOMPARE(envelope.value("login"_L1).toString(),
             loggedIn ? m_info.value("user"_L1).toString() : QString());
    if (loggedIn)
        QCOMPARE(envelope.value("mechanism"_L1).toString(), u"LOGIN"_s);
    QCOMPARE(envelope.value("mail_from"_L1).toString(), m_info.value("user"_L1).toString());
    QCOMPARE(envelope.value("rcpt_tos"_L1).toArray(), QJsonArray{u"bob@example.org"_s});
}

void TestMailDelivery::silentServerTimesOut()
{
    // The interface must keep running while the server keeps us waiting.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(50);

    QElapsedTimer clock;
    clock.start();
    const QJsonObject verdict = Outgoing::send(job(u"silent"_s, u"Auto"_s, m_password), m_limits);
    const qint64 elapsed = clock.elapsed();

    QVERIFY(verdict.value("error"_L1).toBool());
    const QString text = verdict.value("text"_L1).toString();
    QVERIFY2(text.contains("timed out"_L1, Qt::CaseInsensitive)
                     || text.contains("timeout"_L1, Qt::CaseInsensitive),
             qPrintable(text));
    QVERIFY2(elapsed < 5000, qPrintable(QString::number(elapsed)));
    QVERIFY2(ticks >= 10, qPrintable(u"the event loop ran %1 ticks"_s.arg(ticks)));
}

void TestMailDelivery::rejectedRecipient()
{
    OutgoingMail rejected = job(u"plain"_s, u"None"_s, QString());
    rejected.to[u"email"_s] = u"reject-me@example.org"_s;
    const QJsonObject verdict = Outgoing::send(rejected, m_limits);
    QVERIFY(verdict.value("error"_L1).toBool());
    QCOMPARE(verdict.value("text"_L1).toString(),
             u"The server 127.0.0.1 says this address does not exist. (550 5.1.1 "
             "<reject-me@example.org>: Recipient address rejected: User unknown)"_s);
    QVERIFY(inbox().isEmpty());
}

void TestMailDelivery::addressInjectionRefused_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("recipient");
    QTest::newRow("recipient with CR LF and a command")
            << "tester@localhost"
            << "bob@example.org>\r\nRCPT TO:<victim@example.org";
    QTest::newRow("recipient with LF") << "tester@localhost"
                                       << "bob@example.org\nvictim@example.org";
    QTest::newRow("recipient with angle bracket") << "tester@localhost"
                                                  << "bob@example.org>";
    QTest::newRow("sender with CR") << "tester@localhost\rRSET"
                                    << "bob@example.org";
    QTest::newRow("sender with angle bracket") << "<tester@localhost"
                                               << "bob@example.org";
}

void TestMailDelivery::addressInjectionRefused()
{
    QFETCH(QString, sender);
    QFETCH(QString, recipient);
    OutgoingMail bad = job(u"plain"_s, u"None"_s, QString());
    bad.username = sender;
    bad.to[u"email"_s] = recipient;
    const QJsonObject verdict = Outgoing::send(bad, m_limits);
    QVERIFY(verdict.value("error"_L1).toBool());
    QVERIFY2(verdict.value("text"_L1).toString().contains("refused"_L1),
             qPrintable(verdict.value("text"_L1).toString()));
    QVERIFY(inbox().isEmpty());
}

void TestMailDelivery::headerInjectionFolded()
{
    OutgoingMail sneaky = job(u"plain"_s, u"None"_s, QString());
    sneaky.subject = u"Hello\r\nBcc: victim@example.org"_s;
    sneaky.senderName = u"Eve\r\nX-Injected: yes"_s;
    sneaky.to[u"fullname"_s] = u"Bob\nReply-To: evil@example.org"_s;
    sneaky.senderName += u"\u2028X-Nul:\0 yes"_s;
    const QJsonObject verdict = Outgoing::send(sneaky, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));

    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    const Received &mail = mails.first();
    verifyWireFormat(mail.raw);
    QCOMPARE(mail.subject, u"Hello Bcc: victim@example.org"_s);
    QCOMPARE(mail.fromName, u"Eve X-Injected: yes X-Nul:  yes"_s);
    QCOMPARE(mail.toName, u"Bob Reply-To: evil@example.org"_s);
    QVERIFY(!mail.headerNames.contains(u"bcc"_s));
    QVERIFY(!mail.headerNames.contains(u"x-injected"_s));
    QVERIFY(!mail.headerNames.contains(u"x-nul"_s));
    QVERIFY(!mail.headerNames.contains(u"reply-to"_s));
    QCOMPARE(mail.envelope.value("rcpt_tos"_L1).toArray(), QJsonArray{u"bob@example.org"_s});
}

void TestMailDelivery::plainTextMessage()
{
    QTemporaryDir folder;
    OutgoingMail text = job(u"starttls"_s, u"TLS"_s, m_password);
    text.subject = u"Réunion à Noël — café"_s;
    text.senderName = u"Amélie Café"_s;
    text.to = QJsonObject{{u"email"_s, u"bob@example.org"_s},
                          {u"fullname"_s, u"Noël Lefèvre"_s},
                          {u"firstname"_s, u"Zoé"_s},
                          {u"company"_s, u""_s},
                          {u"age"_s, 42}};
    text.content
            = u"Bonjour {{firstname}} {{FIRSTNAME}} {{company}} {{age}},\n.\n.caché\n..deux\nÀ bientôt — café"_s;
    // A missing HTML file falls back to the text; its references are ignored.
    text.html = folder.filePath(u"absent.html"_s);
    text.contentLocalUrls = {u"data:image/png;base64,"_s
                             + QString::fromLatin1(pngBytes(2, 2, Qt::red).toBase64())};
    text.attachments = {QString(), folder.filePath(u"missing.pdf"_s)};

    const QJsonObject verdict = Outgoing::send(text, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));
    QVERIFY(!QFileInfo::exists(folder.filePath(u"Parvane"_s)));

    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    const Received &mail = mails.first();
    verifyWireFormat(mail.raw);
    QCOMPARE(mail.subject, text.subject);
    QCOMPARE(mail.fromName, u"Amélie Café"_s);
    QCOMPARE(mail.fromAddress, u"tester@localhost"_s);
    QCOMPARE(mail.toName, u"Noël Lefèvre"_s);
    QCOMPARE(mail.toAddress, u"bob@example.org"_s);
    for (const char *header : {"date", "message-id", "mime-version"})
        QVERIFY2(mail.headerNames.contains(QString::fromLatin1(header)), header);
    // Non-ASCII headers travel encoded, never as raw 8-bit bytes.
    const QByteArray headerBlock = mail.raw.left(mail.raw.indexOf("\r\n\r\n"));
    for (const char c : headerBlock)
        QVERIFY2(static_cast<unsigned char>(c) < 0x80, "8-bit byte in the headers");
    QVERIFY(headerBlock.toLower().contains("=?utf-8?")); // charset names are case-insensitive

    // A plain-text message without attachments is one text part, nothing around it.
    QCOMPARE(mail.structure, u"text/plain"_s);
    QCOMPARE(mail.parts.size(), 1);
    const Part &body = mail.parts.first();
    QCOMPARE(body.type, u"text/plain"_s);
    QCOMPARE(body.charset.toLower(), u"utf-8"_s);
    QCOMPARE(body.encoding, u"quoted-printable"_s);
    QString decoded = QString::fromUtf8(body.data);
    decoded.replace("\r\n"_L1, "\n"_L1);
    // As the whole message body, the text ends with the message's last line end.
    if (decoded.endsWith(QLatin1Char('\n')))
        decoded.chop(1);
    QCOMPARE(decoded,
             u"Bonjour Zoé {{FIRSTNAME}} {{company}} {{age}},\n.\n.caché\n..deux\nÀ bientôt — café"_s);
}

void TestMailDelivery::htmlMessage()
{
    QTemporaryDir root;
    const QString html = root.filePath(u"html"_s);
    QVERIFY(QDir().mkpath(html));
    const QString web = u"http://127.0.0.1:%1"_s.arg(port(u"http"_s));

    writeFile(html + u"/logo.png"_s, pngBytes(4, 3, Qt::blue));
    writeFile(html + u"/style.css"_s, "body { color: red; }\n\np { margin: 0; }\n");
    writeFile(html + u"/secret.txt"_s, "TOP SECRET: the user's private notes\n");
    writeFile(html + u"/key.pem"_s,
              "-----BEGIN PRIVATE KEY-----\nMIIB\n-----END PRIVATE KEY-----\n");
    writeFile(root.filePath(u"Récapitulatif été.txt"_s), "Résumé des ventes\n");
    writeFile(root.filePath(u"report.pdf"_s),
              "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\ntrailer\n<<>>\n%%EOF\n");
    const QString data0 = u"data:image/png;base64,"_s
                          + QString::fromLatin1(pngBytes(5, 5, Qt::green).toBase64());
    const QString data1 = u"data:image/png;base64,"_s
                          + QString::fromLatin1(pngBytes(6, 2, Qt::yellow).toBase64());
    const QStringList references = {
            u"logo.png"_s,
            u"style.css"_s,
            data0,
            data1,
            web + u"/image.png"_s,
            web + u"/missing"_s,
            web + u"/page.html"_s,
            web + u"/hang"_s,
            web + u"/big"_s,
            u"secret.txt"_s,
            u"key.pem"_s,
            u"nothere.png"_s,
            u"logo.png"_s,
    };
    const QString source
            = u"<html>\n<body>\n\n<p>Bonjour {{firstname}} {{FIRSTNAME}} de {{company}}</p>\n"_s
              u"<img src=\"logo.png\"><img src=\"logo.png\" alt=\"again\">\n"_s
              u"<img src=\""_s
              + data0 + u"\"><img src=\""_s + data1
              + u"\">\n"_s
                u"<img src=\""_s
              + references[4] + u"\"><img src=\""_s + references[5]
              + u"\">\n"_s
                u"<img src=\""_s
              + references[6] + u"\"><img src=\""_s + references[7]
              + u"\">\n"_s
                u"<img src=\""_s
              + references[8]
              + u"\"><img src=\"nothere.png\">\n"_s
                u"<a href=\"secret.txt\">notes</a><a href=\"key.pem\">key</a><link href=\"style.css\">\n"_s
                u"</body>\n</html>\n"_s;
    writeFile(html + u"/mail.html"_s, source.toUtf8());

    OutgoingMail rich = job(u"smtps"_s, u"SSL"_s, m_password);
    rich.to = QJsonObject{{u"email"_s, u"bob@example.org"_s},
                          {u"fullname"_s, u"Bob"_s},
                          {u"firstname"_s, u"Zoé"_s},
                          {u"company"_s, u"Café & Cie"_s}};
    rich.html = html + u"/mail.html"_s;
    rich.contentLocalUrls = references;
    rich.attachments = {root.filePath(u"Récapitulatif été.txt"_s), QString(),
                        root.filePath(u"absent.doc"_s), root.filePath(u"report.pdf"_s)};

    const QJsonObject verdict = Outgoing::send(rich, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));

    // Data images and downloads are built in memory: nothing is written beside the HTML file.
    QCOMPARE(QDir(html).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{u"key.pem"_s, u"logo.png"_s, u"mail.html"_s, u"secret.txt"_s,
                          u"style.css"_s}));

    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    const Received &mail = mails.first();
    verifyWireFormat(mail.raw);
    QVERIFY2(!mail.raw.contains(html.toUtf8()), "the local folder shows in the message");
    QVERIFY(!mail.raw.contains("TOP SECRET"));
    QVERIFY(!mail.raw.contains("PRIVATE KEY"));
    QVERIFY(!mail.raw.contains(QByteArray("TOP SECRET").toBase64()));

    // The text version and the HTML with its inline images are alternatives;
    // the attachments come after them.
    QCOMPARE(mail.structure,
             u"multipart/mixed(multipart/alternative(text/plain,multipart/related(text/html,"
             u"image/png,image/png,image/png,image/png)),text/plain,application/pdf)"_s);
    verifyContentIds(mail, root.path());
    verifyImagesResolve(mail);

    // Inline parts in the order the HTML first names them; data images are
    // 0.png and 1.png, the web image remote_2 (the failed downloads counted too).
    const QStringList names = {u"logo.png"_s, u"0.png"_s, u"1.png"_s, u"remote_2"_s};
    const QList<QSize> sizes = {{4, 3}, {5, 5}, {6, 2}, {2, 2}};
    const QList<Part> inlines = partsWith(mail, u"inline"_s);
    QCOMPARE(inlines.size(), 4);
    for (int i = 0; i < inlines.size(); ++i) {
        const Part &part = inlines.at(i);
        QCOMPARE(part.filename, names[i]);
        QCOMPARE(part.name, names[i]);
        QCOMPARE(QImage::fromData(part.data).size(), sizes[i]);
    }
    const QList<Part> attachments = partsWith(mail, u"attachment"_s);
    QCOMPARE(attachments.size(), 2);
    const Part &summary = attachments.at(0);
    QCOMPARE(summary.filename, u"Récapitulatif été.txt"_s);
    QCOMPARE(summary.name, u"Récapitulatif été.txt"_s);
    QCOMPARE(summary.data, QByteArray("Résumé des ventes\n"));
    // A text attachment says how its text is written.
    QCOMPARE(summary.charset.toLower(), u"utf-8"_s);
    QVERIFY(mail.raw.contains("filename*="));
    QCOMPARE(attachments.at(1).filename, u"report.pdf"_s);

    const Part body = htmlPart(mail);
    QCOMPARE(body.charset.toLower(), u"utf-8"_s);
    QString decoded = QString::fromUtf8(body.data);
    decoded.replace("\r\n"_L1, "\n"_L1);
    // Placeholders: exact keys only, values escaped as HTML; the style sheet
    // right after <body> (there is no </head>); every reference to an
    // embedded file rewritten; the rest left as written.
    QVERIFY2(decoded.startsWith(u"<html>\n<body><style type='text/css'>body { color: red; }\np { "
                                u"margin: 0; }</style>\n"
                                u"<p>Bonjour Zoé {{FIRSTNAME}} de Café &amp; Cie</p>"_s),
             qPrintable(decoded.left(300)));
    QCOMPARE(decoded.count(u"cid:"_s + inlines.at(0).contentId), 2);
    QCOMPARE(decoded.count(u"cid:"_s + inlines.at(1).contentId), 1);
    QCOMPARE(decoded.count(u"cid:"_s + inlines.at(2).contentId), 1);
    QCOMPARE(decoded.count(u"cid:"_s + inlines.at(3).contentId), 1);
    QVERIFY(!decoded.contains(u"data:image"_s));
    for (const char *kept :
         {"/missing\"", "/page.html\"", "/hang\"", "/big\"", "href=\"secret.txt\"",
          "href=\"key.pem\"", "src=\"nothere.png\"", "href=\"style.css\""})
        QVERIFY2(decoded.contains(QString::fromUtf8(kept)), kept);
    QCOMPARE(decoded.count(u"cid:"_s), 5);

    // The text version: the same personalised words, no markup, links kept.
    const QString text = textVersion(mail);
    QVERIFY2(text.contains(u"Bonjour Zoé {{FIRSTNAME}} de Café & Cie"_s), qPrintable(text));
    QVERIFY2(text.contains(u"notes"_s) && text.contains(u"key"_s), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1Char('<')) && !text.contains(u"color: red"_s), qPrintable(text));
}

void TestMailDelivery::longSingleLineHtml()
{
    QTemporaryDir folder;
    QString line = u"<html><body><p>"_s;
    while (line.size() < 5000)
        line += u"Réunion à Noël — café. "_s;
    line += u"</p></body></html>"_s;
    writeFile(folder.filePath(u"long.html"_s), line.toUtf8());

    OutgoingMail longOne = job(u"starttls"_s, u"Auto"_s, m_password);
    longOne.html = folder.filePath(u"long.html"_s);
    longOne.subject = QString(300, QLatin1Char('x')) + u" é"_s;
    const QJsonObject verdict = Outgoing::send(longOne, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));

    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    verifyWireFormat(mails.first().raw);
    QCOMPARE(mails.first().subject, longOne.subject);
    QCOMPARE(mails.first().structure, u"multipart/alternative(text/plain,text/html)"_s);
    QCOMPARE(QString::fromUtf8(htmlPart(mails.first()).data), line);
    QVERIFY(textVersion(mails.first()).startsWith(u"Réunion à Noël — café. Réunion"_s));
}

void TestMailDelivery::onlyFilesInsideTheHtmlFolderAreEmbedded()
{
    // A template archive restores symbolic links; a reference may climb out
    // with ../ or be absolute; a "style sheet" may be any text file.
    QTemporaryDir root;
    const QString html = root.filePath(u"template"_s);
    QVERIFY(QDir().mkpath(html + u"/img"_s));
    writeFile(root.filePath(u"id_ed25519"_s),
              "-----BEGIN OPENSSH PRIVATE KEY-----\nb3BlbnNzaC1rZXktdjEA\n");
    writeFile(root.filePath(u"outside.png"_s), pngBytes(7, 7, Qt::red));
    writeFile(html + u"/img/inside.png"_s, pngBytes(3, 3, Qt::blue));
    writeFile(html + u"/theme.css"_s, "h1 { color: navy; }\n");
    writeFile(html + u"/binary.css"_s, QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11));
    QVERIFY(QFile::link(root.filePath(u"id_ed25519"_s), html + u"/style.css"_s));
    QVERIFY(QFile::link(root.filePath(u"outside.png"_s), html + u"/linked.png"_s));
    QVERIFY(QFile::link(html + u"/img/inside.png"_s, html + u"/alias.png"_s));
    QVERIFY(QFile::link(root.path(), html + u"/up"_s));
    writeFile(html + u"/mail.html"_s,
              (u"<html><head><link rel=stylesheet href=\"style.css\"><link rel=stylesheet href=\"theme.css\">"_s
               u"<link rel=stylesheet href=\"binary.css\"><link rel=stylesheet href=\"../id_ed25519.css\"></head><body>"_s
               u"<img src=\"../outside.png\"><img src=\""_s
               + root.filePath(u"outside.png"_s)
               + u"\">"_s
                 u"<img src=\"file://"_s
               + root.filePath(u"outside.png"_s)
               + u"\"><img src=\"linked.png\">"_s
                 u"<img src=\"up/outside.png\"><img src=\"img/../../outside.png\">"_s
                 u"<img src=\"alias.png\"><img src=\"img/inside.png\"></body></html>"_s)
                      .toUtf8());

    const Received mail = sendHtml(html + u"/mail.html"_s);
    QVERIFY(!mail.raw.isEmpty());
    QVERIFY(!mail.raw.contains("OPENSSH"));
    QVERIFY(!mail.raw.contains("b3BlbnNzaC1rZXktdjEA"));
    QVERIFY(!mail.raw.contains(QByteArray("-----BEGIN OPENSSH").toBase64().left(12)));
    // Only the picture inside the tree, reached by two names, is embedded, once.
    QCOMPARE(mail.structure,
             u"multipart/alternative(text/plain,multipart/related(text/html,image/png))"_s);
    QCOMPARE(QImage::fromData(partsWith(mail, u"inline"_s).first().data).size(), QSize(3, 3));
    verifyImagesResolve(mail);
    QString body = QString::fromUtf8(htmlPart(mail).data);
    body.replace("\r\n"_L1, "\n"_L1);
    QCOMPARE(body.count(u"<style"_s), 1);
    QVERIFY(body.contains(u"h1 { color: navy; }"_s));
    for (const QString &kept :
         {u"src=\"../outside.png\""_s, u"src=\"linked.png\""_s, u"src=\"up/outside.png\""_s,
          u"src=\"img/../../outside.png\""_s, u"href=\"style.css\""_s})
        QVERIFY2(body.contains(kept), qPrintable(kept));
    QCOMPARE(body.count(u"cid:"_s), 2);
}

void TestMailDelivery::referencesRewrittenInPlace()
{
    QTemporaryDir folder;
    QVERIFY(QDir().mkpath(folder.filePath(u"img"_s)));
    writeFile(folder.filePath(u"logo.png"_s), pngBytes(1, 1, Qt::red));
    writeFile(folder.filePath(u"footer-logo.png"_s), pngBytes(2, 1, Qt::green));
    writeFile(folder.filePath(u"img/a.png"_s), pngBytes(3, 1, Qt::blue));
    writeFile(folder.filePath(u"Tom & Jerry.png"_s), pngBytes(4, 1, Qt::yellow));
    writeFile(folder.filePath(u"my photo.png"_s), pngBytes(5, 1, Qt::cyan));
    // "logo.png" also stands in the text and in an attribute that is no reference.
    writeFile(folder.filePath(u"mail.html"_s),
              "<html><body><p title=\"logo.png\">See logo.png</p>"
              "<img src=\"footer-logo.png\"><img src=\"logo.png\"><img src='./img/a.png'><img "
              "src=img/a.png>"
              "<img src=\"Tom &amp; Jerry.png\"><img src=\"Tom &#38; Jerry.png\">"
              "<img src=\"my%20photo.png\"><img src=\"./logo.png\"></body></html>");

    const Received mail = sendHtml(folder.filePath(u"mail.html"_s));
    QVERIFY(!mail.raw.isEmpty());
    verifyContentIds(mail, folder.path());
    verifyImagesResolve(mail);
    // Five files, five parts, whichever spellings name them.
    QCOMPARE(partsWith(mail, u"inline"_s).size(), 5);
    QList<int> widths;
    for (const Part &image : imagesInOrder(mail))
        widths << QImage::fromData(image.data).width();
    QCOMPARE(widths, (QList<int>{2, 1, 3, 3, 4, 4, 5, 1}));
    QString body = QString::fromUtf8(htmlPart(mail).data);
    body.replace("\r\n"_L1, "\n"_L1);
    QVERIFY(body.contains(u"<p title=\"logo.png\">See logo.png</p>"_s));
    QVERIFY(!body.contains(u"footer-cid"_s));
    for (const QString &reference : HtmlReferences::all(body.toUtf8()))
        QVERIFY2(reference.startsWith(u"cid:"_s), qPrintable(reference));
    // Quotes stay as written around the new value.
    QVERIFY(body.contains(u"src='cid:"_s));
}

void TestMailDelivery::lookalikeNamesGetTheirOwnParts()
{
    QTemporaryDir folder;
    const QStringList names = {u"图片.png"_s, u"照片.png"_s, u"logo-1.png"_s, u"logo_1.png"_s};
    QString source = u"<html><body>"_s;
    for (int i = 0; i < names.size(); ++i) {
        writeFile(folder.filePath(names[i]), pngBytes(i + 1, 1, Qt::red));
        source += u"<img src=\""_s + names[i] + u"\">"_s;
    }
    writeFile(folder.filePath(u"mail.html"_s), (source + u"</body></html>"_s).toUtf8());

    const Received mail = sendHtml(folder.filePath(u"mail.html"_s));
    QVERIFY(!mail.raw.isEmpty());
    verifyContentIds(mail, folder.path());
    verifyImagesResolve(mail);
    QList<int> widths;
    for (const Part &image : imagesInOrder(mail))
        widths << QImage::fromData(image.data).width();
    QCOMPARE(widths, (QList<int>{1, 2, 3, 4}));
    QStringList filenames;
    for (const Part &part : partsWith(mail, u"inline"_s))
        filenames << part.filename;
    QCOMPARE(filenames, names);
}

void TestMailDelivery::styleAndSrcsetImagesEmbedded()
{
    // Background images of style sheets, style elements and style attributes,
    // and the pictures of a srcset, as templates from the web write them.
    QTemporaryDir root;
    const QString html = root.filePath(u"template"_s);
    QVERIFY(QDir().mkpath(html + u"/img"_s));
    QVERIFY(QDir().mkpath(html + u"/css"_s));
    writeFile(root.filePath(u"secret.png"_s), pngBytes(9, 1, Qt::black));
    writeFile(html + u"/img/a.png"_s, pngBytes(1, 1, Qt::red));
    writeFile(html + u"/img/a2.png"_s, pngBytes(2, 1, Qt::green));
    writeFile(html + u"/img/bg.png"_s, pngBytes(3, 1, Qt::blue));
    writeFile(html + u"/img/c.png"_s, pngBytes(4, 1, Qt::cyan));
    writeFile(html + u"/css/site.css"_s, "body { background: url(\"../img/bg.png\") }\n"
                                         ".x { background: url(../../secret.png) }\n");
    writeFile(html + u"/mail.html"_s,
              "<html><head><link rel=stylesheet href=\"css/site.css\">"
              "<style>.h { background: url(img/a.png) }</style></head><body>"
              "<img src=\"img/a.png\" srcset=\"img/a.png 1x, img/a2.png 2x\">"
              "<div style=\"background-image: url(&quot;img/bg.png&quot;)\">x</div>"
              "<div style=\"font-family: &copy;x; background: url(img/c.png)\">y</div>"
              "</body></html>");

    const Received mail = sendHtml(html + u"/mail.html"_s);
    QVERIFY(!mail.raw.isEmpty());
    verifyContentIds(mail, root.path());
    verifyImagesResolve(mail);
    // Four files, four parts, however many times and ways they are named.
    QList<int> widths;
    for (const Part &part : partsWith(mail, u"inline"_s))
        widths << QImage::fromData(part.data).width();
    std::sort(widths.begin(), widths.end());
    QCOMPARE(widths, (QList<int>{1, 2, 3, 4}));
    QString body = QString::fromUtf8(htmlPart(mail).data);
    body.replace("\r\n"_L1, "\n"_L1);
    QCOMPARE(body.count(u"cid:"_s), 7);
    // A value with a character reference the mapping does not follow is
    // written anew, its other text unchanged in meaning.
    QVERIFY(body.contains(u"font-family: ©x; background: url(cid:"_s));
    QVERIFY(!body.contains(u"img/"_s));
    // The sheet's reference out of the folder tree stays as written.
    QVERIFY(body.contains(u"url(../../secret.png)"_s));
    QVERIFY(body.contains(u"url(&quot;cid:"_s));
    static const QRegularExpression cid(u"cid:([^)\"'&\\s,]+)"_s);
    QSet<QString> ids;
    for (const Part &part : partsWith(mail, u"inline"_s))
        ids.insert(part.contentId);
    for (auto it = cid.globalMatch(body); it.hasNext();) {
        const QString id = it.next().captured(1);
        QVERIFY2(ids.contains(id), qPrintable(id));
    }
}

void TestMailDelivery::nothingWrittenBesideTheHtml()
{
    // A read-only folder, with a planted "Parvane/0.png" link to a file that
    // must not be overwritten.
    QTemporaryDir root;
    const QString html = root.filePath(u"ro"_s);
    QVERIFY(QDir().mkpath(html + u"/Parvane"_s));
    writeFile(root.filePath(u"victim.txt"_s), "keep me\n");
    QVERIFY(QFile::link(root.filePath(u"victim.txt"_s), html + u"/Parvane/0.png"_s));
    const QString data0 = u"data:image/png;base64,"_s
                          + QString::fromLatin1(pngBytes(5, 5, Qt::green).toBase64());
    const QString data1 = u"data:image/png;base64,"_s
                          + QString::fromLatin1(pngBytes(6, 2, Qt::yellow).toBase64());
    writeFile(html + u"/mail.html"_s, (u"<p><img src=\""_s + data0 + u"\"><img src=\""_s + data1
                                       + u"\"><img src=\""_s + data0 + u"\"></p>"_s)
                                              .toUtf8());
    QVERIFY(QFile::setPermissions(html + u"/Parvane"_s, QFile::ReadOwner | QFile::ExeOwner));
    QVERIFY(QFile::setPermissions(html, QFile::ReadOwner | QFile::ExeOwner));
    const QStringList before = QDir(html).entryList(QDir::AllEntries | QDir::NoDotAndDotDot
                                                    | QDir::Hidden);

    const Received mail = sendHtml(html + u"/mail.html"_s);
    QFile::setPermissions(html, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(html + u"/Parvane"_s,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!mail.raw.isEmpty());
    QCOMPARE(QDir(html).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
    QCOMPARE(QDir(html + u"/Parvane"_s)
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"0.png"_s});
    QFile victim(root.filePath(u"victim.txt"_s));
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("keep me\n"));

    // The same data image twice is one part; the part names stay 0.png, 1.png.
    const QList<Part> inlines = partsWith(mail, u"inline"_s);
    QCOMPARE(inlines.size(), 2);
    QCOMPARE(inlines.at(0).filename, u"0.png"_s);
    QCOMPARE(inlines.at(1).filename, u"1.png"_s);
    QCOMPARE(QImage::fromData(inlines.at(0).data).size(), QSize(5, 5));
    QCOMPARE(QImage::fromData(inlines.at(1).data).size(), QSize(6, 2));
    verifyImagesResolve(mail);
    QCOMPARE(imagesInOrder(mail).size(), 3);
}

void TestMailDelivery::fileNamesCannotAddHeaders()
{
    QTemporaryDir folder;
    const QString evilAttachment = folder.filePath(u"report\r\nX-Evil: 1.txt"_s);
    const QString evilImage = u"pic\nX-Evil: 2.png"_s;
    const QString longName = QString(400, QLatin1Char('n')) + u".txt"_s.left(4);
    writeFile(evilAttachment, "numbers\n");
    writeFile(folder.filePath(longName.left(250)), "long\n");
    writeFile(folder.filePath(evilImage), pngBytes(2, 2, Qt::red));
    writeFile(folder.filePath(u"mail.html"_s), "<p><img src=\"pic&#10;X-Evil: 2.png\"></p>");

    const QJsonObject to{{u"email"_s, u"bob@example.org"_s},
                         {u"fullname"_s, QString(1500, QLatin1Char('B'))}};
    const Received mail = sendHtml(folder.filePath(u"mail.html"_s), to,
                                   {evilAttachment, folder.filePath(longName.left(250))});
    QVERIFY(!mail.raw.isEmpty());
    verifyWireFormat(mail.raw);
    QVERIFY(!mail.partHeaderNames.contains(u"x-evil"_s));
    QVERIFY(!mail.headerNames.contains(u"x-evil"_s));
    QCOMPARE(mail.toName, QString(1500, QLatin1Char('B')));
    const QList<Part> attachments = partsWith(mail, u"attachment"_s);
    QCOMPARE(attachments.size(), 2);
    QCOMPARE(attachments.at(0).filename, u"report X-Evil: 1.txt"_s);
    QCOMPARE(attachments.at(0).data, QByteArray("numbers\n"));
    QCOMPARE(attachments.at(1).filename, longName.left(250));
    const QList<Part> inlines = partsWith(mail, u"inline"_s);
    QCOMPARE(inlines.size(), 1);
    QCOMPARE(inlines.first().filename, u"pic X-Evil: 2.png"_s);
}

void TestMailDelivery::addressVerdicts_data()
{
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("why"); // part of the refusal, or "" when it is sent
    QTest::addColumn<QString>("envelope");
    const QString longLocal = QString(1500 - 12, QLatin1Char('a'));
    QTest::newRow("1,500 characters") << longLocal + u"@example.org"_s << "254 octets"
                                      << "";
    QTest::newRow("NUL") << u"bob\0x@example.org"_s << "NUL"
                         << "";
    QTest::newRow("space") << "bob smith@example.org"
                           << "space"
                           << "";
    QTest::newRow("tab") << "bob\t@example.org"
                         << "space"
                         << "";
    QTest::newRow("comma") << "bob@example.org,eve@example.org"
                           << "comma"
                           << "";
    QTest::newRow("non-ASCII local part") << u"zoé@example.org"_s << "SMTPUTF8"
                                          << "";
    QTest::newRow("non-ASCII domain in its ASCII form") << u"bob@café.example"_s << ""
                                                        << "bob@xn--caf-dma.example";
    QTest::newRow("254 octets pass")
            << QString(254 - 12, QLatin1Char('a')) + u"@example.org"_s << ""
            << QString(254 - 12, QLatin1Char('a')) + u"@example.org"_s;
}

void TestMailDelivery::addressVerdicts()
{
    QFETCH(QString, recipient);
    QFETCH(QString, why);
    QFETCH(QString, envelope);
    OutgoingMail one = job(u"plain"_s, u"None"_s, QString());
    one.to[u"email"_s] = recipient;
    const QJsonObject verdict = Outgoing::send(one, m_limits);
    const QString text = verdict.value("text"_L1).toString();
    if (!why.isEmpty()) {
        QVERIFY(verdict.value("error"_L1).toBool());
        QVERIFY2(text.startsWith(u"Recipient address refused: "_s) && text.contains(why),
                 qPrintable(text));
        QVERIFY(inbox().isEmpty());
        return;
    }
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(text));
    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    verifyWireFormat(mails.first().raw);
    QCOMPARE(mails.first().envelope.value("rcpt_tos"_L1).toArray(), QJsonArray{envelope});
    QVERIFY(mails.first().raw.contains(envelope.toUtf8()));
}

// What a sender's domain publishes, as the summary of a run reports it,
// against a name server that answers for the test's domains.
void TestMailDelivery::senderDomainChecks()
{
    QProcess dns;
    dns.setProgram(u"/usr/sbin/dnsmasq"_s);
    dns.setArguments({u"--keep-in-foreground"_s,
                      u"--conf-file=/dev/null"_s,
                      u"--port=53"_s,
                      u"--listen-address=127.0.84.3"_s,
                      u"--bind-interfaces"_s,
                      u"--no-resolv"_s,
                      u"--no-hosts"_s,
                      u"--user=root"_s,
                      u"--local=/test/"_s,
                      u"--txt-record=good.test,v=spf1 ip4:127.0.0.0/8 -all"_s,
                      u"--txt-record=_dmarc.good.test,v=DMARC1; p=reject; rua=mailto:d@good.test"_s,
                      u"--mx-host=good.test,mx.good.test,10"_s,
                      u"--host-record=mx.good.test,127.0.0.20"_s,
                      u"--host-record=smtp.good.test,127.0.0.5"_s,
                      u"--txt-record=_spf.good.test,v=spf1 a:smtp.good.test -all"_s,
                      u"--txt-record=other.test,v=spf1 ip4:192.0.2.0/24 -all"_s,
                      u"--txt-record=_dmarc.other.test,v=DMARC1; p=none"_s,
                      u"--txt-record=soft.test,v=spf1 ip4:192.0.2.0/24 ~all"_s,
                      u"--txt-record=incl.test,v=spf1 include:_spf.good.test ~all"_s,
                      u"--txt-record=viamx.test,v=spf1 mx -all"_s,
                      u"--mx-host=viamx.test,mx.good.test,10"_s,
                      u"--txt-record=macro.test,v=spf1 exists:%{i}.x.test -all"_s,
                      u"--txt-record=news.good.test,v=spf1 ip4:127.0.0.1 -all"_s,
                      u"--txt-record=fails.test,v=spf1 a:host.unanswered.example -all"_s,
                      u"--txt-record=junk.test,v=spf1 a:smtp.good.test/zz -all"_s,
                      u"--txt-record=twice.test,v=spf1 -all"_s,
                      u"--txt-record=twice.test,v=spf1 +all"_s});
    dns.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    dns.start();
    QVERIFY2(dns.waitForStarted(5000), "dnsmasq starts");
    auto stop = qScopeGuard([&dns] {
        dns.terminate();
        dns.waitForFinished(3000);
    });
    qputenv("PARVANE_DNS_SERVER", "127.0.84.3");
    auto unset = qScopeGuard([] { qunsetenv("PARVANE_DNS_SERVER"); });
    QTest::qWait(200); // dnsmasq binds its socket

    struct Case
    {
        QString from, host, spf, dmarc, mx;
    };
    const QList<Case> cases{
            {u"me@good.test"_s, u"127.0.0.1"_s, u"pass"_s, u"reject"_s, u"present"_s},
            {u"me@good.test"_s, u"198.51.100.1"_s, u"fail"_s, u"reject"_s, u"present"_s},
            {u"me@other.test"_s, u"127.0.0.1"_s, u"fail"_s, u"none"_s, u"missing"_s},
            {u"me@soft.test"_s, u"127.0.0.1"_s, u"softfail"_s, u"missing"_s, u"missing"_s},
            // Through include: and a:, the server named rather than given by address.
            {u"me@incl.test"_s, u"smtp.good.test"_s, u"pass"_s, u"missing"_s, u"missing"_s},
            {u"me@incl.test"_s, u"127.0.0.1"_s, u"softfail"_s, u"missing"_s, u"missing"_s},
            {u"me@viamx.test"_s, u"127.0.0.20"_s, u"pass"_s, u"missing"_s, u"present"_s},
            // A macro cannot be followed here: no verdict rather than a wrong one.
            {u"me@macro.test"_s, u"127.0.0.1"_s, u"unknown"_s, u"missing"_s, u"missing"_s},
            {u"me@bare.test"_s, u"127.0.0.1"_s, u"missing"_s, u"missing"_s, u"missing"_s},
            // A subdomain under its organisation's DMARC policy.
            {u"me@news.good.test"_s, u"127.0.0.1"_s, u"pass"_s, u"reject"_s, u"missing"_s},
            // No verdict where the answer is not one: a name server that fails,
            // a prefix that is no number, two records.
            {u"me@fails.test"_s, u"127.0.0.1"_s, u"unknown"_s, u"missing"_s, u"missing"_s},
            {u"me@junk.test"_s, u"127.0.0.5"_s, u"unknown"_s, u"missing"_s, u"missing"_s},
            {u"me@twice.test"_s, u"127.0.0.1"_s, u"unknown"_s, u"missing"_s, u"missing"_s},
    };
    SenderDomainCheck check;
    QSignalSpy finished(&check, &SenderDomainCheck::finished);
    for (const Case &c : cases) {
        finished.clear();
        check.start(c.from, c.host);
        QVERIFY(check.busy());
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 8000);
        const QVariantMap result = finished.first().first().toMap();
        const QString seen = result.value(u"spf"_s).toString() + u' '
                             + result.value(u"dmarc"_s).toString() + u' '
                             + result.value(u"mx"_s).toString();
        QCOMPARE(seen, c.spf + u' ' + c.dmarc + u' ' + c.mx);
        QCOMPARE(result.value(u"domain"_s).toString(), c.from.section(u'@', 1));
        QVERIFY(!check.busy());
    }
    // A check started over one under way reports once, for the second.
    finished.clear();
    check.start(u"me@good.test"_s, u"127.0.0.1"_s);
    check.start(u"me@other.test"_s, u"127.0.0.1"_s);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 8000);
    QCOMPARE(finished.first().first().toMap().value(u"domain"_s).toString(), u"other.test"_s);
    QTest::qWait(300);
    QCOMPARE(finished.size(), 1);
}

void TestMailDelivery::longHeadersStayWithinLineLimit()
{
    // Words far longer than a line: a subject, names and file names without
    // a space, in ASCII and beyond.
    QTemporaryDir folder;
    const QString longFile = folder.filePath(QString(120, QChar(0x00e9)) + u".txt"_s);
    // Written in Latin-1: the charset says so, or the reader guesses wrong.
    writeFile(longFile, "caf\xe9\n");
    OutgoingMail loud = job(u"plain"_s, u"None"_s, QString());
    loud.subject = QString(1500, QLatin1Char('S'));
    loud.senderName = QString(1500, QLatin1Char('N'));
    loud.to[u"fullname"_s] = QString(1500, QChar(0x00e9));
    loud.attachments = {longFile};
    const QJsonObject verdict = Outgoing::send(loud, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));
    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    verifyWireFormat(mails.first().raw);
    QCOMPARE(mails.first().subject, loud.subject);
    QCOMPARE(mails.first().fromName, loud.senderName);
    QCOMPARE(mails.first().toName, loud.to.value("fullname"_L1).toString());
    QCOMPARE(mails.first().parts.last().filename, QFileInfo(longFile).fileName());
    QCOMPARE(mails.first().parts.last().charset, u"iso-8859-1"_s);
}

void TestMailDelivery::placeholdersEscapedInHtmlOnly()
{
    QTemporaryDir folder;
    writeFile(folder.filePath(u"mail.html"_s),
              "<html><body><p>Hello {{company}}</p><a href=\"{{website}}\">site</a></body></html>");
    const QJsonObject to{{u"email"_s, u"bob@example.org"_s},
                         {u"company"_s, u"Tom & <Jerry>"_s},
                         {u"website"_s, u"https://x.example/\" onmouseover=\"alert(1)"_s}};
    const Received mail = sendHtml(folder.filePath(u"mail.html"_s), to);
    QVERIFY(!mail.raw.isEmpty());
    const QByteArray html = htmlPart(mail).data;
    QVERIFY2(html.contains("<p>Hello Tom &amp; &lt;Jerry&gt;</p>"), html.constData());
    QVERIFY(html.contains("href=\"https://x.example/&quot; onmouseover=&quot;alert(1)\""));
    // The value stays one attribute value: the link goes where the value says.
    QCOMPARE(HtmlReferences::all(html),
             QStringList{u"https://x.example/\" onmouseover=\"alert(1)"_s});
    // The text version reads the values as they are, with the link after its text.
    const QString text = textVersion(mail);
    QVERIFY2(text.contains(u"Hello Tom & <Jerry>"_s), qPrintable(text));
    QVERIFY2(text.contains(u"site (https://x.example/\" onmouseover=\"alert(1))"_s),
             qPrintable(text));

    // In a text body the values go in as they are.
    init();
    OutgoingMail plain = job(u"plain"_s, u"None"_s, QString());
    plain.to = to;
    plain.content = u"Hello {{company}}"_s;
    QVERIFY(!Outgoing::send(plain, m_limits).value("error"_L1).toBool());
    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(QString::fromUtf8(mails.first().parts.first().data).trimmed(),
             u"Hello Tom & <Jerry>"_s);
}

void TestMailDelivery::personalisedAsWritten_data()
{
    QTest::addColumn<bool>("html");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QJsonObject>("to");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("senderName");
    // Plain text: the whole body received; HTML: texts the HTML part holds.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("expectedSubject");

    const QString website = u"https://w.example/"_s;
    QTest::newRow("values holding placeholders, plain")
            << false << u"Hi {{firstname}} of {{company}}: {{website}}"_s
            << QJsonObject{{u"email"_s, u"bob@example.org"_s},
                           {u"fullname"_s, u"{{lastname}} Bob"_s},
                           {u"firstname"_s, u"{{website}}"_s},
                           {u"company"_s, u"{{firstname|x}}"_s},
                           {u"lastname"_s, u"Roe"_s},
                           {u"website"_s, website}}
            << u"For {{firstname}}"_s << u"Parvane test"_s
            << QStringList{u"Hi {{website}} of {{firstname|x}}: "_s + website}
            << u"For {{website}}"_s;
    QTest::newRow("fallbacks, plain")
            << false
            << u"Bonjour {{firstname|Madame, Monsieur}}{{lastname|}} {{company}} {{telephone|n/a}} "
               u"{{occupation|a|b}} {{nickname|ami}} {{ firstname |x}}"_s
            << QJsonObject{{u"email"_s, u"bob@example.org"_s},
                           {u"firstname"_s, u"  "_s},
                           {u"lastname"_s, u""_s},
                           {u"company"_s, u""_s},
                           {u"telephone"_s, u"+33 1"_s},
                           {u"age"_s, 42}}
            << u"{{firstname|Client}}, {{company|vous}} et {{telephone}}"_s << u"Parvane test"_s
            << QStringList{u"Bonjour Madame, Monsieur {{company}} +33 1 a|b ami x"_s}
            << u"Client, vous et +33 1"_s;
    QTest::newRow("fallbacks and values, escaped in HTML")
            << true
            << u"<html><body><p>{{firstname|Cher & \"ami\"}}</p><p>{{company}}</p>"
               u"<a href=\"{{website|https://d.example/?a=1&b=2}}\">site</a>"
               u"<p>{{lastname|Dupont}}</p></body></html>"_s
            << QJsonObject{{u"email"_s, u"bob@example.org"_s},
                           {u"firstname"_s, u""_s},
                           {u"company"_s, u"{{firstname}} <b>"_s},
                           {u"lastname"_s, u"O'Neil {{website}}"_s}}
            << u"Offre"_s << u"Parvane test"_s
            << QStringList{u"<p>Cher &amp; &quot;ami&quot;</p>"_s,
                           u"<p>{{firstname}} &lt;b&gt;</p>"_s,
                           u"href=\"https://d.example/?a=1&amp;b=2\""_s,
                           u"<p>O&#39;Neil {{website}}</p>"_s}
            << u"Offre"_s;
    // Readers decode whatever looks like an encoded word: sent as typed, it
    // must arrive as typed, long or short, ASCII or not.
    const QString longWords = QString(40, QChar(0x00e9)) + u"=?utf-8?q?x?="_s
                              + QString::fromUtf8("\xf0\x9f\x98\x80").repeated(30)
                              + QString(60, QLatin1Char('a'));
    QTest::newRow("encoded-word look-alikes in the headers")
            << false << u"x"_s
            << QJsonObject{{u"email"_s, u"bob@example.org"_s},
                           {u"fullname"_s, u"Ann =?utf-8?q?Lee?= Café"_s},
                           {u"firstname"_s, u"=?utf-8?b?WA==?="_s}}
            << u"=?utf-8?B?SGk=?= Caf\u00e9 {{firstname}}"_s << u"=?iso-8859-1?q?Eve?="_s
            << QStringList{u"x"_s} << u"=?utf-8?B?SGk=?= Caf\u00e9 =?utf-8?b?WA==?="_s;
    QTest::newRow("long encoded-word look-alikes")
            << false << u"x"_s
            << QJsonObject{{u"email"_s, u"bob@example.org"_s}, {u"fullname"_s, longWords}}
            << longWords << longWords << QStringList{u"x"_s} << longWords;
}

void TestMailDelivery::personalisedAsWritten()
{
    QFETCH(bool, html);
    QFETCH(QString, body);
    QFETCH(QJsonObject, to);
    QFETCH(QString, subject);
    QFETCH(QString, senderName);
    QFETCH(QStringList, expected);
    QFETCH(QString, expectedSubject);

    QTemporaryDir folder;
    OutgoingMail mail = job(u"plain"_s, u"None"_s, QString());
    mail.to = to;
    mail.subject = subject;
    mail.senderName = senderName;
    if (html) {
        const QString path = folder.filePath(u"mail.html"_s);
        writeFile(path, body.toUtf8());
        mail.html = path;
    } else {
        mail.content = body;
    }
    const QJsonObject verdict = Outgoing::send(mail, m_limits);
    QVERIFY2(!verdict.value("error"_L1).toBool(), qPrintable(verdict.value("text"_L1).toString()));
    const QList<Received> mails = inbox();
    QCOMPARE(mails.size(), 1);
    const Received &received = mails.first();
    verifyWireFormat(received.raw);
    QCOMPARE(received.subject, expectedSubject);
    QCOMPARE(received.fromName, senderName);
    QCOMPARE(received.toName, to.value("fullname"_L1).toString());
    if (html) {
        const QString part = QString::fromUtf8(htmlPart(received).data);
        for (const QString &text : expected)
            QVERIFY2(part.contains(text), qPrintable(text + u" in "_s + part));
    } else {
        QString text = QString::fromUtf8(received.parts.first().data);
        text.replace("\r\n"_L1, "\n"_L1);
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        QCOMPARE(text, expected.first());
    }
}

void TestMailDelivery::htmlCharsets_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    const QByteArray latin1 = "Caf\xe9 \xe0 l'\xe9t\xe9 {{firstname|Ch\xe8re cliente}}";
    const QString readable = u"Café à l'été Chère cliente"_s;
    const QByteArray image = "<img src=\"caf\xe9.png\">";
    QTest::newRow("Latin-1 by <meta charset>") << QByteArray(
            "<html><head><meta charset=\"ISO-8859-1\"><title>t</title></head><body><p>" + latin1
            + "</p>" + image + "</body></html>")
                                               << readable;
    QTest::newRow("Latin-1 by http-equiv")
            << QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                          "content=\"text/html; charset=iso-8859-1\"></head><body><p>"
                          + latin1 + "</p>" + image + "</body></html>")
            << readable;
    // ISO-8859-15 has the euro sign where Windows-1252 has the currency sign.
    QTest::newRow("another declared charset") << QByteArray(
            "<!-- <meta charset=utf-8> --><meta content='text/html;charset=iso-8859-15' "
            "http-equiv=content-type><p>Prix : 5 \xa4, "
            + latin1 + "</p>" + image) << u"Prix : 5 €, "_s + readable;
    QTest::newRow("undeclared Windows-1252") << QByteArray(
            "<html><body><p>\x93" + latin1 + "\x94 \x80</p>" + image + "</body></html>")
                                             << u"“"_s + readable + u"” €"_s;
    QTest::newRow("UTF-8 mark over a Latin-1 declaration")
            << QByteArray("\xef\xbb\xbf<meta charset=latin1><p>" + readable.toUtf8() + "</p>"
                          + "<img src=\"café.png\">")
            << readable;
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with its mark") << QByteArray(utf16.encode(
            u"<meta charset=\"utf-16\"><p>"_s + readable + u"</p><img src=\"café.png\">"_s))
                                          << readable;
}

void TestMailDelivery::htmlCharsets()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"mail.html"_s);
    writeFile(path, file);
    writeFile(folder.filePath(u"café.png"_s), pngBytes(2, 2, Qt::red));
    // The summary before a run reads the template as the message does.
    QVERIFY2(QmlCppBridge()
                     .textFromFile(QUrl::fromLocalFile(path))
                     .contains(expected.section(u" Chère"_s, 0, 0)),
             qPrintable(QmlCppBridge().textFromFile(QUrl::fromLocalFile(path))));

    const Received mail = sendHtml(path, QJsonObject{{u"email"_s, u"bob@example.org"_s}});
    QVERIFY(!mail.raw.isEmpty());
    const Part html = htmlPart(mail);
    QCOMPARE(html.charset.toLower(), u"utf-8"_s);
    const QString text = QString::fromUtf8(html.data);
    QVERIFY2(text.contains(expected), qPrintable(text));
    // Nothing in the part says another charset than its own.
    const QByteArray declared = HtmlText::declaredCharset(html.data);
    QVERIFY2(declared.isEmpty() || declared == "utf-8", declared.constData());
    QVERIFY2(!html.data.contains("8859") && !html.data.contains("utf-16")
                     && !html.data.contains("latin1"),
             html.data.constData());
    QVERIFY2(textVersion(mail).contains(expected), qPrintable(textVersion(mail)));
    // The image named in accented letters is found in the file's own charset.
    QCOMPARE(partsWith(mail, u"inline"_s).size(), 1);
    verifyImagesResolve(mail);
}

QTEST_MAIN(TestMailDelivery)
#include "tst_mail_delivery.moc"
