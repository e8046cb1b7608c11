#include "VelkInterfaces/online/OnlineFacilityRecords.h"

namespace Online {
namespace Intersection {

bool isCrossPointKey(const QString& key)
{
    // Checked character by character: a pattern's "\d" would take non-ASCII
    // digits and its "$" a trailing line end.
    constexpr int numberCount = 4;
    int numbers = 0;
    int digitsInNumber = 0;
    for (const QChar c : key) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digitsInNumber;
        } else if (c == QLatin1Char(',')) {
            if (digitsInNumber == 0)
                return false;
            ++numbers;
            digitsInNumber = 0;
        } else {
            return false;
        }
    }
    return digitsInNumber > 0 && numbers + 1 == numberCount;
}

} // namespace Intersection
} // namespace Online
