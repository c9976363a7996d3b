// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window's parts as the outside world finds them: by their object names.

#include "app/EdgeForm.h"
#include "fileview/ShellListView.h"
#include "framework/Form.h"
#include "framework/Panel.h"
#include "framework/Timer.h"

#include "textbox/TextView.h"
#include <QLabel>
#include <QSplitter>
#include <QWidget>

#include <cstdlib>

class BarParts {
    EdgeForm& m_edgeForm; // first: the parts below are found through it

public:
    explicit BarParts(EdgeForm& edgeForm)
        : m_edgeForm(edgeForm) {}

    Panel* outerPanel = find<Panel>("efPanel");
    QWidget* innerPanel = find<QWidget>("pnlMain_lw");
    QLabel* titleLine = find<QLabel>("lbltop");
    TextView* textBox = find<TextView>("RichEdit1");
    QSplitter* splitter = find<QSplitter>("Splitter1");
    ShellListView* fileView = find<ShellListView>("ShellListView1");
    Panel* rightBevel = find<Panel>("pnlRight");
    Timer* tickTimer = find<Timer>("efTimer");

private:
    // A part that is missing ends the test at once: every later step would only crash.
    template <typename T> T* find(const char* objectName) {
        const QString name = QString::fromLatin1(objectName);
        T* part = m_edgeForm.findChild<T*>(name);
        if (!part)
            part = m_edgeForm.form().window().findChild<T*>(name);
        if (!part) {
            qCritical("The main window has no part named %s", objectName);
            std::abort();
        }
        return part;
    }
};
