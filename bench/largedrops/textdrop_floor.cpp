// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// The floor of the large text drops: the least a Qt 6 Widgets program has to do to take a dropped text
// on X. A frameless, stay-on-top window of the open bar's size and place accepts a text drag with the
// copy action and reads the dropped text with QMimeData::text() (the platform's transfer of the
// selection, incremental for large texts, and its conversion to UTF-16, on the GUI thread). It keeps the
// string and nothing else: no line ends made one, no line index, no undo, no paint of the text.
//
// The benchmark asks it how much it holds the way it asks the bar: an accessible text whose character
// count is the held string's length, answered on the GUI thread over the accessibility bus. So both
// programs are timed to the same moment, the text held, by the same question.
//
//   ledgewin_textdrop_floor X Y WIDTH HEIGHT
// Prints "ready" once its window is shown, and "held CHARS" after each drop (on stderr, for the log).
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

// Where the dropped text is kept.
class HeldText final : public QWidget {
public:
    explicit HeldText(QWidget* parent)
        : QWidget(parent) {}

    QString text;
};

// As much of the text interface as a screen reader's character count needs; the rest answers "none".
class HeldTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit HeldTextAccessible(HeldText* widget)
        : QAccessibleWidget(widget, QAccessible::EditableText)
        , m_held(widget) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    int characterCount() const override { return int(m_held->text.size()); }
    QString text(int startOffset, int endOffset) const override {
        return m_held->text.mid(startOffset, endOffset - startOffset);
    }
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    HeldText* m_held;
};

QAccessibleInterface* heldTextAccessible(const QString&, QObject* object) {
    if (auto* held = dynamic_cast<HeldText*>(object))
        return new HeldTextAccessible(held);
    return nullptr;
}

class FloorWindow final : public QWidget {
public:
    FloorWindow()
        : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
        , m_held(new HeldText(this)) {
        setWindowTitle(QStringLiteral("Text drop floor"));
        setAcceptDrops(true);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_held);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override { dragOver(*event); }
    void dragMoveEvent(QDragMoveEvent* event) override { dragOver(*event); }
    void dropEvent(QDropEvent* event) override {
        m_held->text = event->mimeData()->text();
        event->setDropAction(Qt::CopyAction);
        event->accept();
        std::fprintf(stderr, "held %lld\n", static_cast<long long>(m_held->text.size()));
    }

private:
    static void dragOver(QDragMoveEvent& event) {
        if (!event.mimeData()->hasText() || !(event.possibleActions() & Qt::CopyAction)) {
            event.ignore();
            return;
        }
        event.setDropAction(Qt::CopyAction);
        event.accept();
    }

    HeldText* m_held;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // After the application's own: the factory installed last is asked first.
    QAccessible::installFactory(heldTextAccessible);
    const QStringList args = QApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: ledgewin_textdrop_floor X Y WIDTH HEIGHT\n");
        return 2;
    }
    FloorWindow window;
    window.setGeometry(args[1].toInt(), args[2].toInt(), args[3].toInt(), args[4].toInt());
    window.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
