#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Link.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "VELK_WIN/editors/link/LinkProperties.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace {

// A link from (10, -20, z 1.5) to (40, -20, z 3), 30 long, with the given lane widths.
Link* propertiesLink(long id, const QList<double>& widths)
{
    auto* link = new Link;
    link->linkID = id;
    link->linkName = QStringLiteral("L%1").arg(id);
    link->linkType = QStringLiteral("城市支路");
    link->limitSpeed = 55.5;
    link->minSpeed = 12;
    auto* start = new Vertex(1, 10, -20);
    start->z = 1.5;
    auto* end = new Vertex(2, 40, -20);
    end->z = 3;
    link->mlVertex = {start, end};
    link->mpStartNode->mpVertex = start;
    link->mpEndNode->mpVertex = end;
    link->length = 30;
    for (int i = 0; i < widths.size(); ++i) {
        auto* lane = new Lane;
        lane->laneID = id * 10 + i;
        lane->serialNumber = i + 1;
        lane->width = widths.at(i);
        lane->expectTravelDirection = QStringLiteral("自由行驶");
        lane->actionType = QStringLiteral("机动车道");
        link->mlLane.append(lane);
    }
    return link;
}

} // namespace

class TestLinkProperties : public QObject
{
    Q_OBJECT

private slots:
    void init() { mOldScale = gNet.config()->scale; }
    void cleanup() { gNet.config()->scale = mOldScale; }

    void showsLinkAtNetworkScale()
    {
        gNet.config()->scale = 2.0;
        QScopedPointer<Link> link(propertiesLink(7, {3.5, 3.25}));
        LinkProperties window;
        window.display(link.data());
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), uiTextTable()[305]);
        QVERIFY(window.findChild<QWidget*>(QStringLiteral("FormLinkProperties")));
        QCOMPARE(window.lineEditLinkID->text(), QStringLiteral("7"));
        QCOMPARE(window.lineEditLinkName->text(), QStringLiteral("L7"));
        QCOMPARE(window.lineEditMaxSpeed->text(), QStringLiteral("55.5"));
        QCOMPARE(window.lineEditMinSpeed->text(), QStringLiteral("12"));
        QCOMPARE(window.leLength->text(), QStringLiteral("60.00000"));
        QCOMPARE(window.lineEditLinkType->text(), QStringLiteral("城市支路"));
        // Elevations as stored, coordinates scaled, Y negated.
        QCOMPARE(window.lineEditStartNodeZ->text(), QStringLiteral("1.5"));
        QCOMPARE(window.lineEditEndNodeZ->text(), QStringLiteral("3"));
        QCOMPARE(window.lineEditStartNodeX->text(), QStringLiteral("20.00"));
        QCOMPARE(window.lineEditStartNodeY->text(), QStringLiteral("40.00"));
        QCOMPARE(window.lineEditEndNodeX->text(), QStringLiteral("80.00"));
        QCOMPARE(window.tblLane->rowCount(), 2);
        QCOMPARE(window.tblLane->item(1, 1)->text(), QStringLiteral("71"));
        QCOMPARE(window.tblLane->item(1, 2)->text(), QStringLiteral("3.25"));
        QCOMPARE(window.tblLane->item(0, 4)->text(), QStringLiteral("机动车道"));
        QVERIFY(window.lineEditLinkName->isReadOnly());
    }

    // A second link replaces everything; a link without lanes or vertices leaves nothing behind.
    void secondLinkLeavesNothingOfFirst()
    {
        QScopedPointer<Link> first(propertiesLink(1, {3.5, 3.5, 3.5}));
        QScopedPointer<Link> second(new Link);
        second->linkID = 2;
        LinkProperties window;
        window.display(first.data());
        window.display(second.data());
        QCOMPARE(window.lineEditLinkID->text(), QStringLiteral("2"));
        QCOMPARE(window.lineEditLinkName->text(), QString());
        QCOMPARE(window.lineEditStartNodeX->text(), QString());
        QCOMPARE(window.tblLane->rowCount(), 0);

        window.btnClose->click();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.lineEditLinkID->text(), QString());
    }

private:
    double mOldScale = 1.0;
};

QTEST_MAIN(TestLinkProperties)
#include "tst_LinkProperties.moc"
