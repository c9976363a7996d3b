// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A drag source for end-to-end tests: no Debian package offers one that runs from the command line.
// When pressed, it starts a drag that carries the files, text and URL given on its command line, waits
// until the drop is done (the target reads the data only then) and prints the resulting action.
//
//   ledgewin_dragsource [--files PATH...] [--files-from LIST] [--text TEXT | --text-file PATH]
//                       [--url URL] [--actions copy,link,move] [--geometry WxH+X+Y]
//
// --files-from reads the paths from LIST, one a line: more of them than a command line holds.
//
// It prints "ready <window id>" once its window is shown, "status <copy|link|move|ignore>" whenever the
// target under the pointer changes its answer (accepts with that effect, or refuses: ignore), "action
// <copy|link|move|ignore>" when the drop has been sent, and "done" when the target has finished with it;
// then it exits. A test releases the button only after a "status" line that accepts: a release before
// the target has answered drops nothing.
#include <QApplication>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kLingerMs = 10000;

struct Options {
    QStringList files;
    QString text;
    bool hasText = false;
    QString url;
    Qt::DropActions actions = Qt::CopyAction | Qt::LinkAction | Qt::MoveAction;
    QString geometry = QStringLiteral("120x80+100+100");
};

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

bool parse(const QStringList& args, Options& out) {
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--files")) {
            while (i + 1 < args.size() && !args.at(i + 1).startsWith(QLatin1String("--")))
                out.files.append(QFileInfo(args.at(++i)).absoluteFilePath());
        } else if (arg == QLatin1String("--files-from") && hasValue) {
            QFile list(args.at(++i));
            if (!list.open(QIODevice::ReadOnly))
                return false;
            while (!list.atEnd()) {
                QByteArray line = list.readLine();
                if (line.endsWith('\n'))
                    line.chop(1);
                if (!line.isEmpty())
                    out.files.append(QFileInfo(QFile::decodeName(line)).absoluteFilePath());
            }
        } else if (arg == QLatin1String("--text") && hasValue) {
            out.text = args.at(++i);
            out.hasText = true;
        } else if (arg == QLatin1String("--text-file") && hasValue) {
            // A text too long for a command line (megabytes), read as UTF-8.
            QFile file(args.at(++i));
            if (!file.open(QIODevice::ReadOnly))
                return false;
            out.text = QString::fromUtf8(file.readAll());
            out.hasText = true;
        } else if (arg == QLatin1String("--url") && hasValue) {
            out.url = args.at(++i);
        } else if (arg == QLatin1String("--actions") && hasValue) {
            out.actions = {};
            for (const QString& name : args.at(++i).split(QLatin1Char(','))) {
                if (name == QLatin1String("copy"))
                    out.actions |= Qt::CopyAction;
                else if (name == QLatin1String("link"))
                    out.actions |= Qt::LinkAction;
                else if (name == QLatin1String("move"))
                    out.actions |= Qt::MoveAction;
                else
                    return false;
            }
        } else if (arg == QLatin1String("--geometry") && hasValue) {
            out.geometry = args.at(++i);
        } else {
            return false;
        }
    }
    return true;
}

QString actionName(Qt::DropAction action) {
    switch (action) {
    case Qt::CopyAction:
        return QStringLiteral("copy");
    case Qt::LinkAction:
        return QStringLiteral("link");
    case Qt::MoveAction:
        return QStringLiteral("move");
    default:
        return QStringLiteral("ignore");
    }
}

class DragSource final : public QWidget {
public:
    explicit DragSource(Options options)
        : m_options(std::move(options)) {
        setObjectName(QStringLiteral("dragsource"));
        setWindowTitle(QStringLiteral("ledgewin drag source"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::darkCyan);
        setPalette(p);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || m_started)
            return;
        m_started = true;
        auto* mime = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : m_options.files)
            urls.append(QUrl::fromLocalFile(path));
        if (!m_options.url.isEmpty())
            urls.append(QUrl(m_options.url));
        if (!urls.isEmpty())
            mime->setUrls(urls);
        if (m_options.hasText)
            mime->setText(m_options.text);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        // Qt emits this when the target's answer (XdndStatus on X11) changes what the drop would do.
        connect(drag, &QDrag::actionChanged, this,
                [](Qt::DropAction action) { say(QStringLiteral("status ") + actionName(action)); });
        // On X11 exec returns once the drop has been sent, with the effect the target last proposed;
        // the target reads the data only afterwards. Qt deletes the drag when the target reports that
        // it has finished, so that is when this program may go; the timeout covers a target that never
        // answers.
        connect(drag, &QObject::destroyed, this, [] {
            say(QStringLiteral("done"));
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        });
        const Qt::DropAction action = drag->exec(m_options.actions, Qt::CopyAction);
        say(QStringLiteral("action ") + actionName(action));
        QTimer::singleShot(kLingerMs, qApp, &QCoreApplication::quit);
    }

private:
    Options m_options;
    bool m_started = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Options options;
    if (!parse(QCoreApplication::arguments(), options)) {
        std::fputs(
            "usage: ledgewin_dragsource [--files PATH...] [--files-from LIST] [--text TEXT] [--url URL] "
            "[--actions copy,link,move] [--geometry WxH+X+Y]\n",
            stderr);
        return 2;
    }
    DragSource source(options);
    const QStringList parts = options.geometry.split(QRegularExpression(QStringLiteral("[x+]")));
    if (parts.size() == 4)
        source.setGeometry(parts[2].toInt(), parts[3].toInt(), parts[0].toInt(), parts[1].toInt());
    source.show();
    QTimer::singleShot(0, &source,
                       [&source] { say(QStringLiteral("ready ") + QString::number(source.winId())); });
    return QApplication::exec();
}
