#pragma once

// Set-up of the link editor tests: the network-interface fixture's root
// interface, temporary network file (gDB, ids drawn one at a time) and live
// scene, plus a recorder that answers every box of the window code and keeps
// its kind, title and text. Link records the editors enter in gNet's index
// are freed after the scene has released its items.

#include "VELK_NET/tests/tst_api_fixture.h"

#include "VELK_DB/records/road/LaneConnector.h"
#include "VELK_NET/items/connector/GLaneConnector.h"
#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"

#include <QtCore/QScopedPointer>
#include <QtTest/QtTest>

namespace LinkEditorFixture {

struct Box
{
    UiPrompt::Kind kind;
    QString title;
    QString text;
    int buttons;
};

class Boxes
{
public:
    Boxes()
    {
        mPrevious = UiPrompt::setMessageAnswerer([this](const UiPrompt::Message& message) {
            asked.append({message.kind, message.title, message.text, int(message.buttons)});
            return answer;
        });
    }
    ~Boxes() { UiPrompt::setMessageAnswerer(mPrevious); }
    QList<Box> asked;
    int answer = QMessageBox::Yes;

private:
    UiPrompt::MessageAnswerer mPrevious;
};

// The network of one test: an open file, a scene and the recorder.
class Network
{
public:
    Network()
    {
        QVERIFY2(file.open(), "the empty network template could not be opened");
        network.reset(new ApiFixture::ApiNetwork);
    }
    ~Network()
    {
        QSet<Link*> extra;
        for (Link* link : gNet.mhLink)
            extra.insert(link);
        for (Link* link : network->linkRecords)
            extra.remove(link);
        network->linkRecords.append(extra.values());
        // A lane connector removed with its lane leaves its connector record;
        // the parked item keeps it for an undo, and in the program the
        // network's record index frees it. Here the test does.
        QSet<LaneConnector*> strays;
        for (GLaneConnector* laneConnector : gpScene->mlParkedGLaneConnector.toList()) {
            LaneConnector* record = laneConnector->mpLaneConnector;
            if (record && (!record->mpConnector || !record->mpConnector->keepsLaneConnector(record)))
                strays.insert(record);
        }
        network.reset();
        qDeleteAll(strays);
    }
    // The stored generator value of a table (0 when it has none yet).
    long storedId(const QString& table)
    {
        QSqlQuery query(gDB);
        query.prepare(QStringLiteral("SELECT ID FROM IDGenerater WHERE TableName = ?"));
        query.addBindValue(table);
        if (query.exec() && query.next())
            return query.value(0).toLongLong();
        return 0;
    }

    ApiFixture::TestRoot root;
    ApiFixture::NetFile file;
    QScopedPointer<ApiFixture::ApiNetwork> network;
    Boxes boxes;
};

inline QString uiText(int number)
{
    return uiTextTable()[number];
}

} // namespace LinkEditorFixture
