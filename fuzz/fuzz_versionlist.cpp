// The regulator's version list as the start-up check reads it, fetched from a local file.
#include <cstdint>
#include <optional>

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

#include "FuzzInput.h"
#include "common/Prompter.h"
#include "common/TKdvVerificaVersaoSis.h"

namespace {

// The check reports an unreadable list through the prompter; the fuzzer wants no output.
class SilentPrompter : public Prompter {
public:
    Button message(const QString &, Kind, int, const QString &, const QString &) override { return Ok; }
    std::optional<QString> askText(const QString &, const QString &, const QString &) override { return {}; }
    QString chooseFileToSave(const QString &, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString chooseFileToOpen(const QString &, const QString &, const QString &) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_versionlist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static SilentPrompter prompter;
    Prompter::install(&prompter);

    const QString path = FuzzInput::writeScratchFile(data, size, QStringLiteral("lista.xml"));
    TKdvVerificaVersaoSis check;
    check.setArquivoXmlWeb(QUrl::fromLocalFile(path).toString());
    check.setDirectory(QFileInfo(path).absolutePath());
    check.setSistemaSigla(QStringLiteral("Qelm"));
    check.setSistemaVersao(QStringLiteral("2.0.1"));
    check.Execute();
    return 0;
}
