#include "VELK_DB/records/road/Lane.h"

#include "VELK_DB/log/SpecialWords.h"
#include "VELK_DB/records/road/GuideArrow.h"
#include "VELK_DB/records/road/OwnedRecords.h"
#include "VelkInterfaces/records/NotGiven.h"

Lane::Lane()
{
    width = 3.5; // scene units; kept as designed, not converted from metres
    expectTravelDirection = gSpecialWords.getWord(QStringLiteral("自由行驶"));
    actionType = gSpecialWords.getWord(QStringLiteral("机动车道"));
}

Lane::~Lane()
{
    OwnedRecords::deleteEach(mlGuideArrow);
}

void Lane::operator=(const _Lane& values)
{
    if (values.serialNumber > 0)
        serialNumber = values.serialNumber;
    if (NotGiven::isGiven(values.width) && values.width > 0.0)
        width = values.width;
    if (!values.expectTravelDirection.isEmpty())
        expectTravelDirection = values.expectTravelDirection;
    if (!values.actionType.isEmpty())
        actionType = values.actionType;
}

void Lane::removeGuideArrow(long id)
{
    for (GuideArrow* arrow : qAsConst(mlGuideArrow)) {
        if (arrow->guideArrowID == id) {
            mlGuideArrow.removeAll(arrow);
            return;
        }
    }
}
