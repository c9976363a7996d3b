// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The Windows file calls of copies into the store folder: names that are no plain name are refused
// before anything is made; symbolic links and junctions planted in the store are never followed by a
// create, an open or a removal; a copy's temporary is hidden, takes its name only when complete and
// never replaces what has the name; a cancelled or failed copy leaves no temporary; errors carry the
// system's own text.
#include "copying/SafeCopy.h"
#include "platform/FileTransfer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <windows.h>

#include <winioctl.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::wstring wide(const QString& path) {
    return QDir::toNativeSeparators(path).toStdWString();
}

bool writeFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The marker for a failed open keeps an unreadable file from comparing equal to an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A junction (a mount point reparse point) at path leading to the folder target.
bool makeJunction(const QString& path, const QString& target) {
    // A junction is an ordinary empty folder that is then given a reparse point, so the folder has
    // to exist first.
    if (!CreateDirectoryW(wide(path).c_str(), nullptr))
        return false;
    // Backup semantics are needed to open a folder at all, and the reparse flag makes the handle
    // stand for the entry itself, not for what it leads to.
    const HANDLE folder = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    const std::wstring substitute = L"\\??\\" + wide(target);
    const std::wstring print = wide(target);
    const WORD substituteBytes = WORD(substitute.size() * sizeof(wchar_t));
    const WORD printBytes = WORD(print.size() * sizeof(wchar_t));
    // Tag, length, reserved, then the mount point's offsets and lengths and its two names.
    std::vector<char> data(8 + 8 + substituteBytes + 2 + printBytes + 2, 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    // The length leaves out the eight bytes of tag, length and reserved field that come before the
    // mount point's own data.
    const WORD length = WORD(data.size() - 8);
    // Offsets count in bytes from the start of the names, at byte 16 of the buffer. For the target
    // C:\t the substitute takes 16 bytes and the print name 8, giving 0, 16, 18, 8: the print name
    // starts after the substitute's two-byte terminator. The buffer is then 44 bytes and the
    // length field 36.
    const WORD offsets[4] = {0, substituteBytes, WORD(substituteBytes + 2), printBytes};
    std::memcpy(data.data(), &tag, 4);
    std::memcpy(data.data() + 4, &length, 2);
    std::memcpy(data.data() + 8, offsets, 8);
    std::memcpy(data.data() + 16, substitute.data(), substituteBytes);
    std::memcpy(data.data() + 16 + substituteBytes + 2, print.data(), printBytes);
    DWORD returned = 0;
    const BOOL ok = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), DWORD(data.size()), nullptr,
                                    0, &returned, nullptr);
    CloseHandle(folder);
    return ok;
}

// Wine's own name for a path on the host, or empty when not under Wine.
QByteArray hostPath(const QString& path) {
    using ToHost = char*(__cdecl*)(const wchar_t*);
    // Looked up at run time because only Wine exports it; linking to it directly would keep the
    // test from starting on Windows.
    const auto toHost = reinterpret_cast<ToHost>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!toHost)
        return {};
    // Wine allocates the returned string on the process heap, so it is copied into the result
    // first and then released with HeapFree. A null answer becomes an empty path.
    char* host = toHost(wide(path).c_str());
    const QByteArray result(host ? host : "");
    HeapFree(GetProcessHeap(), 0, host);
    return result;
}

// Wine's CreateSymbolicLinkW makes nothing (and says it did), and Wine cannot set a junction; it shows
// a link of the host as what it leads to. A host link made by the host's ln is what such a store holds.
bool plantHostLink(const QString& path, const QString& target) {
    // An empty answer means that there is no host path to work with, so planting reports failure
    // and the test row is skipped.
    const QByteArray link = hostPath(path);
    if (link.isEmpty())
        return false;
    QByteArray targetPath = hostPath(target);
    if (targetPath.isEmpty())
        targetPath = QFile::encodeName(target);
    // Wine does not wait for a host program: the shell leaves a mark once the link is made.
    const QString mark = path + QStringLiteral(".made");
    // The && makes the mark appear only after ln succeeded. The quotes hold the path together: the
    // store's path contains the row's name, such as "link to a file", with its blanks.
    const QByteArray script = "ln -s '" + targetPath + "' '" + link + "' && touch '" + link + ".made'";
    // CreateProcessW may write into its command line, so it needs a buffer of its own and not a
    // literal.
    std::wstring command = L"sh -c \"" + QString::fromLocal8Bit(script).toStdWString() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\sh", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    // Closing these handles does not end the shell; it only drops this process's references to it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Looks for the mark every 10 ms for up to ten seconds, so a link that cannot be made does not
    // hang the test.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(mark) && !deadline.hasExpired())
        QTest::qWait(10);
    // Fails when the mark never came. Removing it also matters to the tests that list the store
    // and expect nothing there but the planted entry.
    return QFile::remove(mark);
}

