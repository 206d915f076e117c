// Without libFuzzer the targets still replay their corpora: every file named, or found in a
// folder named, runs once. Options for libFuzzer (-runs=0, ...) are accepted and ignored.
#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

int runFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int failures = 0;
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo info(argument);
        if (info.isDir()) {
            const QDir folder(argument);
            for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
                failures += runFile(folder.filePath(name));
                ++runs;
            }
        } else {
            failures += runFile(argument);
            ++runs;
        }
    }
    std::fprintf(stderr, "%d inputs replayed\n", runs);
    return failures == 0 && runs > 0 ? 0 : 1;
}
