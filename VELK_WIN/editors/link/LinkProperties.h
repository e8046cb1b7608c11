#pragma once

#include "VELK_WIN/VELK_WIN_export.h"

#include <QtCore/QByteArray>
#include <QtWidgets/QMainWindow>

class Link;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Shows the attributes and lanes of one link, read-only; writes nothing back.
class VELK_WIN_EXPORT LinkProperties : public QMainWindow
{
    Q_OBJECT

public:
    explicit LinkProperties(QWidget* parent = nullptr);
    ~LinkProperties() override;

    void display(Link* link);

signals:
    void forEditLink(Link* link);

public slots:
    void editLink(Link* link);

private slots:
    void closeLinkProperties();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void emptyUi();

    Link* mpLink = nullptr;   // not owned
    QByteArray mGeometry;

public:
    // Form widgets, by their object names.
    QLineEdit* lineEditLinkID = nullptr;
    QLineEdit* lineEditLinkName = nullptr;
    QLineEdit* lineEditMaxSpeed = nullptr;
    QLineEdit* lineEditMinSpeed = nullptr;
    QLineEdit* leLength = nullptr;
    QLineEdit* lineEditLinkType = nullptr;
    QLineEdit* lineEditStartNodeZ = nullptr;
    QLineEdit* lineEditEndNodeZ = nullptr;
    QLineEdit* lineEditStartNodeX = nullptr;
    QLineEdit* lineEditEndNodeX = nullptr;
    QLineEdit* lineEditStartNodeY = nullptr;
    QLineEdit* lineEditEndNodeY = nullptr;
    QTableWidget* tblLane = nullptr;
    QPushButton* btnClose = nullptr;
};
