// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#include "settings/WindowStateSaver.h"

#include "framework/Errors.h"
#include "framework/Form.h"
#include "framework/ScreenSource.h"
#include "framework/UserFeedback.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QWidget>

WindowStateSaver::WindowStateSaver(Form& form, SettingsStore& store, UserFeedback& feedback, QObject* parent)
    : QObject(parent)
    , m_form(&form)
    , m_store(store)
    , m_feedback(feedback)
    , m_savedOnCreate(form.onCreate)
    , m_savedOnShow(form.onShow)
    , m_savedOnClose(form.onClose) {
    setObjectName(QStringLiteral("RzFormState1"));
    form.onCreate = TNotifyEvent([this](QObject* sender) {
        createStep();
        m_savedOnCreate(sender);
    });
    form.onShow = TNotifyEvent([this](QObject* sender) {
        restore();
        m_savedOnShow(sender);
    });
    form.onClose = TNotifyEvent([this](QObject* sender) {
        save();
        m_savedOnClose(sender);
    });
}

WindowStateSaver::~WindowStateSaver() {
    if (!m_form)
        return;
    m_form->onCreate = m_savedOnCreate;
    m_form->onShow = m_savedOnShow;
    m_form->onClose = m_savedOnClose;
}

void WindowStateSaver::createStep() {
    // A saved state would ask for the stored start position, which is what every form here has
    // already; the read still opens the store at the start of the run.
    m_store.readBool(Section, QStringLiteral("Saved"), false);
}

void WindowStateSaver::restore() {
    if (!m_form)
        return;
    Form& form = *m_form;
    int left = m_store.readInteger(Section, QStringLiteral("Left"), form.left());
    int top = m_store.readInteger(Section, QStringLiteral("Top"), form.top());
    if (!form.screen().monitorContains(QPoint(left, top))) {
        left = 0;
        top = 0;
    }
    // An edge-aligned form is docked again as soon as it shows, which overrides this position; the
    // restore still runs so that a free form comes back where it was.
    form.setBounds(left, top, form.width(), form.height());
    // The window layer's forms are frameless and have no maximised state to return to, so a stored
    // "Maximized" changes nothing; it is read all the same, in its place in the run's reads.
    m_store.readBool(Section, QStringLiteral("Maximized"), false);
    // The monitor the user docked the bar on; none stored, or gone: the primary one.
    form.setMonitor(m_store.readString(Section, QStringLiteral("Monitor"), QString()));
}

void WindowStateSaver::save() {
    if (!m_form)
        return;
    const Form& form = *m_form;
    try {
        m_store.writeBool(Section, QStringLiteral("Maximized"), form.window().isMaximized());
        m_store.writeInteger(Section, QStringLiteral("Left"), form.left());
        m_store.writeInteger(Section, QStringLiteral("Top"), form.top());
        m_store.writeBool(Section, QStringLiteral("Saved"), true);
        // Only a monitor the user chose is kept; without one the file stays as it always was.
        if (!form.monitor().isEmpty())
            m_store.writeString(Section, QStringLiteral("Monitor"), form.monitor());
    } catch (const IniWriteError& e) {
        m_feedback.messageBox(QCoreApplication::translate("WindowStateSaver", "Error"), e.message(),
                              MessageIcon::Error);
    }
}