// Wine's ntdll exports this function and the one in Windows does not, so its presence tells the
// two apart.
bool underWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll"), "wine_get_version") != nullptr;
}

// DanglingLink is made exactly like FileLink; the difference is that the test leaves its target
// uncreated.
enum class Plant { FileLink, DanglingLink, FolderLink, Junction };

// Plants an entry of kind at path that leads to target; false when the system cannot make it.
bool plant(Plant kind, const QString& path, const QString& target) {
    // Lets an account without the symbolic link privilege make links where Windows runs in
    // developer mode. Elsewhere the call fails and the test is skipped.
    constexpr DWORD unprivileged = SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    if (underWine())
        return kind != Plant::Junction && plantHostLink(path, target);
    switch (kind) {
    case Plant::FileLink:
    case Plant::DanglingLink:
        return CreateSymbolicLinkW(wide(path).c_str(), wide(target).c_str(), unprivileged);
    // Windows records in the link whether it leads to a file or a folder, so a link to a folder
    // needs the directory flag.
    case Plant::FolderLink:
        return CreateSymbolicLinkW(wide(path).c_str(), wide(target).c_str(),
                                   SYMBOLIC_LINK_FLAG_DIRECTORY | unprivileged);
    case Plant::Junction:
        return makeJunction(path, target);
    }
    return false;
}

// Reports on a link itself, not on its target. For a missing path the result is
// INVALID_FILE_ATTRIBUTES with every bit set, so a test for a single bit says something only once
// the file is known to exist.
DWORD attributesOf(const QString& path) {
    return GetFileAttributesW(wide(path).c_str());
}

} // namespace

namespace fileio {
// QCOMPARE finds this by argument-dependent lookup, which is why it sits in the namespace of
// Error. It shows cause, code and text on a mismatch; Qt Test frees the returned string.
char* toString(const Error& error) {
    return QTest::toString(
        QStringLiteral("cause %1, code %2 (%3)").arg(int(error.cause)).arg(error.code).arg(errorText(error)));
}
} // namespace fileio

// Needed for Plant to serve as a data column and to be read back with QFETCH.
Q_DECLARE_METATYPE(Plant)

class TestWin32FileTransfer final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void refusesNamesThatAreNoPlainName_data();
    void refusesNamesThatAreNoPlainName();
    void neverFollowsPlantedLinks_data();
    void neverFollowsPlantedLinks();
    void temporaryIsHiddenUntilPlacedWithoutReplacing();
    void copyDataReportsProgressAndStops();
    void copyLeavesNoTemporary_data();
    void copyLeavesNoTemporary();
    void copiesFolderTreeWithLinksAsLinks();
    void errorsCarryTheSystemsText();

private:
    fileio::Handle openStore();
    QStringList storeEntries() const;

    // One temporary folder for the whole run; init() gives each row its own subfolder in it.
    QTemporaryDir m_root;
    // The store and the outside folder are siblings, so "../outside/x" taken from the store would
    // really land in m_outside.
    QString m_store;
    QString m_outside;
};

void TestWin32FileTransfer::init() {
    QVERIFY(m_root.isValid());
    // Time, function and row name together keep rows apart, so leftovers of one cannot appear in
    // another's listing. The row name is null for a test without data, hence the empty fallback.
    const QString run = m_root.path() + QStringLiteral("/") +
                        QString::number(QDateTime::currentMSecsSinceEpoch()) +
                        QString::fromLatin1(QTest::currentTestFunction()) +
                        QString::fromLatin1(QTest::currentDataTag() ? QTest::currentDataTag() : "");
    m_store = run + QStringLiteral("/store");
    m_outside = run + QStringLiteral("/outside");
    QVERIFY(QDir().mkpath(m_store));
    QVERIFY(QDir().mkpath(m_outside));
}

