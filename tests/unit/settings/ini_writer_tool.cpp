// Writes settings keys one after another through the store, for the tests that kill a writer or run
// two at once:  ini_writer_tool FILE PREFIX FROM TO
// writes key PREFIX<i> = "v<i>" in section "s<i mod 5>" for i from FROM to TO - 1, and prints i on its
// own line after each write has returned.

#include "framework/Errors.h"
#include "framework/IniFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s FILE PREFIX FROM TO\n", argv[0]);
        return 2;
    }
    IniFile store(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    const int from = std::atoi(argv[3]);
    const int to = std::atoi(argv[4]);
    try {
        for (int i = from; i < to; ++i) {
            store.writeString(QStringLiteral("s%1").arg(i % 5), prefix + QString::number(i),
                              QStringLiteral("v%1").arg(i));
            std::printf("%d\n", i);
            std::fflush(stdout);
        }
    } catch (const IniWriteError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
