// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The file list as a screen reader should find it: one list item per file. Qt 6.4 exposes a list view
// over a model of several columns as one item per cell, so the list view is of a class of its own
// whose accessible interface is ours.

#include <QListView>

class FileListView : public QListView {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);
};

// Installs the accessible interface for FileListView; more calls do nothing.
void installFileListAccessibility();
