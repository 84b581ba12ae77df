#include "app/QmlCppBridge.h"
#include "mail/HtmlEmbedding.h"
#include "mail/HtmlText.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// What a template's references stand for (what the preview lists and the
// message embeds), and the text version of an HTML body.
class TestHtmlEmbedding : public QObject
{
    Q_OBJECT

    static QByteArray png(int width)
    {
        QImage image(width, 1, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_root;
    QString m_html; // the template's folder, inside m_root

private slots:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_html = m_root.filePath(u"template"_s);
        QVERIFY(QDir().mkpath(m_html + u"/img"_s));
        write(m_root.filePath(u"id_ed25519"_s), "-----BEGIN OPENSSH PRIVATE KEY-----\n");
        write(m_root.filePath(u"outside.png"_s), png(9));
        write(m_html + u"/img/logo.png"_s, png(2));
        write(m_html + u"/my photo.png"_s, png(3));
        write(m_html + u"/100%.png"_s, png(4));
        write(m_html + u"/site.css"_s, "body { margin: 0 }\n");
        write(m_html + u"/picture.css"_s, png(5));
        write(m_html + u"/rules.txt"_s, "body { margin: 0 }\n");
        write(m_html + u"/notes.txt"_s, "private notes\n");
        write(m_html + u"/fake.png"_s, "private notes\n");
        QVERIFY(QFile::link(m_root.filePath(u"id_ed25519"_s), m_html + u"/style.css"_s));
        QVERIFY(QFile::link(m_root.filePath(u"outside.png"_s), m_html + u"/linked.png"_s));
        QVERIFY(QFile::link(m_html + u"/img/logo.png"_s, m_html + u"/alias.png"_s));
        QVERIFY(QFile::link(m_root.path(), m_html + u"/up"_s));
    }

    void resolve_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("width"); // of an image, else 0
        using K = HtmlEmbedding::Kind;
        const QString data = u"data:image/png;base64,"_s + QString::fromLatin1(png(6).toBase64());
        QTest::newRow("image inside") << "img/logo.png" << int(K::Image) << "" << 2;
        QTest::newRow("./ prefix") << "./img/logo.png" << int(K::Image) << "" << 2;
        QTest::newRow("link inside to inside") << "alias.png" << int(K::Image) << "" << 2;
        QTest::newRow("percent-encoded") << "my%20photo.png" << int(K::Image) << "" << 3;
        QTest::newRow("written as named") << "my photo.png" << int(K::Image) << "" << 3;
        QTest::newRow("a % that is no escape") << "100%.png" << int(K::Image) << "" << 4;
        QTest::newRow("query and fragment") << "img/logo.png?v=2#top" << int(K::Image) << "" << 2;
        QTest::newRow("data image") << data << int(K::Image) << "" << 6;
        QTest::newRow("style sheet") << "site.css" << int(K::StyleSheet) << "" << 0;
        QTest::newRow("../") << "../outside.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow("climbing back in and out")
                << "img/../../outside.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow("absolute path")
                << m_root.filePath(u"outside.png"_s) << int(K::Skipped) << "outside" << 0;
        QTest::newRow("file address") << u"file://"_s + m_root.filePath(u"outside.png"_s)
                                      << int(K::Skipped) << "outside" << 0;
        QTest::newRow("drive letter")
                << "C:/Users/x/outside.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow("network path")
                << "//server/share/x.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow("link to a file outside")
                << "linked.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow("link to a folder outside")
                << "up/outside.png" << int(K::Skipped) << "outside" << 0;
        QTest::newRow(".css link to a private key")
                << "style.css" << int(K::Skipped) << "outside" << 0;
        QTest::newRow(".css that is no text")
                << "picture.css" << int(K::Skipped) << "styleSheetNotText" << 0;
        QTest::newRow("CSS text without .css") << "rules.txt" << int(K::Skipped) << "notImage" << 0;
        QTest::newRow("name containing .css")
                << "rules.txt?x=.css" << int(K::Skipped) << "notImage" << 0;
        QTest::newRow("text file") << "notes.txt" << int(K::Skipped) << "notImage" << 0;
        QTest::newRow("text named .png") << "fake.png" << int(K::Skipped) << "notImage" << 0;
        QTest::newRow("missing") << "nothere.png" << int(K::Skipped) << "missing" << 0;
        QTest::newRow("folder") << "img" << int(K::Skipped) << "missing" << 0;
        QTest::newRow("data that is no image")
                << "data:image/png;base64,AAAA" << int(K::Skipped) << "badData" << 0;
        QTest::newRow("data type with a path")
                << "data:image/../png;base64,AAAA" << int(K::Skipped) << "badData" << 0;
        QTest::newRow("web") << "https://example.com/x.png" << int(K::Web) << "" << 0;
        QTest::newRow("anchor") << "#top" << int(K::Ignored) << "" << 0;
        QTest::newRow("cid") << "cid:x@y" << int(K::Ignored) << "" << 0;
        QTest::newRow("script") << "javascript:alert(1)" << int(K::Ignored) << "" << 0;
        QTest::newRow("data text") << "data:text/plain,hello" << int(K::Ignored) << "" << 0;
    }

