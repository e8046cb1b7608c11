// The basic-parameter window of the open network: scene size, background
// picture with its own scale factor, the display of picture and grid, and the
// scale (metres per scene unit). Saving applies the form to the network's
// configuration and rescales the drawing when the scale changed; the records
// themselves are written by the next network save.
#include "VELK_WIN/mainwindow/VELK.h"

#include "VELK_WIN/common/UiPrompt.h"
#include "VELK_WIN/common/UiTextTable.h"
#include "ui_FormConfigEditor.h"

#include "VELK_DB/records/Net.h"
#include "VELK_DB/records/config/Configuration.h"
#include "VELK_DB/storage/DBTools.h"
#include "VELK_NET/api/NetApiMoves.h"
#include "VELK_NET/items/pedestrian/TGraphicsCrossWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsEllipseItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsFanShapeItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianDecisionPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathEndPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPedestrianPathStartPoint.h"
#include "VELK_NET/items/pedestrian/TGraphicsPolygonItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsRectItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsSideWalkItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTrafficLightItem.h"
#include "VELK_NET/items/pedestrian/TGraphicsTriangleItem.h"
#include "VELK_NET/scene/GBackgroundMap.h"
#include "VELK_NET/scene/GraphicsScene.h"
#include "VELK_NET/scene/GraphicsView.h"
#include "platform/velksupport/JsonConfig.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QMetaMethod>
#include <QtGui/QImageWriter>
#include <QtWidgets/QGraphicsItemGroup>

#include <cmath>

namespace VELKConfigEditor {

constexpr int kNoticeTitle = 475;
constexpr int kSaveFailed = 507;
constexpr int kWidth = 320;
constexpr int kHeight = 340;
constexpr int kForeignWidth = 280;
constexpr int kForeignHeight = 300;
// Scales closer than this are the same scale.
constexpr double kScaleTolerance = 1e-5;

QString shown(double value)
{
    return QString::number(value, 'g', 6);
}

// The item's picture as JPEG (empty without a picture); the caller holds the
// item's lock for writing.
QByteArray jpegOf(const GBackgroundMap* map)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    if (!writer.write(map->pixmap().toImage()))
        bytes.clear();
    return bytes;
}

template <typename Item>
void rescaleEach(const QList<Item*>& items, double factor)
{
    for (Item* item : items) {
        if (item)
            item->onSceneScaleChanged(factor);
    }
}

} // namespace VELKConfigEditor

QMainWindow* VELK::configEditorWindow() const
{
    return mpConfigEditorWindow;
}

void VELK::editConfig()
{
    if (!mpConfigEditorWindow) {
        mpConfigEditorWindow = new QMainWindow(this);
        mpConfigEditorForm.reset(new Ui::FormConfigEditor);
        auto* pFormWidget = new QWidget();
        mpConfigEditorForm->setupUi(pFormWidget);
        mpConfigEditorWindow->setCentralWidget(pFormWidget);
        mpConfigEditorWindow->setWindowTitle(pFormWidget->windowTitle());
        const QJsonValue language = gJsonConfig.value(QStringLiteral("__language"));
        const bool bForeign = !language.isUndefined() && language.toString() != QLatin1String("zh_CN");
        if (bForeign)
            mpConfigEditorWindow->resize(VELKConfigEditor::kForeignWidth, VELKConfigEditor::kForeignHeight);
        else
            mpConfigEditorWindow->resize(VELKConfigEditor::kWidth, VELKConfigEditor::kHeight);
        // Choosing a picture belongs to the view commands; wired by name so
        // the button follows that slot wherever it is built.
        const int nSelect = metaObject()->indexOfSlot("selectBackgroundMap()");
        if (nSelect >= 0) {
            connect(mpConfigEditorForm->btnSelectFile, QMetaMethod::fromSignal(&QPushButton::clicked), this,
                    metaObject()->method(nSelect));
        }
        connect(mpConfigEditorForm->btnRemoveBackgroup, &QPushButton::clicked, this, &VELK::removeBackgroup);
        connect(mpConfigEditorForm->btnSave, &QPushButton::clicked, this, &VELK::saveConfig);
        connect(mpConfigEditorForm->btnExit, &QPushButton::clicked, this, &VELK::closeConfigEditor);
    }
    mpConfigEditorWindow->setAttribute(Qt::WA_DeleteOnClose);
    mpConfigEditorWindow->setWindowModality(Qt::ApplicationModal);

    Ui::FormConfigEditor& form = *mpConfigEditorForm;
    if (const Configuration* pConfig = gNet.config()) {
        form.lineEditSceneWidth->setText(VELKConfigEditor::shown(pConfig->sceneWidth));
        form.lineEditSceneHeight->setText(VELKConfigEditor::shown(pConfig->sceneHeight));
        form.lineEditScale->setText(VELKConfigEditor::shown(pConfig->scale));
        form.rbtnShowBackTrue->setChecked(pConfig->showBackgroundMap);
        form.rbtnShowBackFalse->setChecked(!pConfig->showBackgroundMap);
        form.rbtnShowGridTrue->setChecked(pConfig->showGrid);
        form.rbtnShowGridFalse->setChecked(!pConfig->showGrid);
    }
    mConfigEditorScaleText = form.lineEditScale->text();
    GBackgroundMap* pMap = gpScene ? gpScene->backgroundMap() : nullptr;
    if (pMap) {
        form.leEditBackGroundPixmapScale->setText(VELKConfigEditor::shown(pMap->scaleFactor()));
        QReadLocker locker(&pMap->imageLock());
        mConfigEditorPixmap = pMap->pixmap();
    } else {
        mConfigEditorPixmap = QPixmap();
    }
    mpConfigEditorWindow->show();
}

