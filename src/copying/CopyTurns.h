// SPDX-FileCopyrightText: 2027 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

// The order of the copies that run beside each other on the copier's threads. Every copy gets a number
// when it is queued, in the order of the queue, and each one waits only where that order matters: an
// entry takes its name after every earlier copy to the same name has ended (the later one replaces the
// earlier, as if they ran one at a time), a large copy waits for every earlier copy (one disk copies
// one large file at a time best), and a pass that runs alone (removing a killed bar's leftovers, a
// stand-in copy of the tests) waits for every earlier copy, and every later one waits for it. So small
// files with different names are copied side by side without waiting for each other.
//
// Every queued number must end (end()), in any order. Thread-safe.
class CopyTurns final {
public:
    using Number = std::uint64_t;

    // Queues a copy that names its entry `name` in the store folder (GUI thread).
    Number queue(const QString& name);
    // Queues a pass that runs alone (GUI thread).
    Number queueAlone();

    // Whether number may start: every pass that runs alone queued before it has ended, and for a pass
    // that runs alone, every earlier copy. waitToStart() blocks until it may.
    bool mayStart(Number number);
    void waitToStart(Number number);
    // Whether every earlier copy has ended; waitForEarlier() blocks until they have.
    bool earlierEnded(Number number);
    void waitForEarlier(Number number);
    // Whether every earlier copy to the same name as number has ended; waitForName() blocks until then.
    bool nameIsFree(Number number);
    void waitForName(Number number);
    // Whether number is the oldest copy not ended (its progress is the one shown).
    bool isOldest(Number number);
    // Ends number.
    void end(Number number);

private:
    // condition() with the mutex held; the wait blocks until it holds.
    template <typename Condition> bool holds(Condition condition);
    template <typename Condition> void waitUntil(Condition condition);
    // With the mutex held.
    bool mayStartNow(Number number) const;
    bool nameIsFreeNow(Number number) const;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Number m_next = 0;                             // the number the next queued copy gets
    Number m_oldest = 0;                           // the numbers before this one have ended
    std::deque<bool> m_ended;                      // from m_oldest on: ended out of order
    std::map<QString, std::deque<Number>> m_names; // the copies to each name not ended yet, in order
    std::unordered_map<Number, QString> m_nameOf;
    std::set<Number> m_alone; // the passes that run alone, not ended yet
};