    void resolve()
    {
        QFETCH(QString, reference);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        QFETCH(int, width);
        const HtmlEmbedding::Resolved resolved = HtmlEmbedding::resolve(reference, m_html);
        QCOMPARE(int(resolved.kind), kind);
        QCOMPARE(resolved.reason, reason);
        if (width > 0) {
            QCOMPARE(QImage::fromData(resolved.data).width(), width);
            QCOMPARE(resolved.contentType, u"image/png"_s);
        }
        if (!resolved.path.isEmpty())
            QVERIFY2(resolved.path.startsWith(QFileInfo(m_html).canonicalFilePath() + u"/"_s),
                     qPrintable(resolved.path));
        if (resolved.kind == HtmlEmbedding::Kind::StyleSheet)
            QCOMPARE(resolved.data, QByteArray("body { margin: 0 }\n"));
    }

    void bridgeListsWhatIsNotEmbedded()
    {
        // What the preview shows before sending: each reference once, with why.
        write(m_html + u"/mail.html"_s,
              "<html><head><link rel=stylesheet href=\"style.css\"><link rel=stylesheet "
              "href=\"site.css\">"
              "</head><body><img src=\"img/logo.png\"><img src=\"../outside.png\"><img "
              "src=\"linked.png\">"
              "<a href=\"notes.txt\">notes</a><a href=\"https://example.com/\">web</a><a "
              "href=\"#top\">top</a>"
              "<img src=\"../outside.png\"><img src=\"nothere.png\"><link href=\"picture.css\">"
              "<img src=\"data:image/png;base64,AAAA\"></body></html>");
        QmlCppBridge bridge;
        const QJsonArray listed = bridge.unembeddedReferences(m_html + u"/mail.html"_s);
        QStringList seen;
        for (const QJsonValue &entry : listed)
            seen << entry.toObject().value("reference"_L1).toString() + u" "_s
                            + entry.toObject().value("reason"_L1).toString();
        QCOMPARE(seen, (QStringList{u"style.css outside"_s, u"../outside.png outside"_s,
                                    u"linked.png outside"_s, u"notes.txt notImage"_s,
                                    u"nothere.png missing"_s, u"picture.css styleSheetNotText"_s,
                                    u"data:image/png;base64,AAAA badData"_s}));
        QCOMPARE(bridge.unembeddedReferences(m_html + u"/absent.html"_s), QJsonArray());
        QCOMPARE(bridge.unembeddedReferences(QString()), QJsonArray());
    }

    void styleSheetImagesAreListedToo()
    {
        // A folded style sheet's own images are read from its folder; those
        // that will not be embedded follow the sheet in the list.
        QVERIFY(QDir().mkpath(m_html + u"/css"_s));
        write(m_html + u"/css/theme.css"_s,
              "body { background: url(../img/logo.png) }\n"
              ".a { background: url('../../outside.png') } .b { background: url(gone.png) }\n"
              ".c { background: url(https://example.com/x.png) }\n");
        write(m_html + u"/sheet.html"_s,
              "<html><head><link rel=stylesheet href=\"css/theme.css\"></head><body "
              "style=\"background: url(nothere.png)\"><img srcset=\"img/logo.png 1x, "
              "../outside.png 2x\"></body></html>");
        QmlCppBridge bridge;
        QStringList seen;
        for (const QJsonValue &entry : bridge.unembeddedReferences(m_html + u"/sheet.html"_s))
            seen << entry.toObject().value("reference"_L1).toString() + u" "_s
                            + entry.toObject().value("reason"_L1).toString();
        QCOMPARE(seen, (QStringList{u"../../outside.png outside"_s, u"gone.png missing"_s,
                                    u"nothere.png missing"_s, u"../outside.png outside"_s}));
    }

    void textVersion_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("paragraphs and line breaks")
                << QByteArray(
                           "<html><head><title>T</title><style>p{color:red}</style></head><body>"
                           "<h1>Offre   d'été</h1><p>Bonjour&nbsp;Zoé,<br>à bientôt</p><p>Fin</p>"
                           "<script>alert(1)</script></body></html>")
                << u"Offre d'été\n\nBonjour\u00a0Zoé,\nà bientôt\n\nFin"_s;
        QTest::newRow("links keep their address")
                << QByteArray("<p>See <a href=\"https://x.example/a?b=1&amp;c=2\">our offer</a>, "
                              "<a href=\"https://x.example/\">https://x.example/</a> and "
                              "<a href=\"mailto:info@x.example\">info@x.example</a> "
                              "<a href=\"cid:part0.1@x\"><img src=\"cid:part0.1@x\" "
                              "alt=\"Logo\"></a></p>")
                << u"See our offer (https://x.example/a?b=1&c=2), https://x.example/ and info@x.example Logo"_s;
        QTest::newRow("lists and tables")
                << QByteArray("<ul><li>one</li><li>two<ul><li>inner</li></ul></li></ul>"
                              "<table><tr><td>a</td><td>b</td></tr></table><hr><pre>  kept\n  as "
                              "is</pre>")
                << u"- one\n- two\n  - inner\n\na\nb\n\n----\n\n  kept\n  as is"_s;
        QTest::newRow("markup in text stays text")
                << QByteArray("<p>Tom &amp; &lt;Jerry&gt;</p><!-- <p>hidden</p> -->")
                << u"Tom & <Jerry>"_s;
    }

    void textVersion()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, text);
        QCOMPARE(HtmlText::fromHtml(html), text);
    }
};

QTEST_MAIN(TestHtmlEmbedding)
#include "tst_htmlembedding.moc"
