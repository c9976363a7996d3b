// SPDX-FileCopyrightText: 2027 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "copying/CopyTurns.h"

#include <algorithm>

namespace {

// Names that may be one entry: the same but for case on a file system that does not tell case apart.
// Telling them apart where it would is only a wait that was not needed.
QString nameKey(const QString& name) {
    return name.toCaseFolded();
}

} // namespace

CopyTurns::Number CopyTurns::queue(const QString& name) {
    const std::lock_guard lock(m_mutex);
    const Number number = m_next++;
    m_ended.push_back(false);
    const QString key = nameKey(name);
    m_names[key].push_back(number);
    m_nameOf.emplace(number, key);
    return number;
}

CopyTurns::Number CopyTurns::queueAlone() {
    const std::lock_guard lock(m_mutex);
    const Number number = m_next++;
    m_ended.push_back(false);
    m_alone.insert(number);
    return number;
}

bool CopyTurns::mayStartNow(Number number) const {
    if (m_alone.contains(number))
        return m_oldest >= number;
    return m_alone.empty() || *m_alone.begin() >= number;
}

bool CopyTurns::nameIsFreeNow(Number number) const {
    const auto name = m_nameOf.find(number);
    return name == m_nameOf.end() || m_names.at(name->second).front() == number;
}

template <typename Condition> bool CopyTurns::holds(Condition condition) {
    const std::lock_guard lock(m_mutex);
    return condition();
}

template <typename Condition> void CopyTurns::waitUntil(Condition condition) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, condition);
}

bool CopyTurns::mayStart(Number number) {
    return holds([&] { return mayStartNow(number); });
}

void CopyTurns::waitToStart(Number number) {
    waitUntil([&] { return mayStartNow(number); });
}

bool CopyTurns::earlierEnded(Number number) {
    return holds([&] { return m_oldest >= number; });
}

void CopyTurns::waitForEarlier(Number number) {
    waitUntil([&] { return m_oldest >= number; });
}

bool CopyTurns::nameIsFree(Number number) {
    return holds([&] { return nameIsFreeNow(number); });
}

void CopyTurns::waitForName(Number number) {
    waitUntil([&] { return nameIsFreeNow(number); });
}

bool CopyTurns::isOldest(Number number) {
    return holds([&] { return m_oldest == number; });
}

void CopyTurns::end(Number number) {
    {
        const std::lock_guard lock(m_mutex);
        if (number < m_oldest || number - m_oldest >= m_ended.size())
            return;
        m_ended[number - m_oldest] = true;
        while (!m_ended.empty() && m_ended.front()) {
            m_ended.pop_front();
            ++m_oldest;
        }
        m_alone.erase(number);
        if (const auto name = m_nameOf.find(number); name != m_nameOf.end()) {
            const auto copies = m_names.find(name->second);
            copies->second.erase(std::find(copies->second.begin(), copies->second.end(), number));
            if (copies->second.empty())
                m_names.erase(copies);
            m_nameOf.erase(name);
        }
    }
    m_changed.notify_all();
}
