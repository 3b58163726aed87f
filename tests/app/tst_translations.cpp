// The catalogues of app/translations: every text the program shows, as
// lupdate finds it in the sources of app/, has a finished translation in each,
// and each catalogue built into the program gives the translations of its
// .ts file.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

const QString appSources = QStringLiteral(INFUZO_APP_SOURCE_DIR);
const QString tsFolder = QStringLiteral(INFUZO_APP_SOURCE_DIR "/translations");
const QString lupdate = QStringLiteral(INFUZO_LUPDATE);

// One <message> of a .ts file.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished" or "obsolete"; empty when finished

    bool shown() const { return type != u"vanished" && type != u"obsolete"; }
    bool finished() const { return type.isEmpty() && !translation.isEmpty(); }
    QString name() const { return context + QStringLiteral(": \"") + source + u'"'; }
};

struct Ts {
    QString language; // as lupdate writes it: "cs_CZ"
    QList<Message> messages;
};

Ts ReadTs(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    Ts ts;
    QList<Message> &messages = ts.messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"TS") {
            ts.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            messages.append({context, {}, {}, {}});
        } else if (xml.name() == u"source" && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == u"translation" && !messages.isEmpty()) {
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return ts;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase_data();
    void everyShownTextIsTranslated();
    void builtCatalogueHoldsTheTranslations();
};

// Each catalogue, the Czech one first; its built form is named after it.
void TestTranslations::initTestCase_data()
{
    QTest::addColumn<QString>("tsFile");
    QTest::addColumn<QString>("resource");
    const QStringList files = QDir(tsFolder).entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
    if (!files.contains(QStringLiteral("infuzo_cs.ts")))
        qFatal("no Czech catalogue in %s", qPrintable(tsFolder));
    for (const QString &file : files)
        QTest::newRow(qPrintable(file))
            << QDir(tsFolder).filePath(file)
            << QStringLiteral(":/i18n/") + QFileInfo(file).completeBaseName() + QStringLiteral(".qm");
}

// lupdate merges the texts of today's sources into a copy of the catalogue:
// a text that is new, changed or marked unfinished has no translation yet.
void TestTranslations::everyShownTextIsTranslated()
{
    QFETCH_GLOBAL(QString, tsFile);
    QTemporaryDir dir;
    const QString merged = dir.filePath(QFileInfo(tsFile).fileName());
    QVERIFY(QFile::copy(tsFile, merged));
    QFile::setPermissions(merged, QFile::ReadOwner | QFile::WriteOwner);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(lupdate, {appSources, QStringLiteral("-locations"), QStringLiteral("none"),
                            QStringLiteral("-ts"), merged});
    QVERIFY2(process.waitForFinished(60000), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);

    QStringList untranslated;
    int shown = 0;
    for (const Message &message : ReadTs(merged).messages) {
        if (!message.shown())
            continue;
        ++shown;
        if (!message.finished())
            untranslated << message.name();
    }
    QVERIFY2(shown > 0, "lupdate found no texts");
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("no finished translation in %1 (build update_translations, "
                                       "then translate): %2")
                            .arg(tsFile, untranslated.join(QStringLiteral(", ")))));
}

// The program's catalogue is the .ts file as it stands, not an older build.
void TestTranslations::builtCatalogueHoldsTheTranslations()
{
    QFETCH_GLOBAL(QString, tsFile);
    QFETCH_GLOBAL(QString, resource);
    const Ts ts = ReadTs(tsFile);
    QTranslator translator;
    QVERIFY2(translator.load(resource), qPrintable(resource));
    QCOMPARE(translator.language(), ts.language);
    int checked = 0;
    for (const Message &message : ts.messages) {
        if (!message.shown() || !message.finished())
            continue;
        const QString built =
            translator.translate(message.context.toUtf8().constData(), message.source.toUtf8().constData());
        QVERIFY2(built == message.translation,
                 qPrintable(message.name() + QStringLiteral(" gives ") + built));
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
