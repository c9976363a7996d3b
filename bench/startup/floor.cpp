// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The floor of the start-up benchmark: the least a Qt 6 program needs to do what the bar does at start
// and at rest: a frameless, stay-on-top 1024x95 window on the bottom edge of the work area with a title
// label, a splitter between a text box and a list view of a folder beside the executable (followed as
// files come and go), a tray icon with a menu, an auto-close tick while open (a 1 s coarse timer, as the
// bar's), and 3 <-> 95 pixel slides in one-pixel steps with a full event dispatch after each. What the
// program costs beyond this is what its own design adds.
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QSplitter>
#include <QStringListModel>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace {

constexpr int kOpen = 95;
constexpr int kClosed = 3;

class FloorBar final : public QWidget {
public:
    explicit FloorBar(const QString& folder)
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
        , content_(new QWidget(this)) {
        setWindowTitle(QStringLiteral("Floor"));
        setMouseTracking(true);
        auto* outer = new QVBoxLayout(this);
        outer->setSizeConstraint(QLayout::SetNoConstraint); // else the layout clamps the closed strip
        outer->setContentsMargins(2, 2, 3, 2);
        outer->addWidget(content_);
        auto* column = new QVBoxLayout(content_);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* title = new QLabel(QStringLiteral("Floor"), content_);
        title->setFixedHeight(13);
        column->addWidget(title);
        auto* splitter = new QSplitter(Qt::Horizontal, content_);
        splitter->setHandleWidth(3);
        auto* text = new QTextEdit(splitter);
        text->setPlainText(QStringLiteral("Your text box"));
        // The window manager focuses the new floor, which the bar, a dock, never is: its text box takes
        // the focus only from a click, so that at rest neither has a blinking caret.
        text->setFocusPolicy(Qt::ClickFocus);
        auto* list = new QListView(splitter);
        list->setModel(&files_);
        splitter->setSizes({113, 900});
        column->addWidget(splitter, 1);
        // The folder's files, listed again whenever it changes.
        auto list_files = [this, folder] { files_.setStringList(QDir(folder).entryList(QDir::Files)); };
        list_files();
        watcher_.addPath(folder);
        connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, list_files);

        menu_.addAction(QStringLiteral("Exit"), qApp, &QCoreApplication::quit);
        QPixmap icon(16, 16);
        icon.fill(Qt::darkBlue);
        tray_.setIcon(QIcon(icon));
        tray_.setContextMenu(&menu_);
        if (QSystemTrayIcon::isSystemTrayAvailable())
            tray_.show();

        tick_.setInterval(1000);
        tick_.setTimerType(Qt::CoarseTimer);
        connect(&tick_, &QTimer::timeout, this, &FloorBar::onTick);
        connect(screen(), &QScreen::availableGeometryChanged, this,
                [this] { setGeometry(rectFor(height_)); });
        qApp->installEventFilter(this);
        setGeometry(rectFor(height_));
        tick_.start();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Enter:
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
                active_ = true;
                if (!open_)
                    setOpen(true);
            }
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // Qt can report 0,0 for a window that X has placed elsewhere until it is exposed: place it again.
        QTimer::singleShot(0, this, [this] { setGeometry(rectFor(height_)); });
    }

    // A tool window does not count for quit-on-last-window-closed: end the program on a close request.
    void closeEvent(QCloseEvent* event) override {
        QWidget::closeEvent(event);
        QCoreApplication::quit();
    }

private:
    // Qt sends its buffered requests when it is about to wait for events; a slide never waits, so
    // without this its steps can reach the X server all at once at the end and the slide is a jump.
    static void flushToServer() {
        if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>())
            xcb_flush(x11->connection());
    }

    QRect rectFor(int height) const {
        const QRect area = screen()->availableGeometry();
        return {area.left(), area.bottom() + 1 - height, area.width(), height};
    }

    void onTick() {
        // As the bar does: the pointer resting on the window is known from the crossing events, and the X
        // server is asked where the pointer is (a round trip) only when Qt does not know it is inside.
        if (!active_ && underMouse())
            active_ = true;
        // The bar's own model of its place: Qt's geometry() can lag behind or be stale after the map.
        if (!active_ && !rectFor(height_).adjusted(0, 0, 1, 1).contains(QCursor::pos()))
            setOpen(false);
        active_ = false;
    }

    // A request during a slide (the dispatch after each step can bring one) retargets that slide.
    void setOpen(bool open) {
        open_ = open;
        target_ = open ? kOpen : kClosed;
        if (!open) {
            tick_.stop(); // nothing can happen on the closed strip that a tick would need to see
            content_->hide();
        }
        if (sliding_)
            return;
        sliding_ = true;
        while (height_ != target_) {
            height_ += height_ < target_ ? 1 : -1;
            setGeometry(rectFor(height_));
            flushToServer();
            QApplication::processEvents();
        }
        sliding_ = false;
        if (open_) {
            content_->show();
            tick_.start();
        }
    }

    QWidget* content_;
    QStringListModel files_;
    QFileSystemWatcher watcher_;
    QMenu menu_;
    QSystemTrayIcon tray_;
    QTimer tick_;
    int height_ = kOpen;
    int target_ = kOpen;
    bool open_ = true;
    bool sliding_ = false;
    bool active_ = true;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/lwTemp");
    QDir().mkpath(folder);
    FloorBar bar(folder);
    bar.show();
    return QApplication::exec();
}
