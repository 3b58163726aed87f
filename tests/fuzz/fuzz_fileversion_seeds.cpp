// Writes the seed corpus of fuzz_fileversion into the folder given: small
// well-formed ELF files with version data in each class and byte order, and
// the bare blob, so that the fuzzer starts from inputs that reach every
// stage of the reader.

#include "../platform/elffixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QDir corpus(QString::fromLocal8Bit(argv[1]));
    const QByteArray blob = TestElf::MakeBlob(TestElf::FixtureFixedInfo());
    const struct {
        const char *name;
        QByteArray bytes;
    } seeds[] = {
        {"seed-elf64le", TestElf::ElfFixture(true, false, blob).bytes},
        {"seed-elf64be", TestElf::ElfFixture(true, true, blob).bytes},
        {"seed-elf32le", TestElf::ElfFixture(false, false, blob).bytes},
        {"seed-elf32be", TestElf::ElfFixture(false, true, blob).bytes},
        {"seed-blob", blob},
    };
    for (const auto &seed : seeds) {
        QFile file(corpus.filePath(QString::fromLatin1(seed.name)));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(seed.bytes) != seed.bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}
