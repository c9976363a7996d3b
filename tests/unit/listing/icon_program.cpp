// SPDX-FileCopyrightText: 2026 The Ledgewin developers
// SPDX-License-Identifier: MIT
// A program that does nothing; built once with an icon of its own and once without, so that a test sees
// whether each program in a folder shows its own icon.
int main() {
    return 0;
}
