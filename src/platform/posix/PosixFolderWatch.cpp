// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/FolderWatch.h"
#include "platform/NativeName.h"
#include "platform/NoFolderWatch.h"

#include <array>
#include <cerrno>
#include <dirent.h>
#include <memory>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<FileFacts> shelfEntryFacts(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)))
        return std::nullopt;
    return FileFacts{qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1'000'000,
                     S_ISDIR(st.st_mode)};
}

bool listFolder(const QByteArray& folder,
                const std::function<void(const char* name, bool surelyFile)>& take) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        if (entry->d_type == DT_REG)
            take(name, true);
        else if (entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN)
            take(name, false);
    }
    ::closedir(dir);
    return true;
}

namespace {

// inotify on the folder, and an eventfd that wake() makes readable.
class InotifyFolderWatch final : public FolderWatch {
public:
    InotifyFolderWatch()
        : m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , m_wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~InotifyFolderWatch() override {
        if (m_inotify >= 0)
            ::close(m_inotify);
        if (m_wake >= 0)
            ::close(m_wake);
    }
    InotifyFolderWatch(const InotifyFolderWatch&) = delete;
    InotifyFolderWatch& operator=(const InotifyFolderWatch&) = delete;

    bool canWake() const { return m_wake >= 0; }

    bool watch(const QByteArray& folder) override {
        if (m_inotify < 0)
            return false;
        // The parent tells when the folder itself is made again, moved back or replaced: a watch of the
        // folder ends with the folder it was set on.
        const qsizetype slash = folder.lastIndexOf('/');
        m_name = slash >= 0 ? folder.mid(slash + 1) : folder;
        const QByteArray parent = slash > 0 ? folder.left(slash) : QByteArray(slash == 0 ? "/" : ".");
        constexpr uint32_t parentMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ONLYDIR;
        replaceWatch(m_parentWd, m_wd,
                     m_name.isEmpty() ? -1 : ::inotify_add_watch(m_inotify, parent.constData(), parentMask));
        // Size and time changes come with the close after writing and with attribute changes; the writes
        // themselves (IN_MODIFY) would report a long copy thousands of times.
        constexpr uint32_t mask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                                  IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        replaceWatch(m_wd, m_parentWd, ::inotify_add_watch(m_inotify, folder.constData(), mask));
        return m_wd >= 0;
    }

    Events take(bool block) override {
        Events events;
        if (block) {
            std::array<pollfd, 2> fds{pollfd{m_inotify, POLLIN, 0}, pollfd{m_wake, POLLIN, 0}};
            while (::poll(fds.data(), fds.size(), -1) < 0 && errno == EINTR) {
            }
            // The first event of a burst: the rest of it queues meanwhile. While nothing waits on the
            // queue, the kernel wakes no one for each event, and a drop of many files pays its copies'
            // events once a millisecond, not once a file. wake() still ends the wait at once.
            if ((fds[0].revents & POLLIN) && !(fds[1].revents & POLLIN))
                awaitEndOfBurst();
        }
        if (m_wake >= 0) {
            eventfd_t count = 0;
            ::eventfd_read(m_wake, &count);
        }
        readEvents(events);
        return events;
    }

    void wake() override {
        if (m_wake >= 0)
            ::eventfd_write(m_wake, 1);
    }

private:
    // Waits while the queue still grows, a millisecond at a time, up to kBurstMs: the end of a burst is
    // read a millisecond after it, a long burst in parts of kBurstMs (the copies beside each other go
    // faster while the listing takes their names fewer times).
    void awaitEndOfBurst() {
        int queued = 0;
        if (::ioctl(m_inotify, FIONREAD, &queued) != 0)
            queued = -1;
        for (int waited = 0; waited < kBurstMs; ++waited) {
            pollfd woken{m_wake, POLLIN, 0};
            int ready = 0;
            while ((ready = ::poll(&woken, 1, 1)) < 0 && errno == EINTR) {
            }
            int now = 0;
            if (ready != 0 || ::ioctl(m_inotify, FIONREAD, &now) != 0 || now == queued)
                return;
            queued = now;
        }
    }

    // Puts wd in the place of the watch in held, ending that one unless it is wd again (the same folder
    // gives the same wd back) or the other watch's.
    void replaceWatch(int& held, int other, int wd) {
        if (held >= 0 && held != wd && held != other)
            ::inotify_rm_watch(m_inotify, held);
        held = wd;
    }

    void readEvents(Events& events) {
        if (m_inotify < 0)
            return;
        for (;;) {
            const ssize_t got = ::read(m_inotify, m_buffer.get(), kBufferSize);
            if (got <= 0)
                return; // EAGAIN: nothing more queued
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(m_buffer.get() + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->mask & IN_Q_OVERFLOW) {
                    events.lostTrack = true;
                    continue;
                }
                if (event->wd == m_parentWd && m_parentWd >= 0 && event->wd != m_wd) {
                    // Another entry of the parent, or the folder's own name made, removed or moved.
                    if (event->len > 0 && m_name == event->name)
                        events.lostTrack = true;
                    continue;
                }
                if (event->wd != m_wd || m_wd < 0)
                    continue; // a folder followed before
                if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
                    // The folder went (a moved folder's watch would follow it elsewhere).
                    if (!(event->mask & IN_IGNORED))
                        ::inotify_rm_watch(m_inotify, m_wd);
                    m_wd = -1;
                    events.lostTrack = true;
                    continue;
                }
                if (event->len > 0)
                    events.names.emplace_back(event->name);
            }
        }
    }

    // Room for a burst of events in one read. Kept, not zeroed, and off the thread's stack: the kernel
    // writes only what it reports, so a quiet folder keeps one page of it in memory, not all of it.
    static constexpr std::size_t kBufferSize = 64 * 1024;
    // The longest a burst's events wait to be read (a drop of 1,000 small files, copied side by side:
    // the copies took 25-30 ms read each millisecond, 23-26 ms read every 8 ms).
    static constexpr int kBurstMs = 8;
    std::unique_ptr<char[]> m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
    int m_inotify;
    int m_wake;
    int m_wd = -1;
    int m_parentWd = -1;
    QByteArray m_name; // the folder's name in its parent
};

} // namespace

std::unique_ptr<FolderWatch> FolderWatch::make() {
    auto watch = std::make_unique<InotifyFolderWatch>();
    if (!watch->canWake())
        return std::make_unique<NoFolderWatch>(); // no descriptor left: the thread must still be woken
    return watch;
}

} // namespace platform
