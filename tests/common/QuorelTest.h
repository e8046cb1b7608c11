#pragma once

// Shared test set-up: every test runs offscreen, with a fixed seed, inside a
// temporary program folder and a temporary user-settings home, so runs never
// touch each other or the user.

#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <cmath>
#include <memory>

namespace QuorelTest {

constexpr unsigned int kFixedSeed = 20261216u;

// The temporary home of one test process: program folder (appDir) and the
// settings folder ($XDG_CONFIG_HOME). Created before the application object.
class Sandbox
{
public:
    Sandbox();
    QString root() const { return mDir.path(); }
    QString appDir() const;       // ends with "/"
    QString configHome() const;   // $XDG_CONFIG_HOME of this run
    bool isValid() const { return mDir.isValid(); }

private:
    QTemporaryDir mDir;
};

// The sandbox of the running test process (set by QUOREL_TEST_MAIN).
Sandbox* sandbox();

int runTest(int argc, char** argv, QObject* testObject);

// Tolerant comparison that reports expected, actual and their difference.
bool fuzzyCompare(double actual, double expected, double tolerance,
                  const char* actualExpr, const char* expectedExpr,
                  const char* file, int line);

} // namespace QuorelTest

#define QUOREL_COMPARE_NEAR(actual, expected, tolerance)                                      \
    do {                                                                                     \
        if (!QuorelTest::fuzzyCompare(static_cast<double>(actual), static_cast<double>(expected), \
                                      static_cast<double>(tolerance), #actual, #expected,    \
                                      __FILE__, __LINE__))                                   \
            return;                                                                          \
    } while (false)

#define QUOREL_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                          \
    {                                                                                        \
        TestClass testObject;                                                                \
        return QuorelTest::runTest(argc, argv, &testObject);                                 \
    }
