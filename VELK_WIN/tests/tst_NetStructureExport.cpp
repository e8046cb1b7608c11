// The network-structure export: the five files with their exact names,
// headers and number formats, and how the folder question, the menu's
// confirmation and a failed write behave.
#include "tst_NetFiles_fixture.h"

#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/mainwindow/NetStructureExport.h"

#include "VELK_DB/records/config/Configuration.h"
#include "VELK_NET/items/road/GLane.h"
#include "VELK_NET/items/road/GVertex.h"

#include <QtWidgets/QAction>

using namespace NetFilesTest;

namespace {

QStringList fileLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing %1>").arg(path)};
    const QByteArray bytes = file.readAll();
    // Every line ends with a single newline, never a carriage return.
    if (bytes.contains('\r'))
        return {QStringLiteral("<carriage return in %1>").arg(path)};
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'));
}

QString structurePath(const QString& folder, int word)
{
    return folder + uiTextTable()[word] + QStringLiteral(".csv");
}

const QList<int> kStructureFiles{498, 499, 500, 501, 543};

} // namespace

class TestNetStructureExport : public QObject
{
    Q_OBJECT

private slots:
    // Scale 2 m per pixel; a link whose first vertex lies at (10, 20) with
    // elevation 1.5 and whose name holds a comma; no connector, no
    // pedestrian area.
    void filesAndFormats()
    {
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 6));
        QString error;
        Link* record = gNetBuilder.createLink(gDB, QStringLiteral("main, north"),
                                              {QVector3D(10, 20, 1.5f), QVector3D(110, 20, 1.5f)}, {3.5, 3.0}, error);
        QVERIFY2(record, qPrintable(error));
        gNet.insertLink(record);
        for (Lane* lane : record->mlLane)
            gNet.insertLane(lane);
        GLink* link = gNetBuilder.wrapLink(record, true);
        QVERIFY(link);
        gNet.config()->scale = 2.0;

        const QString folder = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(NetStructureExport::writeTo(gpScene, folder));

        const QStringList links = fileLines(structurePath(folder, 498));
        QCOMPARE(links.size(), 3);   // header, one row, the empty rest after the last newline
        QCOMPARE(links.at(0) + QLatin1Char('\n'), uiTextTable()[502]);
        QCOMPARE(links.at(2), QString());
        const QString row = links.at(1);
        QVERIFY2(row.startsWith(QStringLiteral("%1,\"main, north\",6.5,(20.000 40.000 3.000) (220.000 40.000 3.000),")
                                    .arg(link->id())),
                 qPrintable(row));

        const QStringList lanes = fileLines(structurePath(folder, 499));
        QCOMPARE(lanes.at(0) + QLatin1Char('\n'), uiTextTable()[503]);
        QCOMPARE(lanes.size(), 2 + link->mlGLane.size());
        for (int i = 0; i < link->mlGLane.size(); ++i) {
            GLane* lane = link->mlGLane.at(i);
            const QString prefix = QStringLiteral("%1,\"main, north\",%2,%3,(")
                                       .arg(link->id())
                                       .arg(lane->id())
                                       .arg(QString::number(lane->mpLane->width, 'g', 6));
            QVERIFY2(lanes.at(1 + i).startsWith(prefix), qPrintable(lanes.at(1 + i)));
            // Centre points in metres, three decimals, "(x y)" joined by one blank.
            const QPointF first = lane->centerPoints()->first();
            QVERIFY(lanes.at(1 + i).contains(QStringLiteral("(%1 %2)").arg(first.x() * 2.0, 0, 'f', 3).arg(first.y() * 2.0, 0, 'f', 3)));
        }
        // Files without elements hold their header line only.
        for (const auto& file : {qMakePair(500, 504), qMakePair(501, 505), qMakePair(543, 544)})
            QCOMPARE(fileLines(structurePath(folder, file.first)), (QStringList{uiTextTable()[file.second].chopped(1), QString()}));
    }

    void howItRuns_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::addColumn<QString>("answer");   // the folder chosen ("-": cancelled; "missing": not there)
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("menu action confirms") << true << QStringLiteral("out") << true << true;
        QTest::newRow("after loading: no box") << false << QStringLiteral("out") << true << false;
        QTest::newRow("folder question cancelled") << true << QStringLiteral("-") << false << false;
        QTest::newRow("folder that cannot be written: no completion claimed")
            << true << QStringLiteral("missing") << false << false;
    }

    void howItRuns()
    {
        QFETCH(bool, fromMenu);
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(bool, confirmed);
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.open(dir.filePath(QStringLiteral("net.velk")), 6));
        QVERIFY(session.addLink(QStringLiteral("a"), 0));
        const QString folder = dir.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        ChooserAnswer chooser(answer == QLatin1String("-") ? QString() : dir.filePath(answer));
        ShellTest::MessageRecorder boxes;
        if (fromMenu)
            session.window->findChild<QAction*>(QStringLiteral("actionExpNetStruct"))->trigger();
        else
            session.window->doExportNetStructure();

        QCOMPARE(chooser.requests.size(), 1);
        QCOMPARE(chooser.requests.first().kind, UiPrompt::ChooserKind::ExistingDirectory);
        QCOMPARE(chooser.requests.first().caption, uiTextTable()[551]);
        QVERIFY2(chooser.requests.first().dir.endsWith(QStringLiteral("/net.velk")), qPrintable(chooser.requests.first().dir));
        for (int word : kStructureFiles)
            QCOMPARE(QFileInfo::exists(structurePath(folder, word)), written);
        QCOMPARE(boxes.messages.size(), confirmed ? 1 : 0);
        if (confirmed) {
            QCOMPARE(boxes.messages.first().title, uiTextTable()[475]);
            QCOMPARE(boxes.messages.first().text, uiTextTable()[506] + folder);
            QCOMPARE(boxes.messages.first().buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
        }
    }
};

QUOREL_TEST_MAIN(TestNetStructureExport)
#include "tst_NetStructureExport.moc"
