// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The local socket between starts: lines arrive whole however they are split; the socket lives in the
// first folder that is the user's alone and reaches no one else's listener; a connection is closed
// once it sends more than a request's bound (without reading the rest), when it stays too long, and
// when newer ones need its place.

#include "platform/LocalChannel.h"
#include "platform/UserAccess.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

QString uniqueName() {
    return QStringLiteral("lw-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

sockaddr_un addressOf(const QString& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return address;
}

// A client that writes what the test says, when it says so.
class RawClient {
public:
    explicit RawClient(const QString& path) {
        const sockaddr_un address = addressOf(path);
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;
    int fd() const { return m_fd; }
    bool connected() const { return m_connected; }
    bool write(const QByteArray& bytes) const {
        return ::send(m_fd, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL) ==
               bytes.size();
    }
    void endWriting() const { ::shutdown(m_fd, SHUT_WR); }
    // Whether the listener has closed its end (reading gives end of file).
    bool closedByPeer() const {
        char byte;
        return ::recv(m_fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

bool makeFolder(const QString& path, mode_t mode) {
    return ::mkdir(QFile::encodeName(path).constData(), mode) == 0 &&
           ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

constexpr uid_t kOtherUser = 65534;

} // namespace

class TestLocalChannel final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every test's socket goes into a runtime folder of the test's own.
    void init() {
        QVERIFY(m_runtime.isValid());
        m_runtimeEnvironment = std::make_unique<ScopedEnvironment>("XDG_RUNTIME_DIR", m_runtime.path());
    }
    void cleanup() { m_runtimeEnvironment.reset(); }

    void linesArriveWhole_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("one line") << QList<QByteArray>{"activate\n"} << QList<QByteArray>{"activate"};
        QTest::newRow("a line in two pieces")
            << QList<QByteArray>{"acti", "vate\n"} << QList<QByteArray>{"activate"};
        QTest::newRow("two lines at once") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::newRow("no line break before the end") << QList<QByteArray>{"activate"} << QList<QByteArray>{};
        QTest::newRow("a line ending at the bound")
            << QList<QByteArray>{QByteArray(platform::LocalListener::kLongestRequest - 1, 'x') + '\n'}
            << QList<QByteArray>{QByteArray(platform::LocalListener::kLongestRequest - 1, 'x')};
        QTest::newRow("a line past the bound")
            << QList<QByteArray>{QByteArray(platform::LocalListener::kLongestRequest, 'x') + '\n'}
            << QList<QByteArray>{};
    }
    void linesArriveWhole() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        platform::LocalListener listener;
        QVERIFY(listener.listen(uniqueName()));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        RawClient client(listener.socketPath());
        QVERIFY(client.connected());
        for (const QByteArray& piece : pieces) {
            QVERIFY(client.write(piece));
            QCoreApplication::processEvents(); // the listener reads each piece on its own
        }
        // The listener closes its end once it has read the end of the connection, and all before it.
        client.endWriting();
        QTRY_VERIFY(client.closedByPeer());
        QList<QByteArray> got;
        for (const QList<QVariant>& args : received)
            got.append(args.at(0).toByteArray());
        QCOMPARE(got, lines);
    }

    void sendReachesTheListener() {
        const QString name = uniqueName();
        platform::LocalListener listener;
        QVERIFY(listener.listen(name));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        QCOMPARE(platform::sendToLocalListener(name, "activate\n", 500), platform::Delivery::Delivered);
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("activate"));
        QCOMPARE(platform::sendToLocalListener(uniqueName(), "activate\n", 200),
                 platform::Delivery::NoListener); // nobody listens there
    }

    // A sender that does not stop is cut off after the bound: the listener does not drain it first.
    void endlessLineIsNotReadToItsEnd() {
        platform::LocalListener listener;
        QVERIFY(listener.listen(uniqueName()));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        RawClient client(listener.socketPath());
        QVERIFY(client.connected());
        constexpr qint64 kOffered = 64LL << 20;
        std::atomic<qint64> sent{0};
        std::atomic<bool> stopped{false};
        std::thread sender([&] {
            const QByteArray chunk(64 << 10, 'x');
            while (sent < kOffered) {
                const ssize_t n = ::send(client.fd(), chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
                if (n <= 0)
                    break; // the listener has closed the connection
                sent += n;
            }
            stopped = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(stopped, 20000);
        sender.join();
        // What the sender got out is the bound plus what the system queues for one socket (about
        // 200 KiB here), far from all it offered.
        QVERIFY2(sent < (2LL << 20), QByteArray::number(sent.load()));
        QCOMPARE(received.size(), 0);
    }

    // A leftover of that name (a killed bar's socket) gives way; the socket is its owner's only and
    // goes when the listener does.
    void ownerOnlyReplacesLeftoverAndIsRemoved() {
        const QString name = uniqueName();
        const QString path = m_runtime.filePath(name);
        QFile leftover(path);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        {
            platform::LocalListener listener;
            QVERIFY(listener.listen(name));
            QCOMPARE(listener.socketPath(), path);
            struct stat info {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &info), 0);
            QVERIFY(S_ISSOCK(info.st_mode));
            QCOMPARE(info.st_mode & 0777, mode_t(0600));
        }
        QVERIFY(!QFile::exists(path));
    }

    // Where the socket goes: the session's runtime folder when it is the user's alone, else the user's
    // own folder in the temporary folder, made safely, else one in the user's cache folder. Someone
    // else's folder or a link is never used, nor changed.
    void socketFolder_data() {
        QTest::addColumn<QString>("runtime");   // the runtime folder: "good", "unset", "relative", ...
        QTest::addColumn<QString>("temporary"); // what is at <tmp>/ledgewin-<uid> before: "", "own", ...
        QTest::addColumn<QString>("expected");  // "runtime", "temporary" or "cache"
        QTest::newRow("runtime folder good") << "good"
                                             << ""
                                             << "runtime";
        QTest::newRow("runtime folder unset") << "unset"
                                              << ""
                                              << "temporary";
        QTest::newRow("runtime folder relative") << "relative"
                                                 << ""
                                                 << "temporary";
        QTest::newRow("runtime folder of another user") << "other owner"
                                                        << ""
                                                        << "temporary";
        QTest::newRow("runtime folder open to others") << "mode 0755"
                                                       << ""
                                                       << "temporary";
        QTest::newRow("runtime folder a link to a good one") << "link"
                                                             << ""
                                                             << "temporary";
        QTest::newRow("own folder left by an earlier start") << "unset"
                                                             << "own"
                                                             << "temporary";
        QTest::newRow("temporary name taken by another user") << "unset"
                                                              << "other owner"
                                                              << "cache";
        QTest::newRow("temporary name a link to an own folder") << "unset"
                                                                << "link"
                                                                << "cache";
        QTest::newRow("temporary name an own folder open to others") << "unset"
                                                                     << "mode 0777"
                                                                     << "cache";
        QTest::newRow("temporary name a file") << "unset"
                                               << "file"
                                               << "cache";
    }
    void socketFolder() {
        QFETCH(QString, runtime);
        QFETCH(QString, temporary);
        QFETCH(QString, expected);
        const bool root = ::geteuid() == 0;
        if ((runtime == QLatin1String("other owner") || temporary == QLatin1String("other owner")) && !root)
            QSKIP("only root can give a folder to another user");
        QTemporaryDir base;
        QVERIFY(base.isValid());
        const QString tmp = base.filePath(QStringLiteral("tmp"));
        const QString good = base.filePath(QStringLiteral("good"));
        const QString cache = base.filePath(QStringLiteral("cache"));
        QVERIFY(makeFolder(tmp, 01777) && makeFolder(good, 0700));
        const QString runtimeFolder = base.filePath(QStringLiteral("run"));
        QString runtimeValue = runtimeFolder;
        if (runtime == QLatin1String("good"))
            runtimeValue = good;
        else if (runtime == QLatin1String("unset"))
            runtimeValue = QString();
        else if (runtime == QLatin1String("relative"))
            runtimeValue = QStringLiteral("run");
        else if (runtime == QLatin1String("other owner"))
            QVERIFY(makeFolder(runtimeFolder, 0700) &&
                    ::chown(QFile::encodeName(runtimeFolder), kOtherUser, kOtherUser) == 0);
        else if (runtime == QLatin1String("mode 0755"))
            QVERIFY(makeFolder(runtimeFolder, 0755));
        else if (runtime == QLatin1String("link"))
            QVERIFY(QFile::link(good, runtimeFolder));
        const QString userFolder = tmp + QStringLiteral("/ledgewin-") + platform::userKey();
        const QByteArray userPath = QFile::encodeName(userFolder);
        if (temporary == QLatin1String("own"))
            QVERIFY(makeFolder(userFolder, 0700));
        else if (temporary == QLatin1String("other owner"))
            QVERIFY(makeFolder(userFolder, 0777) && ::chown(userPath, kOtherUser, kOtherUser) == 0);
        else if (temporary == QLatin1String("link"))
            QVERIFY(QFile::link(good, userFolder));
        else if (temporary == QLatin1String("mode 0777"))
            QVERIFY(makeFolder(userFolder, 0777));
        else if (temporary == QLatin1String("file"))
            QVERIFY(QFile(userFolder).open(QIODevice::WriteOnly));
        struct stat before {};
        ::lstat(userPath, &before);

        ScopedEnvironment runtimeEnvironment("XDG_RUNTIME_DIR", runtimeValue);
        ScopedEnvironment tmpEnvironment("TMPDIR", tmp);
        ScopedEnvironment cacheEnvironment("XDG_CACHE_HOME", cache);
        const QString name = uniqueName();
        platform::LocalListener listener;
        QVERIFY2(listener.listen(name), qPrintable(listener.errorString()));
        const QString folder = expected == QLatin1String("runtime")     ? runtimeValue
                               : expected == QLatin1String("temporary") ? userFolder
                                                                        : cache + QStringLiteral("/ledgewin");
        QCOMPARE(listener.socketPath(), folder + QLatin1Char('/') + name);
        QCOMPARE(platform::folderPrivacy(folder), platform::FolderPrivacy::Private);
        // The later start finds it, and what was at the temporary name is as it was.
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        QCOMPARE(platform::sendToLocalListener(name, "activate\n", 500), platform::Delivery::Delivered);
        QTRY_COMPARE(received.size(), 1);
        if (!temporary.isEmpty() && expected != QLatin1String("temporary")) {
            struct stat after {};
            QCOMPARE(::lstat(userPath, &after), 0);
            QCOMPARE(after.st_mode, before.st_mode);
            QCOMPARE(after.st_uid, before.st_uid);
            QVERIFY(!QFile::exists(good + QLatin1Char('/') + name));
        }
    }

    // No folder of the user's own anywhere: no socket, and a reason that names each folder.
    void noPrivateFolderIsTold() {
        QTemporaryDir base;
        const QString open = base.filePath(QStringLiteral("open"));
        const QString cacheFile = base.filePath(QStringLiteral("cache"));
        QVERIFY(makeFolder(open, 0755) && QFile(cacheFile).open(QIODevice::WriteOnly));
        const QString tmp = base.filePath(QStringLiteral("tmp"));
        QVERIFY(makeFolder(tmp, 01777));
        QVERIFY(QFile::link(open, tmp + QStringLiteral("/ledgewin-") + platform::userKey()));
        ScopedEnvironment runtimeEnvironment("XDG_RUNTIME_DIR", open);
        ScopedEnvironment tmpEnvironment("TMPDIR", tmp);
        ScopedEnvironment cacheEnvironment("XDG_CACHE_HOME", cacheFile);
        platform::LocalListener listener;
        QVERIFY(!listener.listen(uniqueName()));
        QCOMPARE(listener.socketPath(), QString());
        const QString why = listener.errorString();
        QVERIFY2(why.contains(open + QStringLiteral(" is open to other users")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("/ledgewin-") + platform::userKey() +
                              QStringLiteral(" is not a folder")),
                 qPrintable(why));
        QVERIFY2(why.contains(cacheFile + QStringLiteral("/ledgewin")), qPrintable(why));
        QVERIFY(QDir(open).isEmpty());
    }

    // A listener of another user in one of the user's folders (only root can set that up) gets nothing:
    // the sender asks the system who listens before it sends.
    void listenerOfAnotherUserGetsNothing() {
        if (::geteuid() != 0)
            QSKIP("only root can listen as another user in this user's folder");
        const QString name = uniqueName();
        const sockaddr_un address = addressOf(m_runtime.filePath(name));
        int report[2];
        QCOMPARE(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The system records the user of the process that calls listen().
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
                ::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0 || ::listen(fd, 1) != 0)
                ::_exit(2);
            char ready = 'r';
            (void)!::write(report[1], &ready, 1);
            const int connection = ::accept(fd, nullptr, nullptr);
            char buffer[64];
            ssize_t total = 0;
            for (ssize_t n; (n = ::read(connection, buffer, sizeof buffer)) > 0;)
                total += n;
            (void)!::write(report[1], &total, sizeof total);
            ::_exit(0);
        }
        QVERIFY(child > 0);
        ::close(report[1]);
        char ready = 0;
        QCOMPARE(::read(report[0], &ready, 1), ssize_t(1));
        QCOMPARE(platform::sendToLocalListener(name, "activate\n", 500), platform::Delivery::OtherUser);
        ssize_t got = -1;
        QCOMPARE(::read(report[0], &got, sizeof got), ssize_t(sizeof got));
        QCOMPARE(got, ssize_t(0));
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        ::close(report[0]);
        QFile::remove(m_runtime.filePath(name));
    }

    // A connection that says nothing, or half a request, is closed after the idle time.
    void idleConnectionIsDropped_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("silent") << QByteArray();
        QTest::newRow("half a line") << QByteArray("activ");
    }
    void idleConnectionIsDropped() {
        QFETCH(QByteArray, sent);
        platform::LocalListener listener;
        listener.setIdleTimeout(50);
        QVERIFY(listener.listen(uniqueName()));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        RawClient client(listener.socketPath());
        QVERIFY(client.connected() && client.write(sent));
        QTRY_VERIFY(client.closedByPeer());
        QCOMPARE(received.size(), 0);
    }

    // Beyond the limit the oldest connection makes room, and the newest is heard.
    void connectionsBeyondTheLimitDropTheOldest() {
        platform::LocalListener listener;
        listener.setConnectionLimit(2);
        QVERIFY(listener.listen(uniqueName()));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        std::vector<std::unique_ptr<RawClient>> clients;
        // The system queues them in this order, and the listener takes them in it.
        for (int i = 0; i < 4; ++i) {
            clients.push_back(std::make_unique<RawClient>(listener.socketPath()));
            QVERIFY(clients.back()->connected());
        }
        QTRY_VERIFY(clients[0]->closedByPeer());
        QTRY_VERIFY(clients[1]->closedByPeer()); // made room for the fourth: all are taken now
        QVERIFY(!clients[2]->closedByPeer());
        QVERIFY(clients[3]->write("activate\n"));
        QTRY_COMPARE(received.size(), 1);
    }

private:
    QTemporaryDir m_runtime;
    std::unique_ptr<ScopedEnvironment> m_runtimeEnvironment;
};

QTEST_MAIN(TestLocalChannel)
#include "test_local_channel.moc"
