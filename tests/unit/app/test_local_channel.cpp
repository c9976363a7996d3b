// The local socket between starts: lines arrive whole however they are split, a connection that sends
// no line within a bound is dropped, the socket is its owner's only and goes with its listener.

#include "platform/LocalChannel.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QUuid>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString uniqueName() {
    return QStringLiteral("lw-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

QString pathOf(const QString& name) {
    return QDir::tempPath() + QLatin1Char('/') + name;
}

// A client that writes what the test says, when it says so.
class RawClient {
public:
    explicit RawClient(const QString& name) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(pathOf(name));
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        m_connected = ::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }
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

} // namespace

class TestLocalChannel final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesArriveWhole_data() {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("one line") << QList<QByteArray>{"activate\n"} << QList<QByteArray>{"activate"};
        QTest::newRow("a line in two pieces")
            << QList<QByteArray>{"acti", "vate\n"} << QList<QByteArray>{"activate"};
        QTest::newRow("two lines at once") << QList<QByteArray>{"a\nb\n"} << QList<QByteArray>{"a", "b"};
        QTest::newRow("no line break before the end") << QList<QByteArray>{"activate"} << QList<QByteArray>{};
    }
    void linesArriveWhole() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QList<QByteArray>, lines);
        const QString name = uniqueName();
        platform::LocalListener listener;
        QVERIFY(listener.listen(name));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        RawClient client(name);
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
        QVERIFY(platform::sendToLocalListener(name, "activate\n", 500));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.at(0).at(0).toByteArray(), QByteArray("activate"));
        QVERIFY(!platform::sendToLocalListener(uniqueName(), "activate\n", 200)); // nobody listens there
    }

    // Endless bytes without a line break are not a request: the connection goes, nothing is reported.
    void overlongLineDropsTheConnection() {
        const QString name = uniqueName();
        platform::LocalListener listener;
        QVERIFY(listener.listen(name));
        QSignalSpy received(&listener, &platform::LocalListener::lineReceived);
        RawClient client(name);
        QVERIFY(client.write(QByteArray(5000, 'x')));
        QTRY_VERIFY(client.closedByPeer());
        QCOMPARE(received.size(), 0);
    }

    // A leftover of that name (a killed bar's socket) gives way; the socket is its owner's only and
    // goes when the listener does.
    void ownerOnlyReplacesLeftoverAndIsRemoved() {
        const QString name = uniqueName();
        const QByteArray path = QFile::encodeName(pathOf(name));
        QFile leftover(pathOf(name));
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        {
            platform::LocalListener listener;
            QVERIFY(listener.listen(name));
            struct stat info {};
            QCOMPARE(::stat(path.constData(), &info), 0);
            QVERIFY(S_ISSOCK(info.st_mode));
            QCOMPARE(info.st_mode & 0777, mode_t(0600));
        }
        QVERIFY(!QFile::exists(pathOf(name)));
    }
};

QTEST_MAIN(TestLocalChannel)
#include "test_local_channel.moc"