// A failed open is logged with the system's reason and the closed handle is returned, leaving it
// to the test to check isOpen().
fileio::Handle TestWin32FileTransfer::openStore() {
    fileio::Error error;
    fileio::Handle store = fileio::openFolder(m_store, error);
    if (!store.isOpen())
        qWarning() << "store not opened:" << fileio::errorText(error);
    return store;
}

// Hidden entries are included because a copy's temporary is hidden: without that flag a leftover
// would go unnoticed and an empty list would prove little.
QStringList TestWin32FileTransfer::storeEntries() const {
    return QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestWin32FileTransfer::refusesNamesThatAreNoPlainName_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("backslash") << QStringLiteral("..\\outside\\x");
    QTest::newRow("slash") << QStringLiteral("../outside/x");
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("empty") << QString();
    // Windows reserves the device names in every folder, whatever their case and even with an
    // extension, so creating such a "file" could reach a device.
    QTest::newRow("device") << QStringLiteral("NUL");
    QTest::newRow("device any case, extension") << QStringLiteral("con.txt");
    QTest::newRow("device, blank before extension") << QStringLiteral("Aux .log");
    QTest::newRow("port") << QStringLiteral("COM1");
    QTest::newRow("printer port") << QStringLiteral("lpt9.doc");
    QTest::newRow("console input") << QStringLiteral("CONIN$");
    // Win32 drops trailing dots and blanks from a name, so "name." would quietly mean the
    // different entry "name".
    QTest::newRow("trailing dot") << QStringLiteral("name.");
    QTest::newRow("trailing blank") << QStringLiteral("name ");
    // A colon either names a data stream inside the file "name" or, as in the next row, a path
    // relative to the current folder of drive C.
    QTest::newRow("stream") << QStringLiteral("name:stream");
    QTest::newRow("drive") << QStringLiteral("C:x");
    QTest::newRow("wildcard") << QStringLiteral("a*b");
    QTest::newRow("control character") << QStringLiteral("a\tb");
}

