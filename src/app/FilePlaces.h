// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// Where the program keeps the user's files: the settings file, the notes and the store folder.
//
// A copy in a folder the user may write to (unpacked or built somewhere) keeps them beside itself, so
// that several copies stay apart. An installed program (its folder not writable, or a bin/ folder whose
// prefix holds the program's desktop entry, as after `cmake --install` or the .deb, also for root) keeps
// them in the user's XDG folders. On Windows the files always lie beside the program.

#include <QString>

struct FilePlaces {
    QString settingsFile; // the INI file
    QString notesFile;    // the scratch pad's text
    QString storeFolder;  // the folder dropped files are copied to ("lwTemp")
    bool inXdgFolders = false;

    // What the decision needs to know about the program and its environment.
    struct Inputs {
        QString exePath;       // the running program's own file, absolute
        bool folderWritable;   // the user may create files in the program's folder
        bool installed;        // the program's folder is <prefix>/bin and the prefix holds its desktop entry
        QString xdgConfigHome; // $XDG_CONFIG_HOME as set (may be empty)
        QString xdgDataHome;   // $XDG_DATA_HOME as set (may be empty)
        QString home;          // $HOME
        bool besideProgramAlways = false; // the system keeps a program's files beside it (Windows)
    };

    // The pure decision.
    static FilePlaces decide(const Inputs& in);
    // The inputs of the running program, read from the file system and the environment.
    static Inputs inputsFor(const QString& exePath);

    // The notes file that goes with a settings file: "<name>.notes.txt" in place of "<name>.ini".
    static QString notesFileFor(const QString& settingsFile);
    // The folder of a settings file.
    QString settingsFolder() const;
};
