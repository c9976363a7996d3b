#pragma once
// Short requests between starts of the program on one machine: a local stream socket that only this
// user can reach, found by name. One implementation per system (posix/), chosen at build time; it needs
// nothing beyond Qt Core, so the program loads no network library (and what that library loads) only
// to hear one word from its next start.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// Listens on a named local socket and reports each line that arrives, without its line break.
class LocalListener final : public QObject {
    Q_OBJECT
public:
    explicit LocalListener(QObject* parent = nullptr);
    ~LocalListener() override;

    // Listens on `name` (a plain name, no folder), taking the place of a socket of that name that a
    // program which ended left behind. Returns false when no socket can be made there.
    bool listen(const QString& name);

Q_SIGNALS:
    void lineReceived(const QByteArray& line);

private:
    struct Connection;
    void accept();
    void readFrom(Connection* connection);

    struct State;
    std::unique_ptr<State> m_state;
};

// Connects to the listener on `name` and sends `bytes`. Returns false when no listener answers or
// the bytes could not all be sent within `timeoutMs`.
bool sendToLocalListener(const QString& name, const QByteArray& bytes, int timeoutMs);

} // namespace platform
