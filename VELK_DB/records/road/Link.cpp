#include "VELK_DB/records/road/Link.h"

#include "VELK_DB/log/MessageSeam.h"
#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/log/dbTextTable.h"
#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/records/road/Lane.h"
#include "VELK_DB/records/road/Node.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VELK_DB/records/road/Vertex.h"
#include "VELK_DB/storage/DBTools.h"
#include "VelkInterfaces/constants/UnitOfMeasure.h"
#include "VelkInterfaces/records/NotGiven.h"

#include <QtCore/QJsonArray>

#include <cmath>

namespace {
constexpr double kDefaultLaneWidthMetres = 3.2;
constexpr int kTextLaneIdError = 18;   // "在获取车道ID时发生错误！"
constexpr int kTextErrorTitle = 19;    // "错误信息"

// Shown through the message seam; nothing shows without a GUI (headless
// runs, tests, the engine).
void reportLaneIdFailure()
{
    const QString* texts = dbTextTable();
    MessageSeam::Message message;
    message.title = texts[kTextErrorTitle];
    message.text = texts[kTextLaneIdError];
    message.buttons = QMessageBox::Yes;
    MessageSeam::exec(message);
}

QString laneTypeWord(const QString& linkType, bool sidewalkIsNonMotor)
{
    auto word = [](const char* zh) { return gSpecialWords.getWord(QString::fromUtf8(zh)); };
    if (linkType == word("机非共享车道") || linkType == word("机非共享"))
        return word("机非共享车道");
    if (linkType == word("非机动车道") || (sidewalkIsNonMotor && linkType == word("人行道")))
        return word("非机动车道");
    if (linkType == word("公交专用道"))
        return word("公交专用道");
    return word("机动车道");
}
} // namespace

Link::Link()
    : mpStartNode(new Node)
    , mpEndNode(new Node)
{
    laneNumber = 1.0;
    // A scale that is not positive counts as 1 rather than dividing by it.
    const double scale = gNet.config() ? gNet.config()->scale : 1.0;
    laneWidth = UnitConversion::toScene(kDefaultLaneWidthMetres, UnitOfMeasure::Metric, scale);
    laneColor = QStringLiteral("cccccc");
    desiredSpeed = 50.0;
    limitSpeed = 60.0;
    minSpeed = 20.0;
    nonLinearCoefficient = 0.0;
    linkSaturationFlow = 0.0;
    linkTrafficFlow = 0.0;
}

Link::~Link()
{
    QSet<Node*> nodes{mpStartNode, mpEndNode};
    nodes.remove(nullptr);
    OwnedRecords::collect(nodes, mlRetiredNode);
    qDeleteAll(nodes);

    QSet<Vertex*> vertices;
    OwnedRecords::collect(vertices, mlVertex);
    OwnedRecords::collect(vertices, mlRetiredVertex);
    qDeleteAll(vertices);

    QSet<Lane*> lanes;
    OwnedRecords::collect(lanes, mlLane);
    OwnedRecords::collect(lanes, mlRetiredLane);
    qDeleteAll(lanes);
}

void Link::operator=(const _Link& values)
{
    auto givenPositive = [](double value) { return NotGiven::isGiven(value) && value > 0.0; };

    if (!values.linkName.isEmpty())
        linkName = values.linkName;
    if (values.netId >= 0)
        netId = values.netId;
    if (values.roadId > 0)
        roadId = values.roadId;
    if (givenPositive(values.laneNumber))
        laneNumber = values.laneNumber;
    if (!values.laneColor.isEmpty())
        laneColor = values.laneColor;
    if (!values.linkType.isEmpty())
        linkType = values.linkType;
    if (givenPositive(values.length))
        length = values.length;
    if (NotGiven::isGiven(values.curvature))
        curvature = values.curvature;
    if (NotGiven::isGiven(values.nonLinearCoefficient))
        nonLinearCoefficient = values.nonLinearCoefficient;
    if (NotGiven::isGiven(values.linkSaturationFlow))
        linkSaturationFlow = values.linkSaturationFlow;
    if (NotGiven::isGiven(values.linkTrafficFlow))
        linkTrafficFlow = values.linkTrafficFlow;
    if (givenPositive(values.desiredSpeed))
        desiredSpeed = values.desiredSpeed;
    if (givenPositive(values.limitSpeed))
        limitSpeed = values.limitSpeed;
    if (givenPositive(values.minSpeed))
        minSpeed = values.minSpeed;
    // addValue is kept as designed: tested like the other options, never stored.
    if (!values.centerLinePointsJson.isEmpty()) {
        centerLinePointsJson = values.centerLinePointsJson;
        leftBreakPointsJson = values.leftBreakPointsJson;
        rightBreakPointsJson = values.rightBreakPointsJson;
    }
    if (!values.otherAttrsJson.isEmpty())
        otherAttrsJson = values.otherAttrsJson;
}

bool Link::appendNewLane(double laneWidthValue, int serial, LaneKind kind)
{
    long id = 0;
    // Ids below 1 are the generator's failure values, never a lane's id.
    if (!DBTools::getIDByTableName(gDB, QStringLiteral("Lane"), id) || id < 1) {
        reportLaneIdFailure();
        return false;
    }
    auto* lane = new Lane;
    lane->serialNumber = serial;
    lane->laneID = id;
    lane->linkID = linkID;
    lane->width = laneWidthValue;
    lane->expectTravelDirection = gSpecialWords.getWord(QStringLiteral("自由行驶"));
    lane->actionType = laneTypeWord(linkType, kind == LaneKind::ByLinkType);
    lane->mpOwnerLink = this;
    mlLane.append(lane);
    return true;
}

bool Link::createLanes()
{
    // A fractional count rounds up: 2.5 lanes make three.
    for (int i = 0; laneNumber > i; ++i) {
        if (!appendNewLane(laneWidth, i + 1, LaneKind::ByLinkType))
            return false;
    }
    return true;
}

bool Link::createLanes(QList<double> widths)
{
    for (int i = 0; i < widths.size(); ++i) {
        if (!appendNewLane(widths.at(i), i + 1, LaneKind::IgnoreSidewalk))
            return false;
    }
    return true;
}

void Link::buildCenterLinePoints(QList<QVector3D> points)
{
    QJsonArray data;
    for (const QVector3D& point : qAsConst(points)) {
        data.append(QJsonObject{{QStringLiteral("x"), double(point.x())},
                                {QStringLiteral("y"), double(point.y())},
                                {QStringLiteral("z"), double(point.z())}});
    }
    centerLinePointsJson = QJsonObject{{QStringLiteral("data"), data}};
}

void Link::calcuLength()
{
    double sum = 0.0;
    for (int i = 0; i + 1 < mlVertex.size(); ++i)
        sum += std::hypot(mlVertex.at(i)->x - mlVertex.at(i + 1)->x,
                          mlVertex.at(i)->y - mlVertex.at(i + 1)->y);
    length = sum;
}

double Link::width() const
{
    if (mlLane.isEmpty())
        return laneWidth * laneNumber;
    double sum = 0.0;
    for (const Lane* lane : mlLane)
        sum += lane->width;
    return sum;
}

bool Link::ownsLane(const Lane* lane) const
{
    return lane && (mlLane.contains(const_cast<Lane*>(lane))
                    || mlRetiredLane.contains(const_cast<Lane*>(lane)));
}

void Link::retireLane(Lane* lane)
{
    if (!lane)
        return;
    mlLane.removeAll(lane);
    if (!mlRetiredLane.contains(lane))
        mlRetiredLane.append(lane);
}
