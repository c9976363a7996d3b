// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
#pragma once
// The order of names in the file view: natural ("file2" before "file10") and without regard to case,
// in the user's locale, or English where the locale has none: the C locale (common for programs started
// from scripts and services) collates by code point.
//
// Where the system's collator orders digits as numbers (ICU does), names go to it as they are. Where it
// does not (the collator of some Windows systems keys "file 100" before "file 2"), each run of digits is
// rewritten before collation as its length and then its digits, leading zeros dropped, so that a plain
// collation of the rewritten names puts shorter numbers first: still one collation, one sort key a name.

#include <QCollator>
#include <QString>

class NameCollation final {
public:
    enum class Numbers { AsTheSystemCan, RewrittenAlways };
    // Numbers::RewrittenAlways forces the rewriting whatever the system's collator can do.
    explicit NameCollation(Numbers numbers = Numbers::AsTheSystemCan);

    // Negative, zero or positive as left sorts before, with or after right.
    int compare(const QString& left, const QString& right) const;
    // A key whose compare() orders as compare() does; keys of one NameCollation only.
    QCollatorSortKey sortKey(const QString& name) const;
    // Whether digit runs are rewritten (the system's collator does not order them as numbers).
    bool rewritesNumbers() const { return m_rewrite; }

    // The name as collated when numbers are rewritten: "file 007b" becomes "file 117b".
    static QString withNumbersRewritten(const QString& name);

private:
    QCollator m_collator;
    bool m_rewrite = false;
};