void VELK::closeConfigEditorWindow()
{
    if (mpConfigEditorWindow) {
        mpConfigEditorWindow->close();
        // Closed without delete-on-close (or already closing): gone all the same.
        if (mpConfigEditorWindow)
            delete mpConfigEditorWindow.data();
    }
    mpConfigEditorWindow.clear();
    mpConfigEditorForm.reset();
}

void VELK::closeConfigEditor()
{
    closeConfigEditorWindow();
    GBackgroundMap* pMap = gpScene ? gpScene->backgroundMap() : nullptr;
    Configuration* pConfig = gNet.config();
    if (!pMap || !pConfig)
        return;
    // The picture shown when the window opened comes back and is stored again.
    gNet.mbBackgroundUpdating = true;
    {
        QWriteLocker locker(&pMap->imageLock());
        pMap->setPixmap(mConfigEditorPixmap);
        pConfig->backgroundMap = VELKConfigEditor::jpegOf(pMap);
        if (pConfig->showBackgroundMap)
            pMap->setVisible(true);
    }
    gNet.mbBackgroundUpdating = false;
}

void VELK::removeBackgroup()
{
    if (Configuration* pConfig = gNet.config())
        pConfig->backgroundMap.clear();
    if (GBackgroundMap* pMap = gpScene ? gpScene->backgroundMap() : nullptr) {
        QWriteLocker locker(&pMap->imageLock());
        pMap->setPixmap(QPixmap());
    }
}

void VELK::saveConfig()
{
    Configuration* pConfig = gNet.config();
    // The form's widgets live only as long as the window (closed by its frame too).
    if (!mpConfigEditorWindow || !mpConfigEditorForm || !pConfig)
        return;
    const Ui::FormConfigEditor& form = *mpConfigEditorForm;
    gNet.mbBackgroundUpdating = true;
    DBTools::updateIds(gDB, true);
    if (!DBTools::openDatabase(gDB, gsDbPath, false)) {
        // A file whose head is still scrambled: toggled once and opened again.
        const bool bToggled = DBTools::encryptDecryptFileByKey1(gDB, gsDbPath, 0);
        if (!bToggled || !DBTools::openDatabase(gDB, gsDbPath, false)) {
            // The toggle did not help: the file gets its own head back.
            if (bToggled)
                DBTools::encryptDecryptFileByKey1(gDB, gsDbPath, 0);
            UiPrompt::critical(nullptr, uiTextTable()[VELKConfigEditor::kNoticeTitle],
                               uiTextTable()[VELKConfigEditor::kSaveFailed]);
            gNet.mbBackgroundUpdating = false;
            return;
        }
    }

    pConfig->sceneWidth = form.lineEditSceneWidth->text().toDouble();
    pConfig->sceneHeight = form.lineEditSceneHeight->text().toDouble();
    GBackgroundMap* pMap = gpScene ? gpScene->backgroundMap() : nullptr;
    if (pMap)
        pMap->setScaleFactor(form.leEditBackGroundPixmapScale->text().toDouble());

    // The field shows six significant digits: left as shown it keeps the
    // stored scale, so opening and saving never rescales the network.
    const double oldScale = pConfig->scale;
    double newScale = oldScale;
    if (form.lineEditScale->text() != mConfigEditorScaleText)
        newScale = form.lineEditScale->text().toDouble();
    // A scale must stay positive: everything divides by it.
    const bool bRescale =
        newScale > 0.0 && oldScale > 0.0 && std::fabs(newScale - oldScale) > VELKConfigEditor::kScaleTolerance;
    if (bRescale)
        pConfig->scale = newScale;

    pConfig->showBackgroundMap = form.rbtnShowBackTrue->isChecked();
    pConfig->showGrid = form.rbtnShowGridTrue->isChecked();
    if (pMap) {
        QWriteLocker locker(&pMap->imageLock());
        pConfig->backgroundMap = VELKConfigEditor::jpegOf(pMap);
        pConfig->saveDate = QDateTime::currentDateTime();
        pConfig->scaleFactor = pMap->scaleFactor();
        pMap->setVisible(pConfig->showBackgroundMap);
    } else {
        pConfig->saveDate = QDateTime::currentDateTime();
    }
    if (QGraphicsItemGroup* pGrid = gpScene ? gpScene->gridGroup() : nullptr)
        pGrid->setVisible(pConfig->showGrid);

    closeConfigEditorWindow();
    if (bRescale)
        rescaleNetwork(newScale / oldScale);
    if (gpScene)
        gpScene->setSceneRectByConfig();
    if (mpView)
        mpView->viewShowGrid();
    gNet.mbBackgroundUpdating = false;
}

void VELK::rescaleNetwork(double factor)
{
    if (!gpScene || !(factor > 0.0))
        return;
    if (gpView)
        gpView->setBatchOperation(true);
    NetApiMoves::zoomRoads(factor);
    VELKConfigEditor::rescaleEach(gpScene->mlRectArea, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlEllipseArea, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlTriangleArea, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlFanShapeArea, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlPolygonArea, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlSideWalk, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlCrossWalk, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlPathStartPoint, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlPedestrianDecisionPoint, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlPathEndPoint, factor);
    VELKConfigEditor::rescaleEach(gpScene->mlCrossWalkTrafficLight, factor);
    if (gpView)
        gpView->setBatchOperation(false);
}
