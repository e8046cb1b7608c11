#pragma once

// The benchmark's reference network: an N x N grid of signalised junctions
// built into a temporary network file and a live scene, and freed again.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

class Connector;
class GraphicsView;
class Link;
class NetInterfaceBaseImpl;

struct BenchGridOptions
{
    int size = 10;            // junctions per side
    double flowPerHour = 150; // vehicles per hour at each departure point
    int seconds = 900;        // simulated duration the departure plans cover
};

struct BenchGridCounts
{
    int links = 0;
    int connectors = 0;
    int signalisedJunctions = 0;
    int departurePoints = 0;
    int decisionPoints = 0;
    int routings = 0;
    int connectorAreas = 0;
    int lamps = 0;
    int signalControllers = 0;

    // Counted from the live scene's registries (signalisedJunctions is not
    // kept by the scene and stays 0).
    static BenchGridCounts ofScene();
    bool sameScene(const BenchGridCounts& other) const;
    QString text() const;
};

// Owns the network file (opened as gDB), the scene (gpScene) and every
// record built into them. One grid at a time: it sets the globals.
class BenchGrid
{
public:
    BenchGrid();
    ~BenchGrid();
    BenchGrid(const BenchGrid&) = delete;
    BenchGrid& operator=(const BenchGrid&) = delete;

    // Builds the grid; false with the reason in errorText.
    bool build(const BenchGridOptions& options, QString& errorText);
    // Stores the whole network in the network file as the main window's
    // save does (one transaction).
    bool save(QString& errorText);
    // Frees the scene and every record but keeps the file, then opens the
    // file again through the program's loader into a fresh scene; the
    // counts then tell what was read.
    bool reopen(QString& errorText);
    const BenchGridCounts& counts() const { return mCounts; }
    QString filePath() const { return mFilePath; }

private:
    bool openFile(QString& errorText);
    void newScene();
    void releaseScene();
    void closeFile();

    QTemporaryDir mDir;
    QString mFilePath;
    std::unique_ptr<GraphicsView> mpView;
    std::unique_ptr<NetInterfaceBaseImpl> mpNet;
    QList<Link*> mLinkRecords;
    QList<Connector*> mConnectorRecords;
    BenchGridCounts mCounts;
    double mOldScale = 1.0;
    bool mbOpened = false;
};
