#include "VELK_DB/records/config/Configuration.h"

namespace {
constexpr double kDefaultSceneSize = 5000.0;
}

Configuration::Configuration(QObject* parent)
    : QObject(parent)
{
    init();
}

Configuration::~Configuration() = default;

void Configuration::init()
{
    sceneWidth = kDefaultSceneSize;
    sceneHeight = kDefaultSceneSize;
    scale = 1.0;
    backgroundMap.clear();
    showBackgroundMap = true;
    showGrid = true;
    saveDate = QDateTime::currentDateTime();
    scaleFactor = 1.0;
}

void Configuration::copy(Configuration& other)
{
    sceneWidth = other.sceneWidth;
    sceneHeight = other.sceneHeight;
    scale = other.scale;
    backgroundMap = other.backgroundMap;   // implicitly shared, detached on write
    showBackgroundMap = other.showBackgroundMap;
    showGrid = other.showGrid;
    saveDate = other.saveDate;
    scaleFactor = other.scaleFactor;
}
