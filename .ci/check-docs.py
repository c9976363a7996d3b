#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Ledgewin developers
# SPDX-License-Identifier: MIT
"""Keeps the docs honest about the tree they describe.

Fails on a line of docs/ARCHITECTURE.md over 120 characters, on a Markdown link in docs/ or README.md
to a file or folder that does not exist, and on a folder of src/ that no heading of ARCHITECTURE.md
names (as `src/NAME`). Run from anywhere; the root is the checkout this script lies in, or the one
given as the first argument (the tests give small trees).
"""
import re
import sys
from pathlib import Path

MAX_LINE = 120
# [text](target) and [text]: target, the two link forms the docs use; images too.
INLINE_LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
REFERENCE_LINK = re.compile(r"^\s*\[[^\]]+\]:\s*(\S+)", re.MULTILINE)
FENCE = re.compile(r"^(```|~~~)")


def prose(text):
    """The text without its fenced code blocks, where brackets are code, not links."""
    kept, fenced = [], False
    for line in text.splitlines():
        if FENCE.match(line.lstrip()):
            fenced = not fenced
            kept.append("")
        else:
            kept.append("" if fenced else re.sub(r"`[^`]*`", "", line))
    return "\n".join(kept)


def long_lines(architecture):
    problems = []
    for number, line in enumerate(architecture.read_text(encoding="utf-8").splitlines(), 1):
        if len(line) > MAX_LINE:
            problems.append(f"{architecture}:{number}: line of {len(line)} characters (at most {MAX_LINE})")
    return problems


def broken_links(root, document):
    problems = []
    text = prose(document.read_text(encoding="utf-8"))
    for target in INLINE_LINK.findall(text) + REFERENCE_LINK.findall(text):
        if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.IGNORECASE) or target.startswith("#"):
            continue  # a web address, mail address or an anchor in the same page
        path = target.split("#", 1)[0]
        resolved = (root / path.lstrip("/")) if path.startswith("/") else (document.parent / path)
        if not resolved.exists():
            problems.append(f"{document.relative_to(root)}: link to {target}, which does not exist")
    return problems


def folders_without_section(root, architecture):
    headings = [line for line in architecture.read_text(encoding="utf-8").splitlines() if line.startswith("#")]
    named = set()
    for heading in headings:
        named.update(re.findall(r"src/([A-Za-z0-9_.-]+)", heading))
    src = root / "src"
    folders = sorted(entry.name for entry in src.iterdir() if entry.is_dir()) if src.is_dir() else []
    return [f"{architecture.relative_to(root)}: no section names src/{name}" for name in folders
            if name not in named]


def main(argv):
    root = Path(argv[1]).resolve() if len(argv) > 1 else Path(__file__).resolve().parent.parent
    architecture = root / "docs" / "ARCHITECTURE.md"
    if not architecture.is_file():
        print(f"check-docs: {architecture} is missing", file=sys.stderr)
        return 1
    documents = sorted((root / "docs").rglob("*.md"))
    if (root / "README.md").is_file():
        documents.append(root / "README.md")
    problems = long_lines(architecture)
    for document in documents:
        problems += broken_links(root, document)
    problems += folders_without_section(root, architecture)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
