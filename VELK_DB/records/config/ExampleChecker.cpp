#include "VELK_DB/records/config/ExampleChecker.h"

#include "VELK_DB/log/dbTextTable.h"

namespace {
// Text-table rows of the shipped examples; row 46 is not among them.
constexpr int kFirstRange[] = {32, 45};
constexpr int kSecondRange[] = {47, 90};
} // namespace

QStringList ExampleChecker::exampleFileNames()
{
    const QString* texts = dbTextTable();
    QStringList names;
    for (const auto& range : {kFirstRange, kSecondRange}) {
        for (int i = range[0]; i <= range[1]; ++i)
            names.append(texts[i]);
    }
    return names;
}
