// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Keeps a form's position between runs in the settings store: restores it when the form is shown and
// saves it when the form closes. It puts its own steps in front of the form's onCreate, onShow and
// onClose handlers and then calls the handlers it found there, so the form's own handlers must be
// assigned before the saver is made; on destruction it puts those handlers back.
//
// What it keeps, under its section: "Maximized", "Left", "Top" and "Saved", written in that order at
// close, then "Monitor" (the name of the monitor the form docks on) when one was chosen. Width and
// height are never restored, and a saved position that lies on no monitor is replaced by 0,0.
//
// A refused write while saving is shown in an "Error" box and ends the save: the keys after the
// refused one are not written, and the close goes on.

#include "framework/HandlerSlot.h"

#include <QObject>
#include <QPointer>
#include <QString>

class Form;
class SettingsStore;
class UserFeedback;

class WindowStateSaver final : public QObject {
    Q_OBJECT
public:
    // Attaches to `form` at once. The store and the feedback must outlive the saver. The saver may be a
    // child of the form: once the form is being destroyed it no longer touches it.
    WindowStateSaver(Form& form, SettingsStore& store, UserFeedback& feedback, QObject* parent = nullptr);
    ~WindowStateSaver() override;

    static inline const QString Section = QStringLiteral("mainform");

    // The three steps, as the form's events run them.
    void createStep();
    void restore();
    void save();

private:
    QPointer<Form> m_form;
    SettingsStore& m_store;
    UserFeedback& m_feedback;
    TNotifyEvent m_savedOnCreate;
    TNotifyEvent m_savedOnShow;
    TNotifyEvent m_savedOnClose;
};
