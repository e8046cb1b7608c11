#include "VELK_WIN/osm/TileDownloader.h"

TileDownloader::TileDownloader(QObject* parent)
    : QObject(parent)
{
}

TileDownloader::~TileDownloader() = default;
