#include "platform/EntryCommands.h"

#include "platform/NativeName.h"

#include <gio/gio.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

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
    // The local file system's own GFile, not the default one: that one may load the session's virtual
    // file system modules, which talk to a daemon over D-Bus.
    GFile* file = g_vfs_get_file_for_path(g_vfs_get_local(), nativeName(path).constData());
    GError* error = nullptr;
    const bool moved = g_file_trash(file, nullptr, &error);
    if (!moved) {
        reason = error ? QString::fromUtf8(error->message) : QStringLiteral("unknown error");
        g_clear_error(&error);
    }
    g_object_unref(file);
    return moved;
}

bool openWithDefaultApplication(const QString& path) {
    // GIO takes the URI with the name's bytes; xdg-open without a desktop of its own asks a type
    // lookup that refuses a name that is not UTF-8, and then opens nothing.
    GError* error = nullptr;
    const bool started = g_app_info_launch_default_for_uri(fileUri(path).constData(), nullptr, &error);
    g_clear_error(&error);
    return started;
}

bool isExecutableFile(const QString& path) {
    const QByteArray native = nativeName(path);
    struct stat st {};
    return ::stat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(native.constData(), X_OK) == 0;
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