// Sends one bad name through the calls that take a name in the store. They must refuse it with the
// same invalid-name error, except that the file open is checked only for failing and infoAt()
// reports the name as missing.
void TestWin32FileTransfer::refusesNamesThatAreNoPlainName() {
    QFETCH(QString, name);
    const fileio::Handle store = openStore();
    QVERIFY(store.isOpen());
    const std::string native = name.toStdString();
    fileio::Error error;
    QVERIFY(!fileio::createFileAt(store, native, 0666, error).isOpen());
    QCOMPARE(error, fileio::invalidNameError());
    QCOMPARE(fileio::createFolder(store, native), fileio::invalidNameError());
    QVERIFY(!fileio::openFolderAt(store, native, error).isOpen());
    QCOMPARE(error, fileio::invalidNameError());
    fileio::Info info;
    QVERIFY(!fileio::openFileForReadingAt(store, native, info, error).isOpen());
    // The bad name is the source here, while the new name is a good one, so the refusal can only
    // come from the source.
    QCOMPARE(fileio::renameNewAt(store, native, "plain"), fileio::invalidNameError());
    QCOMPARE(fileio::removeTreeAt(store, native), fileio::invalidNameError());
    QCOMPARE(fileio::infoAt(store, native).kind, fileio::Kind::Missing);
    // Nothing made anywhere: not in the store, not beside it.
    QCOMPARE(storeEntries(), QStringList());
    // Looks beside the store as well, because the rows with ".." and a separator point into this
    // folder.
    QCOMPARE(QDir(m_outside).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestWin32FileTransfer::neverFollowsPlantedLinks_data() {
    QTest::addColumn<Plant>("kind");
    QTest::newRow("link to a file") << Plant::FileLink;
    QTest::newRow("link to nothing") << Plant::DanglingLink;
    QTest::newRow("link to a folder") << Plant::FolderLink;
    QTest::newRow("junction") << Plant::Junction;
}

void TestWin32FileTransfer::neverFollowsPlantedLinks() {
    QFETCH(Plant, kind);
    const bool toFolder = kind == Plant::FolderLink || kind == Plant::Junction;
    // The folder kinds lead to the whole outside folder and the file kinds to a "victim" in it.
    // For a dangling link the victim stays uncreated, so a create that followed the link would
    // bring it into being and be caught at the end.
    const QString victim = m_outside + (toFolder ? QStringLiteral("") : QStringLiteral("/victim"));
    if (kind == Plant::FileLink)
        QVERIFY(writeFile(victim, "precious"));
    if (toFolder)
        QVERIFY(writeFile(m_outside + QStringLiteral("/inside"), "precious"));
    const QString planted = m_store + QStringLiteral("/planted");
    if (!plant(kind, planted, victim))
        QSKIP(qPrintable(
            QStringLiteral("the system cannot make this entry here: error %1").arg(GetLastError())));

    const fileio::Handle store = openStore();
    QVERIFY(store.isOpen());
    fileio::Error error;
    // The link must count as an entry that already has the name. Following it would open the
    // victim or, for a dangling link, create it outside the store.
    QVERIFY(!fileio::createFileAt(store, "planted", 0666, error).isOpen());
    QCOMPARE(error.cause, fileio::Error::Cause::NameTaken);
    QCOMPARE(fileio::createFolder(store, "planted").cause, fileio::Error::Cause::NameTaken);
    // Wine hides a host link that leads nowhere: there it is simply not found.
    const bool hidden = underWine() && kind == Plant::DanglingLink;
    QCOMPARE(fileio::infoAt(store, "planted").kind, hidden ? fileio::Kind::Missing : fileio::Kind::Link);
    fileio::Info info;
    QVERIFY(!fileio::openFileForReadingAt(store, "planted", info, error).isOpen());
    QVERIFY(error);
    QVERIFY(!fileio::openFolderAt(store, "planted", error).isOpen());
    QVERIFY(error);
    // A temporary renamed onto the link's name without replacing leaves the link.
    std::string temporary;
    fileio::Handle copy = fileio::createCopyFile(store, 0666, temporary, error);
    QVERIFY(copy.isOpen());
    // An Error converts to true when something went wrong, so the negated call asserts success.
    QVERIFY(!copy.close());
    QCOMPARE(fileio::renameNewAt(store, temporary, "planted").cause, fileio::Error::Cause::NameTaken);
    // Clears the temporary away, since the refused rename left it in place and the listings below
    // expect no other entry than the planted one.
    QVERIFY(!fileio::removeTreeAt(store, temporary));
    // Windows removes the link itself. Wine's removal by name would remove what a host link leads to,
    // so there the link is refused and stays.
    const fileio::Error removal = fileio::removeTreeAt(store, "planted");
    if (underWine()) {
        QVERIFY(removal);
        QCOMPARE(storeEntries(), hidden ? QStringList() : QStringList{QStringLiteral("planted")});
    } else {
        QVERIFY2(!removal, qPrintable(fileio::errorText(removal)));
        QCOMPARE(storeEntries(), QStringList());
    }
    // Whatever happened to the link, its target must be untouched: the file keeps its text, the
    // missing file is still missing, and the folder keeps what is inside.
    if (kind == Plant::FileLink)
        QCOMPARE(readFile(victim), QByteArray("precious"));
    if (kind == Plant::DanglingLink)
        QVERIFY(!QFileInfo::exists(victim));
    if (toFolder)
        QCOMPARE(readFile(m_outside + QStringLiteral("/inside")), QByteArray("precious"));
}

void TestWin32FileTransfer::temporaryIsHiddenUntilPlacedWithoutReplacing() {
    const fileio::Handle store = openStore();
    QVERIFY(store.isOpen());
    // The older file that the first rename must not displace.
    QVERIFY(writeFile(m_store + QStringLiteral("/taken"), "older"));
    fileio::Error error;
    std::string temporary;
    fileio::Handle copy = fileio::createCopyFile(store, 0666, temporary, error);
    QVERIFY(copy.isOpen());
    QVERIFY(fileio::isTemporaryName(temporary));
    const QString temporaryPath = m_store + QLatin1Char('/') + QString::fromStdString(temporary);
    QVERIFY(attributesOf(temporaryPath) & FILE_ATTRIBUTE_HIDDEN);
    QVERIFY(!fileio::writeAll(copy, "newer", 5));
    QVERIFY(!copy.close());

    // The refusal must leave both sides alone: "taken" keeps its old text, and the temporary
    // survives to be placed under "free" by the next rename.
    QCOMPARE(fileio::renameNewAt(store, temporary, "taken").cause, fileio::Error::Cause::NameTaken);
    QCOMPARE(readFile(m_store + QStringLiteral("/taken")), QByteArray("older"));
    QVERIFY(!fileio::renameNewAt(store, temporary, "free"));
    QCOMPARE(readFile(m_store + QStringLiteral("/free")), QByteArray("newer"));
    // The hidden attribute belongs to the unfinished copy, so it has to be gone once the file has
    // its final name.
    QCOMPARE(attributesOf(m_store + QStringLiteral("/free")) & FILE_ATTRIBUTE_HIDDEN, DWORD(0));
    // Replacing is for the caller who asks.
    QVERIFY(!fileio::renameAt(store, "free", "taken"));
    QCOMPARE(readFile(m_store + QStringLiteral("/taken")), QByteArray("newer"));
    // The replacing rename moved "free" onto "taken", so one entry is left and no temporary beside
    // it.
    QCOMPARE(storeEntries(), QStringList{QStringLiteral("taken")});
}

void TestWin32FileTransfer::copyDataReportsProgressAndStops() {
    // Large enough for several progress reports, with 17 odd bytes so that the data does not end
    // on a round block size: 3145745 bytes in all.
    const QByteArray data(3 * 1024 * 1024 + 17, 'd');
    QVERIFY(writeFile(m_outside + QStringLiteral("/source"), data));
    const fileio::Handle store = openStore();
    fileio::Error error;
    fileio::Info info;
    // First a full copy, then one stopped at its first report. The source is opened anew in each
    // pass, so reading starts from its beginning.
    for (const bool stop : {false, true}) {
        const fileio::Handle in =
            fileio::openFileForReading(m_outside + QStringLiteral("/source"), info, error);
        QVERIFY(in.isOpen());
        QCOMPARE(info.kind, fileio::Kind::File);
        QCOMPARE(info.size, data.size());
        fileio::Handle out = fileio::createFileAt(store, stop ? "stopped" : "whole", 0666, error);
        QVERIFY(out.isOpen());
        std::vector<std::int64_t> seen;
        // The callback receives the total copied so far and answers whether to go on; false ends
        // the copy with the cancelled error.
        const fileio::Error copied = fileio::copyData(in, out, [&](std::int64_t done) {
            seen.push_back(done);
            return !stop;
        });
        QVERIFY(!out.close());
        if (stop) {
            QCOMPARE(copied, fileio::cancelledError());
            // A single report shows that the copy stopped at the first refusal and did not ask
            // again.
            QCOMPARE(seen.size(), size_t(1));
        } else {
            QVERIFY(!copied);
            QVERIFY(seen.size() > 1);
            // Totals may not run backwards, and the last one must equal the full size, so a
            // progress display ends at the end.
            QVERIFY(std::is_sorted(seen.begin(), seen.end()));
            QCOMPARE(seen.back(), data.size());
            QCOMPARE(readFile(m_store + QStringLiteral("/whole")), data);
        }
    }
}

void TestWin32FileTransfer::copyLeavesNoTemporary_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<int>("result");
    QTest::newRow("file copied") << false << false << int(CopyOutcome::Result::Copied);
    QTest::newRow("file cancelled") << false << true << int(CopyOutcome::Result::Cancelled);
    QTest::newRow("folder copied") << true << false << int(CopyOutcome::Result::Copied);
    QTest::newRow("folder cancelled") << true << true << int(CopyOutcome::Result::Cancelled);
}

// Runs a file and a folder copy, each to completion and cancelled. A finished copy leaves exactly
// the entry "copy"; a cancelled one leaves the store empty, hidden files included.
void TestWin32FileTransfer::copyLeavesNoTemporary() {
    QFETCH(bool, folder);
    QFETCH(bool, cancel);
    QFETCH(int, result);
    const QByteArray data(2 * 1024 * 1024, 'c');
    QString source = m_outside + QStringLiteral("/file.bin");
    if (folder) {
        source = m_outside + QStringLiteral("/tree");
        QVERIFY(QDir().mkpath(source + QStringLiteral("/sub")));
        QVERIFY(writeFile(source + QStringLiteral("/sub/file.bin"), data));
    } else {
        QVERIFY(writeFile(source, data));
    }
    std::atomic_bool stop{false};
    // The stop flag is raised from inside the progress callback, so the cancel arrives while the
    // copy is under way and not before it began.
    const CopyOutcome outcome = copyIntoFolder(
        {source, m_store, QStringLiteral("copy")},
        [&](qint64, qint64) {
            if (cancel)
                stop = true;
        },
        &stop);
    QCOMPARE(int(outcome.result), result);
    const QStringList expected = cancel ? QStringList() : QStringList{QStringLiteral("copy")};
    QCOMPARE(storeEntries(), expected);
    if (!cancel) {
        const QString copy =
            m_store + (folder ? QStringLiteral("/copy/sub/file.bin") : QStringLiteral("/copy"));
        QCOMPARE(readFile(copy), data);
        // Checks the top entry, which for a folder is the folder itself: it too must have lost the
        // temporary's hidden attribute.
        QCOMPARE(attributesOf(m_store + QStringLiteral("/copy")) & FILE_ATTRIBUTE_HIDDEN, DWORD(0));
    }
}

void TestWin32FileTransfer::copiesFolderTreeWithLinksAsLinks() {
    const QString tree = m_outside + QStringLiteral("/tree");
    QVERIFY(QDir().mkpath(tree));
    // The secret lies outside the copied tree, so a copy that followed the link would pull foreign
    // content into the store.
    QVERIFY(writeFile(m_outside + QStringLiteral("/secret"), "secret"));
    if (!plant(Plant::FileLink, tree + QStringLiteral("/link"), m_outside + QStringLiteral("/secret")))
        QSKIP(qPrintable(
            QStringLiteral("the system cannot make a symbolic link here: error %1").arg(GetLastError())));
    const CopyOutcome outcome = copyIntoFolder({tree, m_store, QStringLiteral("tree")});
    if (underWine()) {
        // Wine cannot read a host link's target text: the copy fails whole, and leaves nothing.
        QCOMPARE(int(outcome.result), int(CopyOutcome::Result::Failed));
        QCOMPARE(storeEntries(), QStringList());
        return;
    }
    QCOMPARE(int(outcome.result), int(CopyOutcome::Result::Copied));
    const fileio::Handle store = openStore();
    fileio::Error error;
    const fileio::Handle copied = fileio::openFolderAt(store, "tree", error);
    QVERIFY(copied.isOpen());
    // Asks about the entry itself, and so tells a copied link from a copied file, which reading
    // the content alone could not.
    QCOMPARE(fileio::infoAt(copied, "link").kind, fileio::Kind::Link);
    // The link holds an absolute target, so it still leads to the secret from its new place in the
    // store.
    QCOMPARE(readFile(m_store + QStringLiteral("/tree/link")), QByteArray("secret"));
}

void TestWin32FileTransfer::errorsCarryTheSystemsText() {
    fileio::Error error;
    QVERIFY(!fileio::openFolder(m_outside + QStringLiteral("/missing"), error).isOpen());
    // Windows has separate codes for a missing last part and a missing folder on the way; either
    // one is accepted.
    QVERIFY(error.code == ERROR_FILE_NOT_FOUND || error.code == ERROR_PATH_NOT_FOUND);
    const QString text = fileio::errorText(error);
    // A text that opens with "error " does not count as the system's own message.
    QVERIFY2(!text.isEmpty() && !text.startsWith(QLatin1String("error ")), qPrintable(text));
    // Windows ends its message texts with a line break, which has to be trimmed before the text is
    // shown.
    QVERIFY2(!text.endsWith(QLatin1Char('\n')), qPrintable(text));
    QVERIFY(fileio::errorText(fileio::cancelledError()) != text);
    const CopyOutcome outcome =
        copyIntoFolder({m_outside + QStringLiteral("/missing"), m_store, QStringLiteral("copy")});
    QCOMPARE(int(outcome.result), int(CopyOutcome::Result::Failed));
    // The copy of a missing source must pass on the very text that opening it gave, not a general
    // message.
    QCOMPARE(outcome.reason, text);
}

// Needs no GUI, but does need an application object, since plantHostLink() waits with QTest::qWait
// and that processes events.
QTEST_GUILESS_MAIN(TestWin32FileTransfer)
#include "test_win32_file_transfer.moc"
