// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Start at Login through the user's Run key, read back with the registry's own calls: the value holds
// the quoted program path, the system's switch for it counts, and turning the item off removes it.
// Needs a registry of its own (a fresh Wine prefix, or a user who may change their Run key).
#include "platform/LoginStart.h"

#include <QtTest>

#include <windows.h>

namespace {

const wchar_t* const kRunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const kApprovedKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The Run value as the system reads it at login; empty when there is none.
QString runValue() {
    wchar_t data[1024] = {};
    DWORD size = sizeof(data);
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Ledgewin", RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
        return {};
    return QString::fromWCharArray(data);
}

void setSwitch(BYTE first) {
    const BYTE data[12] = {first};
    QCOMPARE(RegSetKeyValueW(HKEY_CURRENT_USER, kApprovedKey, L"Ledgewin", REG_BINARY, data, sizeof(data)),
             LSTATUS(ERROR_SUCCESS));
}

void removeEntry() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, L"Ledgewin");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kApprovedKey, L"Ledgewin");
}

} // namespace

class TestWin32LoginStart final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each case starts without the entry and leaves none behind: the next start of a real bar reads it.
    void init() { removeEntry(); }
    void cleanup() { removeEntry(); }

    void roundTrip() {
        const auto start =
            platform::LoginStart::forProgram(QStringLiteral("C:/Program Files/Lw bar/Ledgewin.exe"));
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->setEnabled(true), QString());
        QCOMPARE(runValue(), QStringLiteral("\"C:\\Program Files\\Lw bar\\Ledgewin.exe\""));
        QVERIFY(start->isEnabled());
        QCOMPARE(start->setEnabled(false), QString());
        QCOMPARE(runValue(), QString());
        QVERIFY(!start->isEnabled());
        QCOMPARE(start->setEnabled(false), QString()); // nothing to remove is no failure
    }

    // The system's own switch (Task Manager's Startup page): an odd first byte is off.
    void systemSwitch_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("switched on") << 0x02 << true;
        QTest::newRow("switched off") << 0x03 << false;
    }
    void systemSwitch() {
        QFETCH(int, first);
        QFETCH(bool, enabled);
        const auto start = platform::LoginStart::forProgram(QStringLiteral("C:/lw/Ledgewin.exe"));
        QCOMPARE(start->setEnabled(true), QString());
        setSwitch(BYTE(first));
        QCOMPARE(start->isEnabled(), enabled);
        // Choosing the item again turns the entry on whatever the switch said.
        QCOMPARE(start->setEnabled(true), QString());
        QVERIFY(start->isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestWin32LoginStart)
#include "test_win32_login_start.moc"
