#include "tests/common/QuorelTest.h"

#include "platform/velksupport/FileHelper.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

#include <cstdlib>

namespace QuorelTest {

namespace {
Sandbox* gSandbox = nullptr;
}

Sandbox::Sandbox()
{
    QDir(mDir.path()).mkpath(QStringLiteral("app"));
    QDir(mDir.path()).mkpath(QStringLiteral("config"));
}

QString Sandbox::appDir() const
{
    return mDir.path() + QStringLiteral("/app/");
}

QString Sandbox::configHome() const
{
    return mDir.path() + QStringLiteral("/config");
}

Sandbox* sandbox()
{
    return gSandbox;
}

int runTest(int argc, char** argv, QObject* testObject)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    Sandbox box;
    if (!box.isValid()) {
        fprintf(stderr, "cannot create the temporary test folder\n");
        return 1;
    }
    gSandbox = &box;
    qputenv("XDG_CONFIG_HOME", box.configHome().toUtf8());
    std::srand(kFixedSeed);

    QApplication app(argc, argv);
    FileHelper::setBaseDirPath(box.appDir());
    const int result = QTest::qExec(testObject, argc, argv);
    gSandbox = nullptr;
    return result;
}

bool fuzzyCompare(double actual, double expected, double tolerance,
                  const char* actualExpr, const char* expectedExpr,
                  const char* file, int line)
{
    const double difference = std::fabs(actual - expected);
    const bool bothNaN = std::isnan(actual) && std::isnan(expected);
    if (bothNaN || difference <= tolerance)
        return QTest::qVerify(true, actualExpr, expectedExpr, file, line);
    const QByteArray message = QStringLiteral("Compared values differ beyond %1\n   Actual   (%2): %3\n   Expected (%4): %5\n   Difference: %6")
                                   .arg(tolerance, 0, 'g', 17)
                                   .arg(QString::fromLatin1(actualExpr))
                                   .arg(actual, 0, 'g', 17)
                                   .arg(QString::fromLatin1(expectedExpr))
                                   .arg(expected, 0, 'g', 17)
                                   .arg(difference, 0, 'g', 17)
                                   .toUtf8();
    QTest::qFail(message.constData(), file, line);
    return false;
}

} // namespace QuorelTest
