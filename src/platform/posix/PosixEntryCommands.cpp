// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "platform/EntryCommands.h"

#include "platform/NativeName.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Runs in the launched child between fork and exec: only async-signal-safe calls.
void enterFolder(gpointer folder) {
    if (::chdir(static_cast<const char*>(folder)) != 0)
        return; // the launch goes on in the bar's folder rather than not at all
}

// Starts app with uris (may be null) in folder (empty: the bar's own). A launcher that names its own
// folder keeps it.
bool launchIn(GAppInfo* app, GList* uris, const QString& folder) {
    GError* error = nullptr;
    bool started = false;
    if (G_IS_DESKTOP_APP_INFO(app)) {
        auto* desktop = G_DESKTOP_APP_INFO(app);
        gchar* ownFolder = g_desktop_app_info_get_string(desktop, "Path");
        QByteArray native = nativeName(folder);
        const bool enter = !folder.isEmpty() && (ownFolder == nullptr || *ownFolder == '\0');
        g_free(ownFolder);
        started = g_desktop_app_info_launch_uris_as_manager(
            desktop, uris, nullptr, G_SPAWN_SEARCH_PATH, enter ? enterFolder : nullptr,
            enter ? native.data() : nullptr, nullptr, nullptr, &error);
    } else {
        started = g_app_info_launch_uris(app, uris, nullptr, &error);
    }
    g_clear_error(&error);
    return started;
}

GFile* localFile(const QString& path) {
    // The local file system's own GFile, not the default one: that one may load the session's virtual
    // file system modules, which talk to a daemon over D-Bus.
    return g_vfs_get_file_for_path(g_vfs_get_local(), nativeName(path).constData());
}

} // namespace

int renameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = nativeName(from);
    const QByteArray target = nativeName(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: look first, then rename (a name taken in between is replaced).
    struct stat st {};
    if (::lstat(target.constData(), &st) == 0)
        return EEXIST;
    return ::rename(source.constData(), target.constData()) == 0 ? 0 : errno;
}

bool moveToTrash(const QString& path, QString& reason) {
    GFile* file = localFile(path);
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error);
    if (!moved) {
        reason = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
        g_clear_error(&error);
    }
    g_object_unref(file);
    return moved;
}

bool openWithDefaultApplication(const QString& path, const QString& workingDir) {
    // GIO takes the URI with the name's bytes; xdg-open without a desktop of its own asks a type
    // lookup that refuses a name that is not UTF-8, and then opens nothing.
    GFile* file = localFile(path);
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE,
                                        nullptr, nullptr);
    g_object_unref(file);
    const char* type = info ? g_file_info_get_content_type(info) : nullptr;
    GAppInfo* app = type ? g_app_info_get_default_for_type(type, FALSE) : nullptr;
    if (info)
        g_object_unref(info);
    if (!app)
        return false;
    QByteArray uri = fileUri(path);
    GList uris{uri.data(), nullptr, nullptr};
    const bool started = launchIn(app, &uris, workingDir);
    g_object_unref(app);
    return started;
}

bool launchDesktopEntry(const QString& path, const QString& workingDir) {
    GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(nativeName(path).constData());
    if (!app)
        return false;
    const bool started = launchIn(G_APP_INFO(app), nullptr, workingDir);
    g_object_unref(app);
    return started;
}

DesktopEntryLook desktopEntryLook(const QString& path) {
    DesktopEntryLook look;
    GKeyFile* keys = g_key_file_new();
    if (g_key_file_load_from_file(keys, nativeName(path).constData(), G_KEY_FILE_NONE, nullptr)) {
        const char* group = G_KEY_FILE_DESKTOP_GROUP;
        gchar* name =
            g_key_file_get_locale_string(keys, group, G_KEY_FILE_DESKTOP_KEY_NAME, nullptr, nullptr);
        gchar* icon =
            g_key_file_get_locale_string(keys, group, G_KEY_FILE_DESKTOP_KEY_ICON, nullptr, nullptr);
        look.name = QString::fromUtf8(name).trimmed();
        look.icon = QString::fromUtf8(icon).trimmed();
        g_free(name);
        g_free(icon);
    }
    g_key_file_free(keys);
    return look;
}

bool isExecutableFile(const QString& path) {
    const QByteArray native = nativeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
}

bool markExecutable(const QString& path) {
    const QByteArray native = nativeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0)
        return false;
    // Each read bit brings its execute bit: who may read the launcher may run it.
    const mode_t mode = st.st_mode | ((st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) >> 2) | S_IXUSR;
    return ::chmod(native.constData(), mode & 07777) == 0;
}

QByteArray fileHead(const QString& path, qsizetype bytes) {
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray head(bytes, Qt::Uninitialized);
    const ssize_t got = ::read(fd, head.data(), size_t(bytes));
    ::close(fd);
    head.truncate(got > 0 ? qsizetype(got) : 0);
    return head;
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    // Names and arguments as bytes: QProcess would pass a name that is not UTF-8 wrongly.
    std::vector<QByteArray> native{nativeName(program)};
    native.reserve(size_t(arguments.size()) + 1);
    for (const QString& argument : arguments)
        native.push_back(nativeName(argument));
    std::vector<char*> argv;
    argv.reserve(native.size() + 1);
    for (QByteArray& bytes : native)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    QByteArray folder = nativeName(workingDir);
    // Without DO_NOT_REAP_CHILD, GLib starts the program from an intermediate child that ends at once,
    // so nothing is left for the bar to wait for; an exec that fails is reported here.
    const auto flags =
        GSpawnFlags(G_SPAWN_DEFAULT | (program.contains(QLatin1Char('/')) ? 0 : G_SPAWN_SEARCH_PATH));
    GError* error = nullptr;
    const bool started = g_spawn_async(workingDir.isEmpty() ? nullptr : folder.data(), argv.data(), nullptr,
                                       flags, nullptr, nullptr, nullptr, &error);
    g_clear_error(&error);
    return started;
}

} // namespace platform
