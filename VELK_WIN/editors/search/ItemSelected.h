#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

#include <functional>

class QComboBox;
class QCompleter;
class QGraphicsItem;
class QGraphicsObject;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTimer;
class VELK;

// One listed network object. The item belongs to the scene; the window checks
// that it still lives before it touches it (objects may be removed while the
// window is open).
struct VELK_WIN_EXPORT ItemEntry
{
    int type = 0;
    QString typeName;
    qint32 id = 0;
    QString name;
    QGraphicsItem* item = nullptr;           // not owned
    QPointer<QGraphicsObject> guard;         // set when the item is a QObject
    bool isObject = false;                   // whether guard tells if the item lives
};

// The object search window: lists the network objects handed to it, narrows
// them by type or exact name, and shows the chosen one (selected, centred,
// zoomed, blinking); a double click opens its editor. Not modal; made once
// by the main window (gpItemSelected). Editors register by item type, so a
// kind whose editor is not there opens nothing.
class VELK_WIN_EXPORT ItemSelected : public QMainWindow
{
    Q_OBJECT
public:
    using Opener = std::function<void(QGraphicsItem*)>;

    explicit ItemSelected(VELK* mainWindow = nullptr);
    ~ItemSelected() override;

    // Mode 0: objects picked or all of a kind; mode 1: departure points.
    void openWindow(QList<QGraphicsItem*>& items, int mode);

    // The editor a double click opens for items of the type; an empty opener removes it.
    void setOpener(int itemType, Opener opener);
    // Blink tick and the stop after a click, in milliseconds (500 and 3000).
    void setBlinkIntervals(int tickMs, int stopMs);

    const QList<ItemEntry>& allEntries() const { return mlAllEntry; }
    const QList<ItemEntry>& shownEntries() const { return mlShownEntry; }
    int mode() const { return mMode; }
    int clickedType() const { return mClickedType; }
    QGraphicsItem* blinkingItem() const;
    bool isBlinking() const;

    // The entry of a listable item; false for kinds the window does not list.
    static bool entryFor(QGraphicsItem* item, ItemEntry& entry);

public slots:
    void doClickTable(QModelIndex index);
    void doDoubleClicked(QModelIndex index);
    void closeWindow();
    void doVisbleTimerTimer();
    void doVisbleTimerTimerStop();
    void doItemSearchTextChanged();
    void doItemTypeSearchTextChanged();
    void completerActivated(QString text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showRows();
    // Search markers of every link and connector of the scene.
    void markRoads(bool marked);
    void repaintScene();
    // The entry of the current row when exactly one cell is selected; null otherwise.
    const ItemEntry* chosenEntry() const;
    static bool alive(const ItemEntry& entry);
    void zoomOnto(QGraphicsItem* item);
    void repaintBusLineConnectors(QGraphicsItem* line, bool all);

    VELK* mpMainWindow = nullptr;   // not owned
    QString mBusStationName;
    QString mBusLineName;
    QLabel* lblExplain = nullptr;
    QComboBox* boxItemType = nullptr;
    QLineEdit* editItemSearch = nullptr;
    QTableWidget* tableWidget = nullptr;
    QCompleter* mpCompleter = nullptr;

    QList<ItemEntry> mlAllEntry;
    QList<ItemEntry> mlShownEntry;
    int mClickedType = 0;
    int mMode = 0;
    QTimer* mpBlinkTimer = nullptr;
    ItemEntry mBlinking;
    bool mbHasBlinking = false;
    int mBlinkTickMs = 500;
    int mBlinkStopMs = 3000;
    QHash<int, Opener> mOpeners;
    QByteArray mGeometry;
};

VELK_WIN_EXPORT extern ItemSelected* gpItemSelected;
