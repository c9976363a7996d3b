// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// Items posted on worker threads reach the receiver's thread whole and in order, merged when asked,
// and never once the receiver is gone. Under ThreadSanitizer this also checks that the hand-over is
// ordered by locks it can see.

#include "framework/ThreadOutbox.h"

#include <QObject>
#include <QString>
#include <QtTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

struct Item {
    int number = 0;
    QString text; // written on the worker, read on the receiver's thread
};

} // namespace

class TestThreadOutbox final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemsFromAWorkerArriveWholeAndInOrder() {
        QObject receiver;
        std::vector<Item> got;
        ThreadOutbox<Item> outbox(&receiver, [&](Item item) { got.push_back(std::move(item)); });
        constexpr int kItems = 2000;
        std::thread worker([&] {
            for (int i = 0; i < kItems; ++i)
                outbox.post(Item{i, QString::number(i)});
        });
        QTRY_COMPARE(static_cast<int>(got.size()), kItems);
        worker.join();
        for (int i = 0; i < kItems; ++i) {
            QCOMPARE(got[i].number, i);
            QCOMPARE(got[i].text, QString::number(i));
        }
    }

    void takeInMergesIntoTheLastWaitingItem() {
        QObject receiver;
        std::vector<Item> got;
        ThreadOutbox<Item> outbox(&receiver, [&](Item item) { got.push_back(std::move(item)); });
        // Items with the same number while one waits become one; another number starts a new one.
        const auto sameNumber = [](Item& waiting, Item& next) {
            if (waiting.number != next.number)
                return false;
            waiting.text += next.text;
            return true;
        };
        for (const auto& [number, text] : {std::pair{1, "a"}, {1, "b"}, {2, "c"}, {2, "d"}})
            outbox.post(Item{number, QString::fromLatin1(text)}, sameNumber);
        outbox.deliverWaiting();
        QCOMPARE(got.size(), size_t{2});
        QCOMPARE(got[0].text, QStringLiteral("ab"));
        QCOMPARE(got[1].text, QStringLiteral("cd"));
        // Delivered items are not merged into any more.
        outbox.post(Item{2, QStringLiteral("e")}, sameNumber);
        outbox.deliverWaiting();
        QCOMPARE(got.size(), size_t{3});
        QCOMPARE(got[2].text, QStringLiteral("e"));
    }

    void nothingReachesAReceiverThatIsGone() {
        auto receiver = std::make_unique<QObject>();
        int delivered = 0;
        ThreadOutbox<Item> outbox(receiver.get(), [&](const Item&) { ++delivered; });
        std::thread([&] { outbox.post(Item{1, {}}); }).join();
        receiver.reset();
        QCoreApplication::processEvents();
        outbox.deliverWaiting();
        QCOMPARE(delivered, 0);
    }

    void waitingItemsAreDroppedWithTheOutbox() {
        QObject receiver;
        int delivered = 0;
        {
            ThreadOutbox<Item> outbox(&receiver, [&](const Item&) { ++delivered; });
            std::thread([&] { outbox.post(Item{1, {}}); }).join();
        }
        QCoreApplication::processEvents();
        QCOMPARE(delivered, 0);
    }
};

QTEST_GUILESS_MAIN(TestThreadOutbox)
#include "test_thread_outbox.moc"
