#pragma once

// Reads the virtual-table position of an operation from its member pointer, so a
// test can hold each interface class to its fixed operation order: plug-ins built
// against an older header call by position.

#include <QtCore/QString>
#include <QtTest/QTest>

#include <cstdint>
#include <cstring>

namespace VtableSlot {

// Position in the virtual table of a virtual member pointer, or -1 when the
// pointer names a non-virtual function or the ABI is not the Itanium one.
template <typename MemberFn>
int slotOf(MemberFn fn)
{
#if defined(__GNUC__) && !defined(_WIN32)
    static_assert(sizeof(MemberFn) == 2 * sizeof(std::uintptr_t), "Itanium member pointer");
    std::uintptr_t raw[2];
    std::memcpy(raw, &fn, sizeof raw);
#if defined(__arm__) || defined(__aarch64__)
    // ARM keeps the virtual flag in the adjustment and the plain offset in the pointer.
    const bool isVirtual = (raw[1] & 1) != 0;
    const std::uintptr_t offset = raw[0];
#else
    const bool isVirtual = (raw[0] & 1) != 0;
    const std::uintptr_t offset = raw[0] - 1;
#endif
    if (!isVirtual)
        return -1;
    return static_cast<int>(offset / sizeof(void*));
#else
    (void)fn;
    return -1;
#endif
}

// The table position an operation must have: its number in the declared order,
// shifted by one after the destructor, which fills two positions (the complete and
// the deleting destructor).
constexpr int expectedSlot(int operationNo, int destructorNo)
{
    return operationNo > destructorNo ? operationNo + 1 : operationNo;
}

inline void addColumns()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("actual");
}

inline void addRow(const char* name, int operationNo, int destructorNo, int actual)
{
    QTest::newRow(name) << expectedSlot(operationNo, destructorNo) << actual;
}

// The body of the data-driven test over the rows added above.
inline void compareRow()
{
    QFETCH(int, expected);
    QFETCH(int, actual);
    QCOMPARE(actual, expected);
}

inline bool abiSupported()
{
#if defined(__GNUC__) && !defined(_WIN32)
    return true;
#else
    return false;
#endif
}

} // namespace VtableSlot

// One row: the class, the operation's number in the declared order, its result type,
// its parameter types in parentheses and its name. The cast also holds the signature.
#define VTABLE_ROW(Class, no, Result, Params, name)                                        \
    VtableSlot::addRow(#Class "::" #name, no, destructor,                                  \
                       VtableSlot::slotOf(static_cast<Result(Class::*) Params>(&Class::name)))
