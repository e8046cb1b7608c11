#include "VelkInterfaces/model/ModelTypes.h"

#include <QtCore/QMetaEnum>

ModelTypes::ModelTypes()
    : QObject(nullptr)
{
}

QString ModelTypes::modelTypeToString(ModelTypes::ModelType type)
{
    const QMetaObject& meta = staticMetaObject;
    const QMetaEnum modelType = meta.enumerator(meta.indexOfEnumerator("ModelType"));
    // valueToKey answers null for a number outside the enumeration.
    return QString::fromLatin1(modelType.valueToKey(static_cast<int>(type)));
}
