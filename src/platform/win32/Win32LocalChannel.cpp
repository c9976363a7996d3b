// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Not yet written for Windows: nothing listens, and a later start finds no running bar.
#include "platform/LocalChannel.h"

namespace platform {

struct LocalListener::State {};

LocalListener::LocalListener(QObject* parent)
    : QObject(parent)
    , m_state(std::make_unique<State>()) {}

LocalListener::~LocalListener() = default;

bool LocalListener::listen(const QString&) {
    return false;
}

QString LocalListener::errorString() const {
    return QStringLiteral("Local requests are not implemented on this system");
}

QString LocalListener::socketPath() const {
    return {};
}

void LocalListener::setIdleTimeout(int) {}

void LocalListener::setConnectionLimit(int) {}

Delivery sendToLocalListener(const QString&, const QByteArray&, int) {
    return Delivery::NoListener;
}

} // namespace platform
