// The link, connector, break-point and measuring tools driven by mouse
// presses, moves and releases on an offscreen network view: the preview line
// (rendered), the editors they open and what those keep or take back, the
// guards on length, axis and existing connectors, break points with their
// undo record, and repeated activation.

#include "tst_MapTools_fixture.h"

using MapToolsFixture::Stage;
using LinkEditorFixture::uiText;


class TestMapToolsRoad : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { mStage.reset(); }

    void identityOfEachTool_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("movesOwnItems");
        QTest::newRow("add link") << "link" << 65743 << true;
        QTest::newRow("measure") << "distance" << 65745 << true;
        QTest::newRow("add connector") << "connector" << 65540 << false;
        QTest::newRow("add break point") << "vertex" << 65742 << true;
    }
    void identityOfEachTool()
    {
        QFETCH(QString, tool);
        QFETCH(int, type);
        QFETCH(bool, movesOwnItems);
        mStage.reset(new Stage);
        GMapTool* subject = toolNamed(tool);
        QCOMPARE(subject->type(), type);
        QVERIFY(subject->isEditTool());
        QCOMPARE(subject->mbMoveOwnItems, movesOwnItems);
    }

    // Activation runs twice in a row from the mode slots; so may deactivation.
    void repeatedActivationIsHarmless_data() { identityOfEachTool_data(); }
    void repeatedActivationIsHarmless()
    {
        QFETCH(QString, tool);
        mStage.reset(new Stage);
        mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GMapTool* subject = toolNamed(tool);
        QAction& action = mStage->action;
        action.setCheckable(true);
        subject->setAction(&action);
        mStage->view->setMapTool(subject);
        subject->activate();
        QVERIFY(action.isChecked());
        if (subject->edge()) {
            mStage->press(QPointF(50, 0));
            QVERIFY(mStage->previewInScene(subject));
        }
        subject->deactivate();
        subject->deactivate();
        QVERIFY(!action.isChecked());
        if (subject->edge()) {
            QVERIFY(!mStage->previewInScene(subject));
            QVERIFY(!subject->edge()->isVisible());
        }
        subject->activate();
        subject->activate();
        QVERIFY(action.isChecked());
    }

    // A right press shows the preview, the held move stretches it, every
    // release and any other press take it away.
    void previewFollowsTheRightButton_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::newRow("add link") << "link";
        QTest::newRow("measure") << "distance";
        QTest::newRow("add connector, pressed on a link") << "connector";
    }
    void previewFollowsTheRightButton()
    {
        QFETCH(QString, tool);
        mStage.reset(new Stage);
        mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GMapTool* subject = toolNamed(tool);
        mStage->view->setMapTool(subject);
        const QRectF region(100, 50, 200, 200);
        const int before = mStage->paintedPixels(region);

        mStage->press(QPointF(50, 0));
        mStage->moveHeld(QPointF(200, 150));
        QVERIFY(subject->edge()->isVisible());
        QCOMPARE(subject->edge()->mDestPoint, mStage->seen(QPointF(200, 150)));
        QCOMPARE(subject->edge()->zValue(), 10000.0);
        QVERIFY(mStage->paintedPixels(region) > before);

        // A left press (the view's own) while previewing removes it.
        mStage->press(QPointF(200, 150), Qt::LeftButton);
        QVERIFY(!mStage->previewInScene(subject));
        mStage->release(QPointF(200, 150), Qt::LeftButton);

        mStage->press(QPointF(50, 0));
        mStage->moveHeld(QPointF(200, 150));
        mStage->release(QPointF(200, 150));
        QVERIFY(!mStage->previewInScene(subject));
        QCOMPARE(mStage->paintedPixels(region), before);
        closeEditors();
    }

    void measuringKeepsNothing()
    {
        mStage.reset(new Stage);
        mStage->view->setMapTool(mStage->calcDistance.get());
        mStage->drag(QPointF(0, 0), QPointF(300, 40));
        QVERIFY(!gpLinkEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), 0);
        QCOMPARE(gpScene->mlOneOper.count(), 0);
    }

    // Lengths are measured in metres with the network's scale; the editor
    // opens only above one metre. Ends are in view pixels (whole numbers).
    void addLinkOpensEditorAboveOneMetre_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("opens");
        QTest::newRow("click without moving") << 1.0 << QPointF(10, 10) << QPointF(10, 10) << false;
        QTest::newRow("exactly 1 m") << 0.01 << QPointF(0, 0) << QPointF(60, 80) << false;
        QTest::newRow("1.01 m") << 0.01 << QPointF(0, 0) << QPointF(20, 99) << true;
        QTest::newRow("0.9 m at a coarse scale") << 0.3 << QPointF(0, 0) << QPointF(3, 0) << false;
        QTest::newRow("1.2 m at a coarse scale") << 0.3 << QPointF(0, 0) << QPointF(4, 0) << true;
    }
    void addLinkOpensEditorAboveOneMetre()
    {
        QFETCH(double, scale);
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(bool, opens);
        mStage.reset(new Stage);
        gNet.config()->scale = scale;
        mStage->view->setMapTool(mStage->addLink.get());
        mStage->drag(start, end);
        QCOMPARE(gpLinkEditor->isVisible(), opens);
        QVERIFY(mStage->net->boxes.asked.isEmpty());
        closeEditors();
    }

    // The end moves 0.0002 off an axis through the start, away from the start.
    void addLinkNeverAxisParallel_data()
    {
        QTest::addColumn<QPointF>("start");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<QPointF>("sent");
        QTest::newRow("along x, rightwards") << QPointF(0, 0) << QPointF(50, 0) << QPointF(50, 0.0002);
        QTest::newRow("along y, upwards on screen") << QPointF(10, 40) << QPointF(10, 0)
                                                    << QPointF(10.0002, 0);
        QTest::newRow("start right of end on the same x") << QPointF(10.00005, 0) << QPointF(10, 50)
                                                         << QPointF(9.9998, 50);
        QTest::newRow("diagonal unchanged") << QPointF(0, 0) << QPointF(30, 40) << QPointF(30, 40);
    }
    void addLinkNeverAxisParallel()
    {
        QFETCH(QPointF, start);
        QFETCH(QPointF, end);
        QFETCH(QPointF, sent);
        const QPointF moved = GMapToolAddLink::offAxisEnd(start, end);
        QUOREL_COMPARE_NEAR(moved.x(), sent.x(), 1e-9);
        QUOREL_COMPARE_NEAR(moved.y(), sent.y(), 1e-9);
    }

    void addLinkHandsBothEndsToEditor()
    {
        mStage.reset(new Stage);
        mStage->view->setMapTool(mStage->addLink.get());
        mStage->drag(QPointF(0, 0), QPointF(50, 0));
        QVERIFY(gpLinkEditor->isVisible());
        QCOMPARE(gpLinkEditor->lineEditStartNodeX->text(), QStringLiteral("0.00000"));
        QCOMPARE(gpLinkEditor->lineEditEndNodeX->text(), QStringLiteral("50.00000"));
        // Scene y grows downwards; the form shows it upwards.
        QCOMPARE(gpLinkEditor->lineEditEndNodeY->text(), QStringLiteral("-0.00020"));
        closeEditors();
    }

    // Tool and editor are one behaviour: OK keeps the link, Cancel keeps nothing.
    void addLinkKeptOnlyOnOk_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void addLinkKeptOnlyOnOk()
    {
        QFETCH(bool, save);
        mStage.reset(new Stage);
        mStage->view->setMapTool(mStage->addLink.get());
        mStage->drag(QPointF(0, 0), QPointF(120, 30));
        QVERIFY(gpLinkEditor->isVisible());
        QTest::mouseClick(save ? gpLinkEditor->btnSave : gpLinkEditor->btnExit, Qt::LeftButton);
        QVERIFY(!gpLinkEditor->isVisible());
        QCOMPARE(gpScene->mlGLink.count(), save ? 1 : 0);
        QCOMPARE(gpScene->mlOneOper.count(), save ? 1 : 0);
    }

    void addConnectorPicksBothLinks_data()
    {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<bool>("existingAtoB");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("previewShown");
        const QPointF a(50, 0);
        const QPointF b(200, 100);
        const QPointF empty(100, -200);
        QTest::newRow("A to B") << a << b << false << true << QString() << true;
        QTest::newRow("empty ground to B") << empty << b << false << false << QString() << false;
        QTest::newRow("A back onto A") << a << QPointF(80, 0) << false << false << QString() << true;
        QTest::newRow("A to empty ground") << a << empty << false << false << QString() << true;
        QTest::newRow("A to B when A to B exists") << a << b << true << false << QStringLiteral("连接段已存在")
                                                  << true;
        QTest::newRow("B to A when only A to B exists") << b << a << true << true << QString() << true;
    }
    void addConnectorPicksBothLinks()
    {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(bool, existingAtoB);
        QFETCH(bool, opens);
        QFETCH(QString, warning);
        QFETCH(bool, previewShown);
        mStage.reset(new Stage);
        GLink* a = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GLink* b = mStage->link({QVector3D(150, 100, 0), QVector3D(250, 100, 0)});
        QVERIFY(a && b);
        if (existingAtoB)
            QVERIFY(mStage->net->network->connect(a, b, {1}, {1}));
        GMapToolAddConnector* tool = mStage->addConnector.get();
        mStage->view->setMapTool(tool);

        mStage->press(from);
        QCOMPARE(mStage->previewInScene(tool), previewShown);
        mStage->moveHeld(to);
        mStage->release(to);
        QVERIFY(!mStage->previewInScene(tool));
        QVERIFY(!tool->fromLink());
        QCOMPARE(tool->editor()->isVisible(), opens);
        if (warning.isEmpty()) {
            QVERIFY(mStage->net->boxes.asked.isEmpty());
        } else {
            QCOMPARE(mStage->net->boxes.asked.size(), 1);
            QCOMPARE(mStage->net->boxes.asked.first().kind, UiPrompt::Kind::Warning);
            QCOMPARE(mStage->net->boxes.asked.first().title, QStringLiteral("提示信息"));
            QCOMPARE(mStage->net->boxes.asked.first().text, warning);
        }
        // The tool opens its own editor, never the global one.
        QVERIFY(tool->editor() != gpConnectorEditor);
        closeEditors();
    }

    // The connector editor builds the connector at once; Cancel takes it back.
    void addConnectorKeptOnlyOnOk_data() { addLinkKeptOnlyOnOk_data(); }
    void addConnectorKeptOnlyOnOk()
    {
        QFETCH(bool, save);
        mStage.reset(new Stage);
        GLink* a = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        GLink* b = mStage->link({QVector3D(150, 100, 0), QVector3D(250, 100, 0)});
        QVERIFY(a && b);
        mStage->view->setMapTool(mStage->addConnector.get());
        mStage->drag(QPointF(50, 0), QPointF(200, 100));
        ConnectorEditor* editor = mStage->addConnector->editor();
        QVERIFY(editor->isVisible());
        QCOMPARE(gpScene->mlGConnector.count(), 1);
        QTest::mouseClick(editor->findChild<QPushButton*>(save ? "btnSave" : "btnClose"), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
        QCOMPARE(gpScene->mlGConnector.count(), save ? 1 : 0);
    }

    void addVertexInsertsBreakPoint_data()
    {
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("inserted");
        QTest::newRow("middle of the first segment") << QPointF(50, 1) << int(Qt::RightButton) << true;
        QTest::newRow("middle of the second segment") << QPointF(150, -1) << int(Qt::RightButton) << true;
        QTest::newRow("left button") << QPointF(50, 1) << int(Qt::LeftButton) << false;
        QTest::newRow("off the link") << QPointF(50, 120) << int(Qt::RightButton) << false;
        QTest::newRow("on the first end, not between two points") << QPointF(-0.5, 0) << int(Qt::RightButton)
                                                                  << false;
    }
    void addVertexInsertsBreakPoint()
    {
        QFETCH(QPointF, at);
        QFETCH(int, button);
        QFETCH(bool, inserted);
        mStage.reset(new Stage);
        GLink* link = mStage->link({QVector3D(0, 0, 2), QVector3D(100, 0, 6), QVector3D(200, 0, 10)});
        QVERIFY(link);
        // As drawn by hand: lanes without stored points.
        for (GLane* lane : link->mlGLane)
            lane->mpLane->centerLinePointsJson = QJsonObject();
        mStage->view->setMapTool(mStage->addVertex.get());
        // Zoomed in, so a view pixel is finer than the end handle.
        mStage->view->scale(10, 10);
        mStage->view->centerOn(at);
        const int opers = gpScene->mlOneOper.count();
        mStage->press(at, Qt::MouseButton(button));
        mStage->release(at, Qt::MouseButton(button));

        QVERIFY(mStage->net->boxes.asked.isEmpty());
        QCOMPARE(link->mlGVertex.size(), inserted ? 4 : 3);
        QCOMPARE(link->mpLink->mlVertex.size(), inserted ? 4 : 3);
        QCOMPARE(gpScene->mlOneOper.count(), opers + (inserted ? 1 : 0));
        if (!inserted)
            return;
        const int index = at.x() < 100 ? 1 : 2;
        GVertex* vertex = link->mlGVertex.at(index);
        QCOMPARE(link->mpLink->mlVertex.at(index), vertex->mpVertex);
        QUOREL_COMPARE_NEAR(vertex->mpVertex->x, mStage->seen(at).x(), 1e-6);
        QUOREL_COMPARE_NEAR(vertex->mpVertex->y, 0.0, 1e-6);
        QUOREL_COMPARE_NEAR(vertex->mpVertex->z, index == 1 ? 4.0 : 8.0, 1e-9);
        QVERIFY(vertex->mpVertex->vertexID > 0);
        QCOMPARE(vertex->parentItem(), static_cast<QGraphicsItem*>(link));
        const OneOper* oper = gpScene->mlOneOper.last();
        QCOMPARE(oper->mOperName, uiText(131));
        QCOMPARE(oper->mlModifiedItem.size(), 1);
        const ModifiedItem* item = oper->mlModifiedItem.first();
        QCOMPARE(item->mItemType, 65538);
        QCOMPARE(item->mId, link->id());
        QCOMPARE(item->mOperType, int(ModifiedItem::kDataChanged));
        // The undo state is the link before the insertion.
        QCOMPARE(static_cast<Link*>(item->mpData)->mlVertex.size(), 3);
    }

    void addVertexRefusesLinkBuiltFromLanePoints()
    {
        mStage.reset(new Stage);
        GLink* link = mStage->link({QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        QVERIFY(link);
        // Built from lane points, as an import does.
        for (GLane* lane : link->mlGLane)
            lane->mpLane->centerLinePointsJson =
                RoadItemTools::toJson(QList<QVector3D>{QVector3D(0, 0, 0), QVector3D(100, 0, 0)});
        QVERIFY(link->isWithLanePoints());
        mStage->view->setMapTool(mStage->addVertex.get());
        mStage->press(QPointF(50, 0));
        mStage->release(QPointF(50, 0));
        QCOMPARE(link->mlGVertex.size(), 2);
        QCOMPARE(gpScene->mlOneOper.count(), 0);
        QCOMPARE(mStage->net->boxes.asked.size(), 1);
        QCOMPARE(mStage->net->boxes.asked.first().kind, UiPrompt::Kind::Critical);
        QCOMPARE(mStage->net->boxes.asked.first().title, uiText(128));
        QCOMPARE(mStage->net->boxes.asked.first().text, QStringLiteral("非手动创建路段不能插入断点"));
        QCOMPARE(mStage->net->boxes.asked.first().buttons, int(QMessageBox::Yes));
    }

private:
    GMapTool* toolNamed(const QString& name) const
    {
        if (name == QLatin1String("link"))
            return mStage->addLink.get();
        if (name == QLatin1String("distance"))
            return mStage->calcDistance.get();
        if (name == QLatin1String("connector"))
            return mStage->addConnector.get();
        return mStage->addVertex.get();
    }
    void closeEditors()
    {
        if (gpLinkEditor->isVisible())
            QTest::mouseClick(gpLinkEditor->btnExit, Qt::LeftButton);
        ConnectorEditor* editor = mStage->addConnector->editor();
        if (editor->isVisible())
            QTest::mouseClick(editor->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
    }

    std::unique_ptr<Stage> mStage;
};

QUOREL_TEST_MAIN(TestMapToolsRoad)
#include "tst_MapToolsRoad.moc"
